/*
 * Exercises the sound generator from end to end: text notation, single instruments, rendered
 * loops, encoded files and the quality judge. Expected values are worked out by hand or measured
 * from the signal, not compared with stored recordings. Each test builds its own input, so they
 * can run in any order. The file tests write to the system temp directory, then compare raw bytes
 * for repeatability and decoded samples for fidelity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "catalog.h"
#include "check.h"
#include "effects.h"
#include "encode.h"
#include "sequencer.h"

namespace soundgen {
namespace {

std::string tempFile(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("soundgen_test_" + name)).string();
}

// A file that cannot be opened gives an empty vector, and two empty vectors compare equal, so
// callers assert that both writes succeeded before comparing.
std::vector<char> bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Notation, ParsesPitchesLengthsChordsAndRests) {
  EXPECT_EQ(parsePitch("C4"), 60);
  // Each octave starts at 12 * (octave + 1): A4 is 60 + 9, F#3 is 48 + 6 and Bb1 is 24 + 10.
  EXPECT_EQ(parsePitch("A4"), 69);
  EXPECT_EQ(parsePitch("F#3"), 54);
  EXPECT_EQ(parsePitch("Bb1"), 34);
  EXPECT_EQ(parsePitch("H4"), -1);
  EXPECT_EQ(parsePitch("C"), -1);

  // The chord fills beats 8 to 10 and the rest 10 to 11, so G4 starts at 11. The rest moves time
  // on without producing a Note, which leaves three.
  auto n = notes("C4+E4/2 r/1 G4/0.5@0.4", 8);
  ASSERT_EQ(n.size(), 3u);
  EXPECT_DOUBLE_EQ(n[0].beat, 8.0);
  EXPECT_DOUBLE_EQ(n[1].beat, 8.0);
  EXPECT_EQ(n[1].midi, 64);
  EXPECT_DOUBLE_EQ(n[2].beat, 11.0);
  EXPECT_DOUBLE_EQ(n[2].beats, 0.5);
  EXPECT_FLOAT_EQ(n[2].velocity, 0.4f);

  // A missing length and an unknown pitch must both throw, so a typo in a score cannot pass as
  // silence.
  EXPECT_THROW(notes("C4"), std::invalid_argument);
  EXPECT_THROW(notes("X4/1"), std::invalid_argument);
}

TEST(Notation, ArpeggioGoesAnOctaveUpPastTheTopAndBassHoldsThroughDashes) {
  auto progression = chords("C3+E3+G3/2");
  // Two beats at half a beat per step give four notes. The triad is 48, 52, 55, so order 0, 2, 3,
  // 4 plays 48, 55, 60, 64.
  auto arp = arpeggio(progression, 0.5, {0, 2, 3, 4}, 1.0f);
  ASSERT_EQ(arp.size(), 4u);
  EXPECT_EQ(arp[1].midi, 55);
  EXPECT_EQ(arp[2].midi, 60);  // index 3 of a triad: the root an octave up
  EXPECT_EQ(arp[3].midi, 64);

  // The accent and its two dashes last three steps, 1.5 beats, of which 92% sounds. The soft hit
  // is the fourth character, so it starts at 3 * 0.5.
  auto bass = bassLine(progression, "x--o", 0.5, -1, 1.0f);
  ASSERT_EQ(bass.size(), 2u);
  EXPECT_EQ(bass[0].midi, 36);
  EXPECT_NEAR(bass[0].beats, 1.5 * 0.92, 1e-9);
  EXPECT_DOUBLE_EQ(bass[1].beat, 1.5);
}

// A song whose only note rings far past the loop end: what spills over must come back at the
// start, and the loop must join without a step.
// The strongest spectral line near the expected pitch, found by scanning a DFT in 0.25 Hz steps.
float strongestNear(const Mono& x, int rate, float hz) {
  float best = 0.0f, bestHz = 0.0f;
  // One second of sound at most keeps the scan affordable.
  std::size_t n = std::min<std::size_t>(x.size(), std::size_t(rate));
  // The window is about half a semitone either way. The scan step puts some tested frequency
  // within 0.125 Hz of the true one, about 2 cents at 110 Hz, inside the 4 cents allowed below.
  for (float f = hz * 0.97f; f <= hz * 1.03f; f += 0.25f) {
    double re = 0.0, im = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      double phase = 2.0 * 3.141592653589793 * f * double(i) / rate;
      re += x[i] * std::cos(phase);
      im -= x[i] * std::sin(phase);
    }
    float power = float(re * re + im * im);
    // Silence never beats zero, so the result stays 0 Hz and the caller's logarithm becomes minus
    // infinity, which fails the test.
    if (power > best) best = power, bestHz = f;
  }
  return bestHz;
}

// Plucked strings are tuned by a fractional delay line; the others are computed directly.
// All must land on the note asked for, low and high, or chords would beat against each other.
TEST(Instruments, SoundAtThePitchAskedFor) {
  struct Case {
    const char* name;
    Instrument instrument;
  } cases[] = {
      {"pluck", pluck},       {"brightPluck", brightPluck}, {"bell", bell},
      {"flute", flute},       {"marimba", marimba},         {"electricPiano", electricPiano},
      {"softBass", softBass}, {"leadSynth", leadSynth},     {"mutedHorn", mutedHorn}};
  for (const Case& c : cases)
    for (float midi : {45.0f, 69.0f, 84.0f}) {
      NoteParams params;
      params.hz = midiToHz(midi);
      params.seconds = 1.0f;
      float found = strongestNear(c.instrument(params), params.rate, params.hz);
      // The ratio is turned into cents, 1200 to the octave, so the tolerance is equally strict at
      // 110 Hz and at 1047 Hz.
      EXPECT_NEAR(1200.0f * std::log2(found / params.hz), 0.0f, 4.0f) << c.name << " " << midi;
    }
}

TEST(Loops, RenderedSongJoinsAtTheSeamAndKeepsItsTail) {
  Song song;
  song.bpm = 120;
  song.beats = 4;  // two seconds
  Part part;
  part.instrument = bell;
  // The note starts at 1.75 s of a 2 s loop, so sound in the opening tenth of a second can only
  // have wrapped round from the end.
  part.notes = notes("r/3.5 A4/0.5");
  part.reverb = 0.3f;
  part.echo = 0.3f;
  song.parts = {part};
  Stereo mix = renderSong(song);
  ASSERT_EQ(mix.frames(), loopFrames(song));
  EXPECT_EQ(mix.frames(), 44100u);

  float head = rmsOf(Mono(mix.left.begin(), mix.left.begin() + 2205));
  EXPECT_GT(head, 0.01f) << "the bell's ring should wrap into the loop's start";

  Sound sound{song.rate, {mix.left, mix.right}};
  Measures m = measure(sound);
  // The jump is judged against the loop's own typical step, so the limit follows how loud and
  // bright the sound is.
  EXPECT_LT(m.seamJump, 1.5f * m.typicalStep);
  EXPECT_LT(m.peakDb, -0.9f);
  EXPECT_NEAR(m.rmsDb, -14.0f, 1.0f);
}

TEST(Loops, NoteOutsideTheLoopIsRejected) {
  Song song;
  song.beats = 4;
  Part part;
  part.instrument = bell;
  // Beat 4 of a four-beat loop is already the next pass, so a start exactly at the end must be
  // refused too.
  part.notes = notes("r/4 C5/1");
  song.parts = {part};
  EXPECT_THROW(renderSong(song), std::invalid_argument);
}

TEST(Loops, EveryLoopingEffectIsPeriodic) {
  for (const Asset& asset : catalog()) {
    if (!asset.loop || isOgg(asset)) continue;
    Sound sound = asset.render();
    Measures m = measure(sound);
    // The fixed allowance keeps very quiet effects, whose typical step is near zero, from failing
    // on a tiny jump.
    EXPECT_LE(m.seamJump, 1.5f * m.typicalStep + 0.002f) << asset.path;
  }
}

TEST(Files, WavRoundTripsAndTheSameInputGivesTheSameBytes) {
  Sound sound;
  sound.rate = 22050;
  sound.channels = {Mono(1000)};
  for (std::size_t i = 0; i < 1000; ++i)
    sound.channels[0][i] = 0.5f * std::sin(0.05f * float(i));
  std::string error;
  std::string a = tempFile("a.wav"), b = tempFile("b.wav");
  ASSERT_TRUE(writeWav(a, sound, &error)) << error;
  ASSERT_TRUE(writeWav(b, sound, &error)) << error;
  EXPECT_EQ(bytesOf(a), bytesOf(b));
  // A 44-byte header, then 1000 mono samples of two bytes each.
  EXPECT_EQ(bytesOf(a).size(), 44u + 2000u);

  Sound back;
  ASSERT_TRUE(readSound(a, &back, &error)) << error;
  EXPECT_EQ(back.rate, 22050);
  ASSERT_EQ(back.frames(), 1000u);
  // Rounding to 16 bits may move a sample by up to one step, 1/32768.
  for (std::size_t i = 0; i < 1000; ++i)
    EXPECT_NEAR(back.channels[0][i], sound.channels[0][i], 1.0f / 32768.0f);
}

TEST(Files, OggIsReproducibleAndDecodesToTheSameLength) {
  Sound sound;
  sound.rate = 22050;
  sound.channels = {Mono(22050), Mono(22050)};
  for (std::size_t i = 0; i < 22050; ++i) {
    sound.channels[0][i] = 0.3f * std::sin(kTwoPi * 440.0f * float(i) / 22050.0f);
    sound.channels[1][i] = 0.3f * std::sin(kTwoPi * 660.0f * float(i) / 22050.0f);
  }
  std::string error;
  std::string a = tempFile("a.ogg"), b = tempFile("b.ogg");
  ASSERT_TRUE(writeOgg(a, sound, 0.0f, &error)) << error;
  ASSERT_TRUE(writeOgg(b, sound, 0.0f, &error)) << error;
  EXPECT_EQ(bytesOf(a), bytesOf(b));

  Sound back;
  ASSERT_TRUE(readSound(a, &back, &error)) << error;
  EXPECT_EQ(back.channels.size(), 2u);
  // The length must match exactly, since extra frames from the codec's blocks would open a gap in
  // a looping track.
  EXPECT_EQ(back.frames(), 22050u);
  // Vorbis is lossy, so loudness is compared instead of single samples.
  EXPECT_NEAR(rmsOf(back.channels[1]), rmsOf(sound.channels[1]), 0.02f);
}

TEST(Check, FlagsClippingOffsetClicksAndBrokenSeams) {
  Asset shot{"sfx/x.wav", false, 0.0f, 10.0f, "", {}};
  Asset loop{"sfx/y.wav", true, 0.0f, 10.0f, "", {}};
  Sound sound;
  sound.rate = 22050;
  sound.channels = {Mono(22050, 0.0f)};
  // 100 Hz for one second is 100 whole cycles, so the end meets the start and the tone passes as a
  // loop. As a one-shot it is given short fades first.
  for (std::size_t i = 0; i < 22050; ++i)
    sound.channels[0][i] = 0.4f * std::sin(kTwoPi * 100.0f * float(i) / 22050.0f);
  EXPECT_TRUE(judge(loop, measure(sound)).empty());
  Sound faded = sound;
  fadeEdges(faded.channels[0], 22050, 0.01f, 0.01f);
  EXPECT_TRUE(judge(shot, measure(faded)).empty());

  Sound clipped = sound;
  clipped.channels[0][500] = 1.0f;
  EXPECT_FALSE(judge(shot, measure(clipped)).empty());

  Sound offset = sound;
  // Whole cycles average to zero, so this shift becomes the mean of the signal.
  for (float& v : offset.channels[0])
    v += 0.01f;
  EXPECT_FALSE(judge(loop, measure(offset)).empty());

  Sound cut = sound;  // a loop cut mid-cycle, and a one-shot that stops abruptly
  // A cycle is 220.5 frames, so dropping 55 removes about a quarter: the tone stops near -0.4
  // while its start is at 0.
  cut.channels[0].resize(22050 - 55);
  EXPECT_FALSE(judge(loop, measure(cut)).empty());
  EXPECT_FALSE(judge(shot, measure(cut)).empty());
}

}  // namespace
}  // namespace soundgen
