// A little loop sequencer: notes written as text, chords, arpeggios, drum patterns, and a renderer
// that wraps every note's tail and every echo around the loop point, so a track repeats seamlessly.
#pragma once

#include <string_view>
#include <vector>

#include "dsp.h"
#include "instruments.h"

namespace soundgen {

struct Note {
  double beat = 0.0;
  double beats = 1.0;
  int midi = 60;
  float velocity = 1.0f;
};

// Notes as text: tokens separated by spaces, each PITCH/BEATS with an optional @VELOCITY.
// PITCH is a name with octave ("C4" is middle C, "F#3", "Bb5"), several joined by '+' sound
// together, and "r" is a rest. Example: "C4+E4+G4/4 r/1 D5/0.5@0.7".
std::vector<Note> notes(std::string_view text, double startBeat = 0.0);
int parsePitch(std::string_view name);  // -1 if it is not a pitch

struct Chord {
  double beat = 0.0;
  double beats = 4.0;
  std::vector<int> midi;  // lowest first
};
std::vector<Chord> chords(std::string_view text);

// Every chord held as a block.
std::vector<Note> blockChords(const std::vector<Chord>& progression, float velocity);
// Chord tones one after another; `order` indexes the chord's notes (past the top, an octave up).
std::vector<Note> arpeggio(const std::vector<Chord>& progression, double step,
                           const std::vector<int>& order, float velocity);
// The chord root, moved by `octaves`, played where `pattern` has 'x' (accent) or 'o' (soft);
// each character lasts `step` beats and the pattern repeats through the chord.
std::vector<Note> bassLine(const std::vector<Chord>& progression, std::string_view pattern,
                           double step, int octaves, float velocity);
// A drum pattern repeated over `totalBeats`.
std::vector<Note> hits(std::string_view pattern, double step, double totalBeats, int midi = 60);
// The same notes again every `everyBeats`, `times` times in all.
std::vector<Note> repeated(const std::vector<Note>& source, double everyBeats, int times);
std::vector<Note> joined(std::vector<Note> a, const std::vector<Note>& b);
std::vector<Note> transposed(std::vector<Note> source, int semitones);
// Notes taken at random (from `seed`) out of `scale`, on a grid of `step` beats, each grid point
// sounding with probability `chance`: sparkles, drips and bubbles that need no score.
std::vector<Note> scattered(std::uint64_t seed, const std::vector<int>& scale, double step,
                            double totalBeats, float chance, float velocity);

struct Part {
  Instrument instrument;
  std::vector<Note> notes;
  float gain = 1.0f;
  float pan = 0.0f;  // -1 left .. 1 right
  float reverb = 0.2f;
  float echo = 0.0f;
  float humanize = 0.0f;  // random timing spread in seconds, from the seed
};

struct Song {
  int rate = 22050;
  double bpm = 100.0;
  double beats = 64.0;  // loop length
  std::vector<Part> parts;
  ReverbSettings room;
  double echoBeats = 0.75;
  float echoFeedback = 0.35f;
  float echoToneHz = 3000.0f;
  float lowpassHz = 0.0f;  // 0 = none; a gentle master low-pass for muffled tracks
  float targetRmsDb = -14.0f;
  bool mastered = true;  // false leaves the raw mix, for balancing the parts
  std::uint64_t seed = 1;
};

std::size_t loopFrames(const Song& song);
Stereo renderSong(const Song& song);
// Normalises to the RMS target and limits the peaks to about -3 dBFS.
void master(Stereo& mix, float targetRmsDb, int rate);

}  // namespace soundgen
