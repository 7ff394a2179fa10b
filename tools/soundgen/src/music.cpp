/*
 * Builds each piece of music as a Song value: tempo, length in beats, seed, parts, room and echo
 * settings. The harmony is written as text that chords() parses, and pads, arpeggios and most bass
 * lines are derived from that one progression so that the voices agree. Nothing is rendered here;
 * renderSong() later plays each part with the instrument stored in it. Written lengths have to add
 * up to song.beats, since renderPart() throws on a note starting at or past the loop's end.
 */
#include "music.h"

#include <cmath>

namespace soundgen {

namespace {

// Gain is a plain factor, and pan runs from -1 for left to 1 for right. Reverb and echo scale what
// the part sends to the shared effects, on top of the gain; 0 skips the send. Humanize scales a
// random shift of each note's start, in seconds.
Part voice(Instrument instrument, std::vector<Note> score, float gain, float pan, float reverb,
           float echo = 0.0f, float humanize = 0.0f) {
  Part part;
  part.instrument = std::move(instrument);
  part.notes = std::move(score);
  part.gain = gain;
  part.pan = pan;
  part.reverb = reverb;
  part.echo = echo;
  part.humanize = humanize;
  return part;
}

// Chord tones without the bass root (the first note of each chord), for pads and comping.
std::vector<Chord> upper(std::vector<Chord> progression) {
  // The parser sorts chord tones upwards, so the erased note is the lowest: D3+D4+F#4+A4, or 50 62
  // 66 69, becomes 62 66 69. A one-note chord stays whole, because arpeggio() divides by the
  // number of tones.
  for (Chord& c : progression)
    if (c.midi.size() > 1) c.midi.erase(c.midi.begin());
  return progression;
}

// The chord on the swung off-beat of every beat, the lazy guitar of a slow blues.
std::vector<Note> swungOffbeats(const std::vector<Chord>& progression, float velocity) {
  // A four-beat chord at beat 44 is struck at 44.67, 45.67, 46.67 and 47.67. Chords should last
  // whole beats, or the final strike falls after the next chord has begun.
  std::vector<Note> out;
  for (const Chord& c : progression)
    for (double beat = 0.0; beat < c.beats; beat += 1.0)
      for (int midi : c.midi)
        out.push_back({c.beat + beat + 2.0 / 3.0, 0.3, midi, velocity});
  return out;
}

// Jazz comping: a long chord on the bar's start and a short push before beat three.
std::vector<Note> comping(const std::vector<Chord>& progression, float velocity) {
  std::vector<Note> out;
  for (const Chord& c : progression)
    for (int midi : c.midi) {
      out.push_back({c.beat, 1.3, midi, velocity});
      // At a velocity of 0.55 the push plays at 0.385 and sounds from 1.67 to 2.47 beats after the
      // chord's start, so a shorter chord would smear into the next one.
      out.push_back({c.beat + 1.0 + 2.0 / 3.0, 0.8, midi, velocity * 0.7f});
    }
  return out;
}

// The note parser insists on a length, so the names carry a /1 that is dropped here: E5/1 G5/1
// gives just 76 and 79.
std::vector<int> scale(std::string_view names) {
  std::vector<int> out;
  for (const Note& n : notes(names))
    out.push_back(n.midi);
  return out;
}

}  // namespace

// Bright and inviting: a bouncy major progression with a bell tune and a light beat.
Song menuSong() {
  Song song;
  song.bpm = 120;
  // 64 beats at 120 bpm make a loop of 32 seconds. Changing this count means changing the chords,
  // the tune and the totals given to hits() as well.
  song.beats = 64;
  song.seed = 100;
  auto progression = chords(
      "D3+D4+F#4+A4/4 A2+C#4+E4+A4/4 B2+D4+F#4+B4/4 G2+D4+G4+B4/4 "
      "D3+D4+F#4+A4/4 A2+C#4+E4+A4/4 G2+D4+G4+B4/4 A2+C#4+E4+A4/4 "
      "D3+D4+F#4+A4/4 A2+C#4+E4+A4/4 B2+D4+F#4+B4/4 G2+D4+G4+B4/4 "
      "D3+D4+F#4+A4/4 A2+C#4+E4+A4/4 G2+D4+G4+B4/4 A2+C#4+E4+A4/4");
  auto tune = notes(
      "F#5/1 A5/1 D6/1.5 C#6/0.5 B5/1 A5/1 E5/2 F#5/1 B5/1 D6/1 C#6/1 B5/1.5 A5/0.5 G5/2 "
      "F#5/1 A5/1 D6/1.5 E6/0.5 C#6/1 B5/1 A5/2 B5/1 D6/1 G5/1 B5/1 A5/3 r/1 "
      "D6/1 C#6/0.5 B5/0.5 A5/2 C#6/1 B5/0.5 A5/0.5 E5/2 D6/1 C#6/0.5 B5/0.5 F#5/2 "
      "G5/1 A5/1 B5/2 A5/1 F#5/1 A5/1 D6/1 E6/2 C#6/2 D6/1 B5/1 G5/1 B5/1 A5/2 r/2");
  auto top = upper(progression);
  // The upper chords have three tones, so order entry 3 wraps to the first tone an octave up: D4
  // F#4 A4 gives 62 66 69 74. In the bass pattern a dash holds the note and a dot is silence, so
  // x- lasts 0.92 beats and a lone o 0.46.
  song.parts = {
      voice(bell, tune, 0.42f, 0.1f, 0.25f, 0.18f),
      voice(brightPluck, arpeggio(top, 0.5, {0, 1, 2, 3, 2, 1, 2, 3}, 0.5f), 1.2f, -0.35f, 0.2f,
            0.0f, 0.004f),
      voice(pad, blockChords(top, 0.5f), 0.16f, 0.0f, 0.35f),
      voice(softBass, bassLine(progression, "x-.ox-.o", 0.5, -1, 0.9f), 0.4f, 0.0f, 0.05f),
      voice(kick, hits("x.......x.......", 0.25, 64), 0.35f, 0.0f, 0.05f),
      voice(shaker, hits("..o...o...o...o.", 0.25, 64), 0.5f, 0.3f, 0.1f, 0.0f, 0.004f),
  };
  song.room = {0.8f, 0.45f, 0.28f};
  song.echoBeats = 0.75;
  return song;
}

// Winter: slow, glittering bells over airy, breathing pads.
Song winterSong() {
  Song song;
  song.bpm = 72;
  song.beats = 32;
  song.seed = 200;
  // The fourth bar is split into two two-beat chords. Patterns restart with each chord, so the
  // eight-step arpeggio plays just its first four entries on each of them.
  auto progression = chords(
      "E2+B3+E4+F#4+G#4/4 C#3+G#3+B3+E4/4 A2+E3+G#3+C#4/4 B2+F#3+B3+E4/2 B2+F#3+A3+D#4/2 "
      "E2+B3+E4+F#4+G#4/4 G#2+G#3+B3+D#4/4 A2+E3+A3+C#4/4 B2+F#3+B3+D#4/4");
  auto tune = notes(
      "B5/2 G#5/1 E5/1 F#5/1.5 G#5/0.5 E5/2 C#6/2 B5/1 A5/1 F#5/4 "
      "G#5/1 B5/1 E6/2 D#6/1 B5/1 G#5/2 A5/1 C#6/1 B5/1 A5/1 F#5/3 r/1");
  auto top = upper(progression);
  // Order entry 4 depends on the chord's size: over the four upper tones of the E chord it is the
  // first tone an octave up, over three tones the second. The whole line is then lifted by another
  // octave.
  song.parts = {
      voice(bell, tune, 0.4f, 0.15f, 0.35f, 0.3f),
      voice(musicBox, transposed(arpeggio(top, 0.5, {0, 1, 2, 3, 4, 3, 2, 1}, 0.35f), 12), 0.16f,
            -0.4f, 0.4f, 0.2f),
      voice(airPad, blockChords(top, 0.6f), 0.45f, 0.0f, 0.5f),
      voice(softBass, bassLine(progression, "x---", 1.0, -1, 0.7f), 0.4f, 0.0f, 0.1f),
  };
  song.room = {0.86f, 0.35f, 0.4f};
  song.echoBeats = 1.5;
  song.echoFeedback = 0.4f;
  return song;
}

// Canyon: a fingerpicked guitar in the old desert cadence, a whistled tune and a shaker.
Song canyonSong() {
  Song song;
  song.bpm = 92;
  song.beats = 48;
  song.seed = 300;
  auto progression = chords(
      "A2+E3+A3+C4+E4/4 G2+D3+G3+B3+D4/4 F2+C3+F3+A3+C4/4 E2+B2+E3+G#3+B3/4 "
      "A2+E3+A3+C4+E4/4 G2+D3+G3+B3+D4/4 F2+C3+F3+A3+C4/4 E2+B2+E3+G#3+B3/4 "
      "F2+C3+F3+A3+C4/4 G2+D3+G3+B3+D4/4 A2+E3+A3+C4+E4/4 E2+B2+E3+G#3+B3/4");
  auto tune = notes(
      "A4/1.5 C5/0.5 E5/2 D5/1 B4/1 G4/2 A4/1 C5/1 F5/1.5 E5/0.5 E5/3 r/1 "
      "E5/1.5 D5/0.5 C5/1 B4/1 D5/1.5 C5/0.5 B4/1 G4/1 A4/1 C5/1 B4/1 A4/1 G#4/3 r/1 "
      "C5/2 A4/1 C5/1 D5/2 B4/1 D5/1 E5/1 A5/1 G5/1 E5/1 E5/1 D5/1 B4/2");
  // The guitar keeps the roots and picks from all five tones. The first chord gives 45 60 57 60 52
  // 60 57 64, with root and fifth on the two steps that arpeggio() accents. In the bass pattern a
  // dash after a dot extends nothing, so the silence there stays.
  song.parts = {
      voice(flute, transposed(tune, 12), 0.3f, 0.2f, 0.3f, 0.25f),
      voice(pluck, arpeggio(progression, 0.5, {0, 3, 2, 3, 1, 3, 2, 4}, 0.7f), 2.0f, -0.25f, 0.2f,
            0.0f, 0.006f),
      voice(softBass, bassLine(progression, "x-.-o-.-", 0.5, -1, 0.8f), 0.35f, 0.0f, 0.05f),
      voice(shaker, hits(".o.x.o.x", 0.5, 48), 0.35f, 0.35f, 0.15f, 0.0f, 0.006f),
      voice(woodBlock, hits("x.......x...x...", 0.25, 48, 76), 0.1f, -0.3f, 0.2f),
  };
  song.room = {0.78f, 0.5f, 0.25f};
  song.echoBeats = 1.0;
  song.echoFeedback = 0.3f;
  song.echoToneHz = 2000.0f;
  return song;
}

// Forest: a marimba ripple under a gentle flute, soft woodblock taps.
Song forestSong() {
  Song song;
  song.bpm = 88;
  song.beats = 48;
  song.seed = 400;
  auto progression = chords(
      "G2+G3+B3+D4/4 E2+E3+G3+B3/4 C3+C4+E4+G4/4 D3+D4+F#4+A4/4 "
      "G2+G3+B3+D4/4 B2+B3+D4+F#4/4 C3+C4+E4+G4/4 D3+D4+F#4+A4/4 "
      "E2+E3+G3+B3/4 C3+C4+E4+G4/4 G2+G3+B3+D4/4 D3+D4+F#4+A4/4");
  auto tune = notes(
      "D5/1 G5/1 B5/1.5 A5/0.5 G5/2 E5/2 E5/1 G5/1 C6/1 B5/1 A5/3 r/1 "
      "B5/1 A5/0.5 G5/0.5 D5/2 F#5/1 D5/1 B4/2 C5/1 E5/1 G5/1 E5/1 F#5/3 r/1 "
      "G5/1.5 F#5/0.5 E5/1 B4/1 C5/1 E5/1 G5/2 B5/1 A5/1 G5/1 D5/1 F#5/1 E5/1 D5/2");
  auto top = upper(progression);
  song.parts = {
      voice(flute, tune, 0.36f, 0.15f, 0.3f, 0.12f),
      voice(marimba, transposed(arpeggio(top, 0.5, {0, 1, 2, 1, 3, 2, 1, 2}, 0.6f), 12), 0.32f,
            -0.3f, 0.2f, 0.0f, 0.004f),
      voice(pad, blockChords(top, 0.4f), 0.2f, 0.0f, 0.4f),
      voice(softBass, bassLine(progression, "x---o---", 0.5, -1, 0.8f), 0.45f, 0.0f, 0.05f),
      voice(woodBlock, hits("....x.......x.o.", 0.25, 48, 81), 0.12f, 0.35f, 0.25f),
  };
  song.room = {0.82f, 0.45f, 0.3f};
  return song;
}

// City: pumping synth bass, four-on-the-floor beat, a square lead in the second half.
Song citySong() {
  Song song;
  song.bpm = 120;
  song.beats = 64;
  song.seed = 500;
  auto bar4 = chords(
      "C3+C4+Eb4+G4/4 Ab2+C4+Eb4+Ab4/4 Eb3+Bb3+Eb4+G4/4 Bb2+Bb3+D4+F4/4 "
      "C3+C4+Eb4+G4/4 Ab2+C4+Eb4+Ab4/4 Eb3+Bb3+Eb4+G4/4 Bb2+Bb3+D4+F4/4 "
      "C3+C4+Eb4+G4/4 Ab2+C4+Eb4+Ab4/4 Eb3+Bb3+Eb4+G4/4 Bb2+Bb3+D4+F4/4 "
      "C3+C4+Eb4+G4/4 Ab2+C4+Eb4+Ab4/4 Eb3+Bb3+Eb4+G4/4 Bb2+Bb3+D4+F4/4");
  // The second argument starts the tune at beat 32, and its 32 beats then end exactly at 64. A
  // longer tune would put notes outside the loop, which renderPart() refuses.
  auto lead = notes(
      "G5/1.5 Eb5/0.5 F5/1 G5/1 Ab5/1.5 G5/0.5 Eb5/2 Bb5/1 G5/1 Eb5/1 G5/1 F5/3 r/1 "
      "G5/1.5 Eb5/0.5 F5/1 G5/1 C6/1.5 Bb5/0.5 Ab5/2 G5/1 Bb5/1 G5/1 Eb5/1 D5/2 F5/2",
      32);
  auto top = upper(bar4);
  // Sixteen quarter-beat steps make one bar for the drums: kick on each beat, snare on beats two
  // and four, hats halfway between and a softer hat on the last step.
  song.parts = {
      voice(leadSynth, lead, 0.3f, 0.1f, 0.2f, 0.25f),
      voice(electricPiano, arpeggio(top, 0.5, {0, 1, 2, 3, 2, 1, 0, 2}, 0.5f), 0.2f, -0.35f, 0.2f,
            0.2f),
      voice(pad, blockChords(top, 0.5f), 0.12f, 0.0f, 0.3f),
      voice(synthBass, bassLine(bar4, "x-oxx-ox", 0.5, -1, 0.9f), 0.5f, 0.0f, 0.0f),
      voice(kick, hits("x...x...x...x...", 0.25, 64), 0.35f, 0.0f, 0.0f),
      voice(snare, hits("....x.......x...", 0.25, 64), 0.45f, 0.05f, 0.15f),
      voice(hat, hits("..x...x...x...xo", 0.25, 64), 0.25f, 0.25f, 0.05f),
  };
  song.room = {0.75f, 0.5f, 0.2f};
  song.echoBeats = 0.75;
  song.echoFeedback = 0.3f;
  return song;
}

// Sky: floating Lydian harp runs, breathy pad and a high flute.
Song skySong() {
  Song song;
  song.bpm = 66;
  song.beats = 32;
  song.seed = 600;
  auto progression = chords(
      "F2+C4+E4+A4/4 F2+D4+G4+B4/4 A2+C4+E4+G4/4 C3+E4+G4+D5/4 "
      "F2+C4+E4+A4/4 F2+D4+G4+B4/4 D3+C4+F4+A4/4 C3+E4+G4+C5/4");
  auto tune = notes(
      "C6/2 A5/1 C6/1 B5/3 G5/1 A5/2 E5/1 G5/1 G5/3 r/1 "
      "A5/1 C6/1 F6/2 E6/1.5 D6/0.5 B5/2 C6/1 A5/1 F5/1 A5/1 G5/3 r/1");
  auto top = upper(progression);
  // The order has twelve entries but a four-beat chord holds sixteen steps, so the run climbs two
  // octaves, comes back and starts climbing again before the next chord restarts it. Entry 6 over
  // three tones is the first tone two octaves up, for example C4 raised to C6.
  song.parts = {
      voice(flute, tune, 0.3f, 0.2f, 0.4f, 0.25f),
      voice(brightPluck, arpeggio(top, 0.25, {0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1}, 0.45f), 1.0f,
            -0.3f, 0.3f, 0.15f, 0.003f),
      voice(airPad, blockChords(top, 0.5f), 0.26f, 0.0f, 0.5f),
      voice(softBass, bassLine(progression, "x-------", 0.5, 0, 0.7f), 0.38f, 0.0f, 0.1f),
  };
  song.room = {0.86f, 0.3f, 0.38f};
  song.echoBeats = 0.75;
  song.echoFeedback = 0.35f;
  return song;
}

// Space: slow glassy chords, a deep drone and far-off sparkles in long echoes.
Song spaceSong() {
  Song song;
  song.bpm = 60;
  song.beats = 32;
  song.seed = 700;
  auto progression = chords(
      "E2+B3+F#4+G4/4 C2+G3+B3+E4/4 A1+G3+B3+C4/4 B1+F#3+B3+E4/4 "
      "E2+B3+F#4+G4/4 C2+G3+B3+E4/4 G1+D4+F#4+B4/4 B1+F#3+B3+D#4/4");
  // Each of the 64 half-beat slots gets a random note of this scale when its draw falls below
  // 0.22. The seed is separate from song.seed, so the sparkles can be reshuffled without touching
  // the other voices.
  auto sparkles = scattered(701, scale("E5/1 G5/1 A5/1 B5/1 D6/1 E6/1 G6/1"), 0.5, 32, 0.22f, 0.5f);
  auto top = upper(progression);
  song.parts = {
      voice(glassPad, blockChords(top, 0.7f), 0.32f, 0.0f, 0.5f),
      voice(bell, sparkles, 0.22f, 0.3f, 0.45f, 0.45f),
      voice(drone, bassLine(progression, "x---------------", 0.25, 0, 0.8f), 0.3f, 0.0f, 0.2f),
      voice(musicBox, transposed(arpeggio(top, 1.0, {0, 2, 1, 3}, 0.4f), 12), 0.12f, -0.4f, 0.4f,
            0.4f),
  };
  song.room = {0.9f, 0.3f, 0.42f};
  song.echoBeats = 1.5;
  song.echoFeedback = 0.5f;
  song.echoToneHz = 2200.0f;
  return song;
}

// Cave: a low drone, water dripping into deep echoes, and a lonely marimba phrase.
Song caveSong() {
  Song song;
  song.bpm = 70;
  song.beats = 32;
  song.seed = 800;
  auto progression = chords("D2+A2+D3+F3/8 Bb1+F2+Bb2+D3/8 C2+G2+C3+E3/8 A1+E2+A2+C3/8");
  auto drips = scattered(801, scale("A5/1 C6/1 D6/1 E6/1 G6/1 A6/1"), 0.5, 32, 0.2f, 0.6f);
  auto phrase = notes("D4/1 F4/1 A4/2 r/4 C4/1 E4/1 G4/2 r/4 A3/1 C4/1 D4/2 r/4 E4/2 A3/2 r/4");
  // The second drone is one D2 held for the whole loop, about 27.4 seconds. Its release runs past
  // the end, and mixWrapped() folds it back onto the start, which bridges the seam.
  song.parts = {
      voice(drone, blockChords(progression, 0.7f), 0.3f, 0.0f, 0.35f),
      voice(drone, notes("D2/32"), 0.25f, 0.0f, 0.2f),
      voice(drip, drips, 0.6f, 0.4f, 0.6f, 0.5f),
      voice(marimba, phrase, 0.35f, -0.3f, 0.5f, 0.45f),
  };
  song.room = {0.9f, 0.25f, 0.5f};
  song.echoBeats = 1.5;
  song.echoFeedback = 0.5f;
  song.echoToneHz = 1800.0f;
  return song;
}

// Swamp: a slow twelve-bar blues, lazy guitar off-beats, a muted horn and the odd frog.
Song swampSong() {
  Song song;
  song.bpm = 90;
  song.beats = 48;
  song.seed = 900;
  auto progression = chords(
      "E2+B3+D4+G#4/4 E2+B3+D4+G#4/4 E2+B3+D4+G#4/4 E2+B3+D4+G#4/4 "
      "A2+C#4+E4+G4/4 A2+C#4+E4+G4/4 E2+B3+D4+G#4/4 E2+B3+D4+G#4/4 "
      "B2+A3+D#4+F#4/4 A2+C#4+E4+G4/4 E2+B3+D4+G#4/4 B2+A3+D#4+F#4/4");
  // Swung pairs are written 0.6667 + 0.3333 of a beat.
  auto horn = notes(
      "E4/0.6667 G4/0.3333 A4/1 G4/1 E4/1 r/2 B3/1 D4/1 E4/2 G4/0.6667 A4/0.3333 G4/1 G4/1 E4/3 "
      "A4/1 C5/1 A4/1 E4/1 G4/2 A4/2 E4/1 G4/1 E4/1 D4/1 E4/3 r/1 "
      "F#4/1 A4/1 B4/2 A4/1 G4/1 E4/2 G4/1 E4/1 D4/1 E4/1 B3/2 D#4/2");
  auto frogs = scattered(901, scale("E2/1 B2/1"), 1.0, 48, 0.12f, 0.8f);
  // The brush steps are whole beats, which gives beats two and four. upper() leaves the chord
  // roots to the bass, which plays them an octave below the written note: E2, 40, becomes 28.
  song.parts = {
      voice(mutedHorn, horn, 0.34f, 0.15f, 0.3f, 0.1f),
      voice(pluck, swungOffbeats(upper(progression), 0.45f), 1.2f, -0.3f, 0.2f, 0.0f, 0.008f),
      voice(softBass, bassLine(progression, "x-o-", 0.5, -1, 0.9f), 0.35f, 0.0f, 0.05f),
      voice(brush, hits(".x.x", 1.0, 48), 0.3f, 0.2f, 0.2f),
      voice(croak, frogs, 0.2f, -0.5f, 0.4f),
  };
  song.room = {0.84f, 0.55f, 0.3f};
  return song;
}

// Noir: slow minor jazz — electric piano comping, walking bass, brushes and a muted horn.
Song noirSong() {
  Song song;
  song.bpm = 72;
  song.beats = 32;
  song.seed = 1000;
  auto progression = chords(
      "C2+Eb3+G3+Bb3+D4/4 F2+Ab3+C4+Eb4+G4/4 D2+Ab3+C4+F4/4 G2+F3+B3+Eb4/4 "
      "C2+Eb3+G3+Bb3+D4/4 Ab2+G3+C4+Eb4/4 D2+Ab3+C4+F4/4 G2+F3+B3+D4/4");
  // Written out by hand, one note per beat, because bassLine() can play just the lowest tone of a
  // chord. These notes have to be revised whenever the progression changes.
  auto walk = notes(
      "C2/1 G2/1 Eb2/1 D2/1 F2/1 C3/1 Ab2/1 Eb2/1 D2/1 Ab2/1 F2/1 D2/1 G2/1 F2/1 D2/1 B1/1 "
      "C2/1 Eb2/1 G2/1 Bb2/1 Ab2/1 G2/1 Eb2/1 C2/1 D2/1 F2/1 Ab2/1 C3/1 B2/1 G2/1 F2/1 D2/1");
  auto horn = notes(
      "G4/1.5 Bb4/0.5 D5/2 C5/1 Ab4/1 G4/2 F4/1.5 Ab4/0.5 C5/1 Bb4/1 B4/3 r/1 "
      "Eb5/1.5 D5/0.5 C5/1 G4/1 G4/1 C5/1 Eb5/2 D5/1 C5/0.6667 Ab4/0.3333 F4/2 G4/2 r/2");
  // Steps of a third of a beat make the hat swing: six marks cover two beats, with hits at 0 and 1
  // and a softer one at 0.67.
  song.parts = {
      voice(mutedHorn, horn, 0.34f, 0.2f, 0.35f, 0.08f),
      voice(electricPiano, comping(upper(progression), 0.55f), 0.24f, -0.3f, 0.3f),
      voice(softBass, walk, 0.35f, 0.0f, 0.05f),
      voice(brush, hits("x", 1.0, 32), 0.18f, 0.25f, 0.2f),
      voice(hat, hits("x.ox..", 1.0 / 3.0, 32), 0.2f, 0.3f, 0.2f),
  };
  song.room = {0.85f, 0.5f, 0.32f};
  return song;
}

// Room: a toy-box bounce — music box tune, soft keys and a ticking clock.
Song roomSong() {
  Song song;
  song.bpm = 100;
  song.beats = 48;
  song.seed = 1100;
  auto progression = chords(
      "F2+A3+C4+F4/4 D2+A3+D4+F4/4 Bb1+Bb3+D4+F4/4 C2+G3+C4+E4/4 "
      "F2+A3+C4+F4/4 A2+A3+C4+E4/4 Bb1+Bb3+D4+F4/4 C2+G3+C4+E4/4 "
      "G2+Bb3+D4+G4/4 C2+G3+C4+E4/4 F2+A3+C4+F4/4 C2+G3+C4+E4/4");
  auto tune = notes(
      "C5/1 F5/1 A5/1 F5/1 D5/1 F5/1 A5/2 Bb5/1 A5/1 G5/1 F5/1 G5/2 E5/1 C5/1 "
      "A5/1 C6/1 A5/1 F5/1 E5/1 A5/1 C6/2 D6/1 C6/1 Bb5/1 G5/1 C6/3 r/1 "
      "Bb5/1 A5/1 G5/1 D5/1 E5/1 G5/1 C6/2 A5/1 G5/1 F5/1 C5/1 D5/1 E5/1 G5/2");
  auto top = upper(progression);
  std::vector<Note> keys;
  for (const Chord& c : top)
    for (int midi : c.midi) {
      keys.push_back({c.beat, 0.9, midi, 0.5f});
      keys.push_back({c.beat + 2.0, 0.9, midi, 0.4f});
    }
  // A clock on the shelf: tick on the beat, a lower tock two beats later.
  auto tick = joined(hits("x.......", 0.5, 48, 86), hits("....x...", 0.5, 48, 81));
  song.parts = {
      voice(musicBox, transposed(tune, 12), 0.36f, 0.1f, 0.25f, 0.12f),
      voice(electricPiano, keys, 0.24f, -0.25f, 0.25f),
      voice(softBass, bassLine(progression, "x-o-", 1.0, -1, 0.8f), 0.32f, 0.0f, 0.05f),
      voice(woodBlock, tick, 0.1f, 0.35f, 0.15f),
      voice(pluck, transposed(arpeggio(top, 1.0, {2, 1}, 0.35f), 12), 1.0f, -0.45f, 0.2f),
  };
  song.room = {0.72f, 0.5f, 0.22f};
  return song;
}

// Underwater: everything heard through water — slow wobbling chords, rising bubbles.
Song underwaterSong() {
  Song song;
  song.bpm = 72;
  song.beats = 32;
  song.seed = 1200;
  // The last bar is split into two chords of two beats. The bass pattern x---o--- restarts on each
  // and gets no further than its x there, held for 1.84 beats.
  auto progression = chords(
      "Eb2+Bb3+D4+G4/4 C2+G3+Bb3+D4/4 Ab1+G3+C4+Eb4/4 Bb1+F3+Bb3+D4/4 "
      "Eb2+Bb3+D4+G4/4 C2+G3+Bb3+D4/4 Ab1+G3+C4+Eb4/4 Bb1+F3+Bb3+Eb4/2 Bb1+F3+Bb3+D4/2");
  auto tune = notes(
      "G4/2 Bb4/1 D5/1 Eb5/2 D5/1 Bb4/1 C5/1.5 Bb4/0.5 G4/2 F4/3 r/1 "
      "Bb4/1 D5/1 G5/2 F5/1 Eb5/1 D5/1 Bb4/1 C5/2 Eb5/2 D5/3 r/1");
  auto bubbles = scattered(1201, scale("G4/1 Bb4/1 C5/1 Eb5/1 F5/1 G5/1"), 0.25, 32, 0.12f, 0.7f);
  auto top = upper(progression);
  song.parts = {
      voice(electricPiano, tune, 0.36f, 0.15f, 0.35f, 0.2f),
      voice(glassPad, blockChords(top, 0.6f), 0.3f, 0.0f, 0.45f),
      voice(marimba, arpeggio(top, 0.5, {0, 1, 2, 3, 2, 1, 0, 1}, 0.45f), 0.2f, -0.35f, 0.4f, 0.3f),
      voice(bubble, bubbles, 0.6f, 0.4f, 0.4f, 0.1f),
      voice(softBass, bassLine(progression, "x---o---", 0.5, 0, 0.8f), 0.35f, 0.0f, 0.1f),
  };
  song.room = {0.88f, 0.6f, 0.4f};
  // This filter acts on the finished mix, echoes and reverb included, so nothing stays bright.
  // Mastering, when it is on, comes afterwards and makes up the lost level.
  song.lowpassHz = 1300.0f;
  song.echoBeats = 1.0;
  song.echoFeedback = 0.4f;
  song.echoToneHz = 1500.0f;
  return song;
}

}  // namespace soundgen
