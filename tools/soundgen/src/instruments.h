// Voices for the music. Each renders one note, release tail included, as a mono buffer.
#pragma once

#include <cstdint>
#include <functional>

#include "dsp.h"

namespace soundgen {

struct NoteParams {
  float hz = 440.0f;
  float seconds = 1.0f;  // how long the note is held; the tail comes on top
  float velocity = 1.0f;
  int rate = 22050;
  std::uint64_t seed = 1;
};

using Instrument = std::function<Mono(const NoteParams&)>;

// Pitched voices.
Mono bell(const NoteParams& note);         // glockenspiel-like, long ring
Mono musicBox(const NoteParams& note);     // small bright tine, short ring
Mono pad(const NoteParams& note);          // detuned saws, soft filter, slow swell
Mono airPad(const NoteParams& note);       // pad with a breathy noise layer
Mono glassPad(const NoteParams& note);     // sine-based pad with slow shimmer, for spacey tracks
Mono pluck(const NoteParams& note);        // plucked string (Karplus-Strong), warm
Mono brightPluck(const NoteParams& note);  // harp-like plucked string
Mono flute(const NoteParams& note);        // breathy sine with delayed vibrato
Mono marimba(const NoteParams& note);      // wooden bar
Mono electricPiano(const NoteParams& note);
Mono mutedHorn(const NoteParams& note);  // soft filtered saw with vibrato, for the jazzy track
Mono synthBass(const NoteParams& note);  // saw and square through a swept low-pass
Mono softBass(const NoteParams& note);   // round sine bass with a plucked decay
Mono leadSynth(const NoteParams& note);  // mellow square lead
Mono drone(const NoteParams& note);      // dark, slowly moving low layer
Mono drip(const NoteParams& note);       // water drop: a short upward-gliding sine
Mono bubble(const NoteParams& note);     // rising chirp
Mono croak(const NoteParams& note);      // throaty pulsed low tone

// Percussion; the pitch is ignored except where noted.
Mono kick(const NoteParams& note);
Mono snare(const NoteParams& note);
Mono hat(const NoteParams& note);
Mono shaker(const NoteParams& note);
Mono brush(const NoteParams& note);
Mono woodBlock(const NoteParams& note);  // uses the pitch

}  // namespace soundgen
