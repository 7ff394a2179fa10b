/*
 * Turns text scores into timed notes, derives patterns from chord progressions, and renders a Song
 * as a loop without a seam. Each note is rendered on its own and mixed into three buses of exactly
 * one loop's length: dry, reverb send and echo send. Tails that pass the end wrap to the start,
 * and the echo, reverb, filter and limiter work on the loop as a circle too. renderSong() fixes
 * the order of these stages, and malformed score text throws std::invalid_argument.
 */
#include "sequencer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

namespace soundgen {

namespace {

// Empty pieces are dropped, so A4++C5 yields two parts. The parts are views into the given text
// and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::vector<std::string_view> tokens(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
      ++i;
    std::size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
      ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

double number(std::string_view text) {
  std::string s(text);
  std::size_t used = 0;
  double value = std::stod(s, &used);
  // std::stod stops quietly at the first character it can't use, so 1.5x would pass as 1.5;
  // comparing the count of used characters rejects it.
  if (used != s.size()) throw std::invalid_argument("bad number '" + s + "'");
  return value;
}

struct Token {
  std::vector<int> midi;  // empty for a rest
  double beats = 1.0;
  float velocity = 1.0f;
};

Token parseToken(std::string_view text) {
  Token token;
  std::size_t slash = text.find('/');
  if (slash == std::string_view::npos)
    throw std::invalid_argument("note '" + std::string(text) + "' has no /length");
  std::string_view pitches = text.substr(0, slash);
  std::string_view rest = text.substr(slash + 1);
  std::size_t at = rest.find('@');
  token.beats = number(rest.substr(0, at));
  if (at != std::string_view::npos) token.velocity = float(number(rest.substr(at + 1)));
  if (pitches == "r") return token;
  for (std::string_view name : split(pitches, '+')) {
    int midi = parsePitch(name);
    if (midi < 0) throw std::invalid_argument("bad pitch '" + std::string(name) + "'");
    token.midi.push_back(midi);
  }
  // bassLine() and upper() treat the first tone as the bass root, so the tones must be in rising
  // order however the chord was written.
  std::sort(token.midi.begin(), token.midi.end());
  return token;
}

}  // namespace

// Returns -1 for a malformed name. F#4 gives 5 + 1 = 6 semitones above C, and 12 * (4 + 1) + 6 =
// 66. A flat may cross the octave: Cb4 is 59, the same as B3.
int parsePitch(std::string_view name) {
  static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return -1;
  char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return -1;
  int semitone = kSteps[letter - 'A'];
  std::size_t i = 1;
  if (name[i] == '#')
    semitone += 1, ++i;
  else if (name[i] == 'b')
    semitone -= 1, ++i;
  // Exactly one character, the octave digit, may be left. Testing the length first also keeps
  // name[i] from being read past the end for a name such as C#.
  if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
  int octave = name[i] - '0';
  return 12 * (octave + 1) + semitone;
}

std::vector<Note> notes(std::string_view text, double startBeat) {
  std::vector<Note> out;
  double beat = startBeat;
  for (std::string_view word : tokens(text)) {
    Token token = parseToken(word);
    for (int midi : token.midi)
      out.push_back({beat, token.beats, midi, token.velocity});
    beat += token.beats;
  }
  return out;
}

std::vector<Chord> chords(std::string_view text) {
  std::vector<Chord> out;
  double beat = 0.0;
  for (std::string_view word : tokens(text)) {
    Token token = parseToken(word);
    if (!token.midi.empty()) out.push_back({beat, token.beats, token.midi});
    beat += token.beats;
  }
  return out;
}

std::vector<Note> blockChords(const std::vector<Chord>& progression, float velocity) {
  std::vector<Note> out;
  for (const Chord& c : progression)
    for (int midi : c.midi)
      out.push_back({c.beat, c.beats, midi, velocity});
  return out;
}

std::vector<Note> arpeggio(const std::vector<Chord>& progression, double step,
                           const std::vector<int>& order, float velocity) {
  std::vector<Note> out;
  for (const Chord& c : progression) {
    int count = int(std::lround(c.beats / step));
    int size = int(c.midi.size());
    for (int i = 0; i < count; ++i) {
      int index = order[std::size_t(i) % order.size()];
      // Indexes past the chord's size continue an octave higher: with three tones, index 4 is the
      // second tone plus 12. Entries must not be negative, and neither the order nor the chord may
      // be empty.
      int midi = c.midi[std::size_t(index % size)] + 12 * (index / size);
      float accent = (i % 4 == 0) ? 1.0f : 0.8f;
      out.push_back({c.beat + i * step, step, midi, velocity * accent});
    }
  }
  return out;
}

std::vector<Note> bassLine(const std::vector<Chord>& progression, std::string_view pattern,
                           double step, int octaves, float velocity) {
  std::vector<Note> out;
  for (const Chord& c : progression) {
    int count = int(std::lround(c.beats / step));
    for (int i = 0; i < count; ++i) {
      char mark = pattern[std::size_t(i) % pattern.size()];
      if (mark != 'x' && mark != 'o') continue;
      // A note lasts until the next mark in the pattern, as a bass player would hold it.
      int length = 1;
      // The scan stops at the chord's end, so no note is held into the next harmony. With a step
      // of 0.5, x--- in a four-beat chord lasts 4 * 0.5 * 0.92 = 1.84 beats, and the 0.92 leaves a
      // small gap before the next note.
      while (i + length < count && pattern[std::size_t(i + length) % pattern.size()] == '-')
        ++length;
      float v = velocity * (mark == 'x' ? 1.0f : 0.7f);
      out.push_back({c.beat + i * step, length * step * 0.92, c.midi.front() + 12 * octaves, v});
    }
  }
  return out;
}

std::vector<Note> hits(std::string_view pattern, double step, double totalBeats, int midi) {
  std::vector<Note> out;
  // Rounding matters for steps such as 1.0 / 3.0, where the quotient for 32 beats may miss 96 by a
  // hair and truncation could lose the last step.
  int count = int(std::lround(totalBeats / step));
  for (int i = 0; i < count; ++i) {
    char mark = pattern[std::size_t(i) % pattern.size()];
    if (mark == 'x') out.push_back({i * step, step, midi, 1.0f});
    if (mark == 'o') out.push_back({i * step, step, midi, 0.55f});
  }
  return out;
}

std::vector<Note> repeated(const std::vector<Note>& source, double everyBeats, int times) {
  std::vector<Note> out;
  for (int k = 0; k < times; ++k)
    for (Note n : source) {
      n.beat += k * everyBeats;
      out.push_back(n);
    }
  return out;
}

// The result isn't sorted by beat, and needn't be, since renderPart() places each note by its own
// beat. The order does decide which seed and timing shift a note gets.
std::vector<Note> joined(std::vector<Note> a, const std::vector<Note>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<Note> transposed(std::vector<Note> source, int semitones) {
  for (Note& n : source)
    n.midi += semitones;
  return source;
}

std::vector<Note> scattered(std::uint64_t seed, const std::vector<int>& scale, double step,
                            double totalBeats, float chance, float velocity) {
  Rng rng(seed);
  std::vector<Note> out;
  int count = int(std::lround(totalBeats / step));
  for (int i = 0; i < count; ++i) {
    if (rng.uniform() >= chance) continue;
    int midi = scale[std::size_t(rng.below(int(scale.size())))];
    out.push_back({i * step, step, midi, velocity * rng.range(0.6f, 1.0f)});
  }
  return out;
}

std::size_t loopFrames(const Song& song) {
  return std::size_t(std::llround(song.beats * 60.0 / song.bpm * song.rate));
}

namespace {

// Mixes one rendered note into a bus, wrapping past the loop end back to its start.
void mixWrapped(Stereo& bus, const Mono& sound, std::size_t start, float left, float right) {
  std::size_t n = bus.frames();
  for (std::size_t i = 0; i < sound.size(); ++i) {
    std::size_t at = (start + i) % n;
    bus.left[at] += sound[i] * left;
    bus.right[at] += sound[i] * right;
  }
}

void renderPart(const Song& song, const Part& part, std::uint64_t seed, Stereo& dry,
                Stereo& reverbSend, Stereo& echoSend) {
  double secondsPerBeat = 60.0 / song.bpm;
  float angle = (part.pan + 1.0f) * kPi / 4.0f;
  // Cosine and sine keep the power equal across the field: pan 0 gives about 0.707 on both sides,
  // pan -1 gives 1 on the left and 0 on the right.
  float left = std::cos(angle) * part.gain, right = std::sin(angle) * part.gain;
  Rng timing(seed ^ 0x5EEDull);
  std::uint64_t index = 0;
  for (const Note& note : part.notes) {
    // A note written past the loop's end would land on its start and is a mistake in the score.
    if (note.beat < 0.0 || note.beat >= song.beats - 1e-9)
      throw std::invalid_argument("note at beat " + std::to_string(note.beat) +
                                  " lies outside the loop of " + std::to_string(song.beats));
    NoteParams params;
    params.hz = midiToHz(float(note.midi));
    params.seconds = float(note.beats * secondsPerBeat);
    params.velocity = note.velocity;
    params.rate = song.rate;
    // Each note gets its own seed, so repeated notes of the same pitch need not share the same
    // noise, while a rerun gives the same numbers.
    params.seed = seed * 1000003ull + index++;
    Mono sound = part.instrument(params);
    double when = note.beat * secondsPerBeat + part.humanize * timing.bipolar();
    // A shift can push a note at beat 0 before the loop, and a negative time can't become an
    // unsigned index, so it is held at 0. A late one wraps in mixWrapped().
    auto start = std::size_t(std::llround(std::max(0.0, when) * song.rate));
    mixWrapped(dry, sound, start, left, right);
    if (part.reverb > 0.0f)
      mixWrapped(reverbSend, sound, start, left * part.reverb, right * part.reverb);
    if (part.echo > 0.0f) mixWrapped(echoSend, sound, start, left * part.echo, right * part.echo);
  }
}

void lowpassPeriodic(Stereo& mix, float hz, int rate) {
  // Filters keep state, so each channel needs its own pair: a and c for left, b and d for right.
  // At 1300 Hz the second stage sits at 1950 Hz.
  Biquad a, b, c, d;
  a.lowpass(hz, 0.7f, rate);
  b.lowpass(hz, 0.7f, rate);
  c.lowpass(hz * 1.5f, 0.6f, rate);
  d.lowpass(hz * 1.5f, 0.6f, rate);
  processPeriodic(mix, [&](float& l, float& r) {
    l = c.step(a.step(l));
    r = d.step(b.step(r));
  });
}

}  // namespace

Stereo renderSong(const Song& song) {
  std::size_t frames = loopFrames(song);
  Stereo dry(frames), reverbSend(frames), echoSend(frames);
  // The seed counts up by one per part, so reordering or inserting parts changes the random
  // details of those that follow.
  std::uint64_t seed = song.seed;
  for (const Part& part : song.parts)
    renderPart(song, part, seed++, dry, reverbSend, echoSend);

  Stereo echoes(frames);
  int echoFrames = int(std::lround(song.echoBeats * 60.0 / song.bpm * song.rate));
  pingPongPeriodic(echoSend, echoes, echoFrames, song.echoFeedback, song.echoToneHz, song.rate);
  // Echoes join the reverb send at half level before the reverb runs, so they fade into the same
  // room as the notes.
  for (std::size_t i = 0; i < frames; ++i) {
    dry.left[i] += echoes.left[i];
    dry.right[i] += echoes.right[i];
    reverbSend.left[i] += 0.5f * echoes.left[i];
    reverbSend.right[i] += 0.5f * echoes.right[i];
  }
  reverbPeriodic(reverbSend, dry, song.room, song.rate);
  if (song.lowpassHz > 0.0f) lowpassPeriodic(dry, song.lowpassHz, song.rate);
  if (song.mastered) master(dry, song.targetRmsDb, song.rate);
  return dry;
}

namespace {

// Linked-channel peak limiter: instant attack, smooth release. It runs over the loop twice so
// the gain at the loop's start already knows about the loud end.
void limitPeriodic(Stereo& mix, float threshold, int rate) {
  // The envelope falls to about 37 percent in 0.08 seconds, so the gain recovers smoothly instead
  // of following each wave.
  const float release = std::exp(-1.0f / (0.08f * float(rate)));
  float envelope = 0.0f;
  processPeriodic(mix, [&](float& l, float& r) {
    float level = std::max(std::fabs(l), std::fabs(r));
    envelope = std::max(level, envelope * release);
    float gain = envelope > threshold ? threshold / envelope : 1.0f;
    l *= gain;
    r *= gain;
  });
}

}  // namespace

void master(Stereo& mix, float targetRmsDb, int rate) {
  // A constant offset would count towards the RMS level and use up headroom, so it goes first. A
  // silent mix returns below, before the division by its level.
  removeDc(mix.left);
  removeDc(mix.right);
  // Limiting takes a little level off, so normalise and limit twice.
  for (int round = 0; round < 2; ++round) {
    float rms = rmsOf(mix);
    if (rms <= 0.0f) return;
    scale(mix, dbToGain(targetRmsDb) / rms);
    limitPeriodic(mix, 0.7f, rate);
  }
  // The lossy encoder can overshoot a little; this catches it well short of full scale.
  for (float& v : mix.left)
    v = softClip(v, 0.7f, 0.8f);
  for (float& v : mix.right)
    v = softClip(v, 0.7f, 0.8f);
}

}  // namespace soundgen
