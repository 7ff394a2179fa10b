/*
 * Renders single notes and drum hits, each as a new mono buffer that lasts for the note plus a
 * tail. Most instruments build on one of three generators, summed sine partials, detuned saws or a
 * plucked string, or run their own oscillator or noise loop. An envelope shapes the result, and
 * scaling by velocity comes last. Random numbers are seeded from the note, so no state is carried
 * from one call to the next.
 */
#include "instruments.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// The extra sample means that even a zero-length note without a tail gets a buffer. 0.5 s plus a
// 2.5 s tail at 22050 Hz gives 66151 samples, all zero so that generators can add into them.
Mono makeBuffer(const NoteParams& note, float tailSeconds) {
  return Mono(std::size_t((note.seconds + tailSeconds) * float(note.rate)) + 1, 0.0f);
}

float timeOf(std::size_t i, const NoteParams& note) {
  return float(i) / float(note.rate);
}

// Adds decaying sine partials; those too close to the Nyquist limit are left out, which keeps
// high notes from turning shrill or aliasing.
struct Partial {
  // Multiple of the note's frequency; it need not be a whole number.
  float ratio;
  float level;
  float decay;  // seconds to fall by 1/e
};

void addPartials(Mono& out, const NoteParams& note, std::initializer_list<Partial> partials,
                 float attack, float release) {
  // At 22050 Hz the limit is 8820 Hz, and partials above 5512.5 Hz are halved. A bell at 2200 Hz
  // thus keeps 4400 at full level, halves 6600 and drops 9240.
  float limit = 0.4f * float(note.rate);
  for (const Partial& p : partials) {
    float hz = note.hz * p.ratio;
    if (hz > limit) continue;
    float fade = hz > 0.25f * float(note.rate) ? 0.5f : 1.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
      float t = timeOf(i, note);
      float env = std::exp(-t / p.decay) * std::min(1.0f, t / attack);
      // The release multiplies the natural decay instead of replacing it, so the level is
      // continuous at the moment the note ends.
      if (t > note.seconds) env *= std::exp(-(t - note.seconds) / release);
      out[i] += p.level * fade * env * std::sin(kTwoPi * hz * t);
    }
  }
}

void applyVelocity(Mono& out, const NoteParams& note) {
  scale(out, note.velocity);
}

// Several slightly detuned band-limited saws: the usual recipe for a warm pad.
Mono sawStack(const NoteParams& note, float tail, const Adsr& env, float cutoffRatio,
              int seedShift) {
  Mono out = makeBuffer(note, tail);
  // These are semitones, despite the loop variable's name: -0.11 is 11 cents flat. The uneven
  // spacing gives the pairs different beat rates.
  const float detune[] = {-0.11f, 0.0f, 0.09f};
  Rng rng(note.seed + std::uint64_t(seedShift));
  for (float cents : detune) {
    float hz = note.hz * std::pow(2.0f, cents / 12.0f);
    float step = hz / float(note.rate);
    // Random start phases keep the three saws from lining up in one sharp peak at the onset.
    float phase = rng.uniform();
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i] += sawWave(phase, step) / 3.0f;
      phase += step;
      // One subtraction is enough only while `step` stays below 1, that is, while the pitch is
      // below the sample rate.
      if (phase >= 1.0f) phase -= 1.0f;
    }
  }
  Biquad low;
  low.lowpass(std::min(note.hz * cutoffRatio, 2600.0f), 0.6f, note.rate);
  // Filtering comes before the envelope, so the filter sees a steady tone and its ringing is faded
  // along with the note.
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = low.step(out[i]) * adsrAt(env, timeOf(i, note), note.seconds);
  return out;
}

// Karplus-Strong string with a fractional delay for exact tuning.
Mono karplus(const NoteParams& note, float tail, float brightness, float sustain) {
  Mono out = makeBuffer(note, tail);
  // The two-point average in the loop adds half a sample of delay; take it off the line.
  float period = float(note.rate) / note.hz - 0.5f;
  // Two slots more than the whole part, because interpolation reads one sample further back. At
  // 22050 Hz and 441 Hz the period is 49.5, so the line has 51 slots and the reads are 49 and 50
  // samples back.
  int length = int(period) + 2;
  Mono line(std::size_t(length), 0.0f);
  Rng rng(note.seed);
  OnePole soften;
  soften.lowpass(note.hz * brightness, note.rate);
  for (float& v : line)
    v = soften.step(rng.bipolar());
  // The averaging in the loop passes a constant offset unweakened, so it would outlast the higher
  // harmonics.
  removeDc(line);
  std::size_t write = 0;
  float frac = period - std::floor(period);
  int whole = int(std::floor(period));
  float last = 0.0f;
  // Applied once per trip around the loop, and there are about `hz` trips a second. For 441 Hz and
  // 1.6 s that is some 706 trips at about 0.9902 each, which multiply to 0.001.
  float damping = std::pow(0.001f, 1.0f / (sustain * note.hz));  // -60 dB after `sustain` s
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Adding `length` before subtracting keeps the unsigned index from wrapping below zero.
    std::size_t a = (write + std::size_t(length) - std::size_t(whole)) % std::size_t(length);
    std::size_t b = (a + std::size_t(length) - 1) % std::size_t(length);
    float delayed = line[a] * (1.0f - frac) + line[b] * frac;
    float filtered = 0.5f * (delayed + last) * damping;
    // Keeps the value from before averaging, so the filter stays a plain two-point average instead
    // of feeding back on itself.
    last = delayed;
    line[write] = filtered;
    write = (write + 1) % std::size_t(length);
    out[i] = delayed;
  }
  return out;
}

// Leaves the held part alone and starts from a factor of 1 at the note's end, so the release
// brings no jump.
void endRelease(Mono& out, const NoteParams& note, float release) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    float over = timeOf(i, note) - note.seconds;
    if (over > 0.0f) out[i] *= std::exp(-over / release);
  }
  fadeEdges(out, note.rate, 0.002f, 0.01f);
}

}  // namespace

// The higher the partial, the faster it decays, so the strike is bright and the ring nearly pure.
// Even for a very short note, the fundamental is down to about 1.3% when the 2.5 s tail ends.
Mono bell(const NoteParams& note) {
  Mono out = makeBuffer(note, 2.5f);
  addPartials(out, note,
              {{1.0f, 1.0f, 1.6f}, {2.0f, 0.35f, 0.9f}, {3.0f, 0.12f, 0.5f}, {4.2f, 0.08f, 0.25f}},
              0.003f, 0.9f);
  fadeEdges(out, note.rate, 0.0f, 0.05f);
  applyVelocity(out, note);
  return out;
}

Mono musicBox(const NoteParams& note) {
  Mono out = makeBuffer(note, 1.2f);
  addPartials(out, note, {{1.0f, 1.0f, 0.7f}, {3.0f, 0.25f, 0.2f}, {5.04f, 0.08f, 0.08f}}, 0.002f,
              0.3f);
  fadeEdges(out, note.rate, 0.0f, 0.05f);
  applyVelocity(out, note);
  return out;
}

// The tail, here 1.5 s, is a little longer than the envelope's last value of 1.4 s. Change the two
// together, or the end may be cut off.
Mono pad(const NoteParams& note) {
  Mono out = sawStack(note, 1.5f, {0.9f, 0.6f, 0.85f, 1.4f}, 3.0f, 0);
  applyVelocity(out, note);
  return out;
}

Mono airPad(const NoteParams& note) {
  Mono out = sawStack(note, 2.0f, {1.4f, 0.8f, 0.8f, 1.9f}, 2.2f, 0);
  // A changed seed gives the breath its own random sequence, apart from the one that sets the saw
  // phases.
  Rng rng(note.seed ^ 0xA11u);
  Biquad breath;
  breath.bandpass(std::min(note.hz * 4.0f, 3000.0f), 1.5f, note.rate);
  // Must match the envelope passed to sawStack above, so that breath and tone swell and fade
  // together.
  Adsr env{1.4f, 0.8f, 0.8f, 1.9f};
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] += 0.35f * breath.step(rng.bipolar()) * adsrAt(env, timeOf(i, note), note.seconds);
  applyVelocity(out, note);
  return out;
}

Mono glassPad(const NoteParams& note) {
  Mono out = makeBuffer(note, 2.5f);
  Adsr env{1.8f, 1.0f, 0.8f, 2.4f};
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i, note);
    float wobble = 0.003f * std::sin(kTwoPi * 0.3f * t);
    float a = std::sin(kTwoPi * note.hz * (1.0f + wobble) * t);
    // Nearly an octave up, with a level that drifts between 0.10 and 0.40 over five seconds,
    // before the halving below.
    float b =
        std::sin(kTwoPi * note.hz * 2.003f * t) * (0.25f + 0.15f * std::sin(kTwoPi * 0.2f * t));
    // Slightly flat against the main tone, which makes a slow beat: around one per second at 500
    // Hz, shifted by the wobble.
    float c = std::sin(kTwoPi * note.hz * 0.998f * t);
    out[i] = (0.5f * a + 0.4f * c + b * 0.5f) * adsrAt(env, t, note.seconds);
  }
  applyVelocity(out, note);
  return out;
}

Mono pluck(const NoteParams& note) {
  Mono out = karplus(note, 1.2f, 6.0f, 1.6f);
  OnePole warm;
  warm.lowpass(2400.0f, note.rate);
  for (float& v : out)
    v = warm.step(v);
  endRelease(out, note, 0.25f);
  applyVelocity(out, note);
  return out;
}

// Differs from pluck in numbers alone: a brighter excitation, a higher filter cutoff, a longer
// ring and a slower release.
Mono brightPluck(const NoteParams& note) {
  Mono out = karplus(note, 1.8f, 12.0f, 2.4f);
  OnePole warm;
  warm.lowpass(4500.0f, note.rate);
  for (float& v : out)
    v = warm.step(v);
  endRelease(out, note, 0.6f);
  applyVelocity(out, note);
  return out;
}

Mono flute(const NoteParams& note) {
  Mono out = makeBuffer(note, 0.3f);
  Rng rng(note.seed);
  Biquad breath;
  breath.bandpass(std::min(note.hz * 2.0f, 4000.0f), 2.0f, note.rate);
  Adsr env{0.07f, 0.15f, 0.85f, 0.2f};
  float phase = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i, note);
    // Vibrato is absent for the first 0.25 s and reaches full depth at 0.65 s. At 0.45 s the depth
    // is half, 0.002.
    float depth = 0.004f * std::min(1.0f, std::max(0.0f, (t - 0.25f) / 0.4f));
    float hz = note.hz * (1.0f + depth * std::sin(kTwoPi * 5.0f * t));
    // The pitch varies, so phase is summed step by step to stay continuous. The overtones are
    // whole multiples of it, so wrapping at 1 causes no click in them either.
    phase += hz / float(note.rate);
    phase -= std::floor(phase);
    float tone = std::sin(kTwoPi * phase) + 0.12f * std::sin(2.0f * kTwoPi * phase) +
                 0.04f * std::sin(3.0f * kTwoPi * phase);
    out[i] = (tone + 0.18f * breath.step(rng.bipolar())) * adsrAt(env, t, note.seconds);
  }
  applyVelocity(out, note);
  return out;
}

Mono marimba(const NoteParams& note) {
  Mono out = makeBuffer(note, 0.9f);
  addPartials(out, note, {{1.0f, 1.0f, 0.45f}, {3.93f, 0.28f, 0.07f}, {9.2f, 0.06f, 0.02f}},
              0.0015f, 0.12f);
  fadeEdges(out, note.rate, 0.0f, 0.03f);
  applyVelocity(out, note);
  return out;
}

Mono electricPiano(const NoteParams& note) {
  Mono out = makeBuffer(note, 1.0f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i, note);
    // Phase modulation by a sine of the same pitch. The index falls from 1.3 through about 0.6 at
    // 0.35 s towards 0.2, so a bright strike settles into almost a sine.
    float index = 0.2f + 1.1f * std::exp(-t / 0.35f);
    float mod = std::sin(kTwoPi * note.hz * t);
    float env = std::exp(-t / 1.8f) * std::min(1.0f, t / 0.004f);
    if (t > note.seconds) env *= std::exp(-(t - note.seconds) / 0.18f);
    out[i] = env * std::sin(kTwoPi * note.hz * t + index * mod);
  }
  fadeEdges(out, note.rate, 0.0f, 0.03f);
  applyVelocity(out, note);
  return out;
}

Mono mutedHorn(const NoteParams& note) {
  Mono out = makeBuffer(note, 0.3f);
  Adsr env{0.09f, 0.2f, 0.8f, 0.22f};
  float phase = 0.0f;
  Biquad low;
  low.lowpass(std::min(note.hz * 2.5f, 1800.0f), 0.9f, note.rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i, note);
    float depth = 0.005f * std::min(1.0f, std::max(0.0f, (t - 0.3f) / 0.5f));
    float hz = note.hz * (1.0f + depth * std::sin(kTwoPi * 4.6f * t));
    // The step is recomputed for each sample because the saw is given it along with the phase, and
    // vibrato changes it.
    float step = hz / float(note.rate);
    phase += step;
    if (phase >= 1.0f) phase -= 1.0f;
    out[i] = low.step(sawWave(phase, step)) * adsrAt(env, t, note.seconds);
  }
  applyVelocity(out, note);
  return out;
}

Mono synthBass(const NoteParams& note) {
  Mono out = makeBuffer(note, 0.15f);
  Adsr env{0.004f, 0.15f, 0.7f, 0.08f};
  Biquad low;
  float phase = 0.0f;
  float step = note.hz / float(note.rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i, note);
    // The cutoff falls from 1280 Hz through about 585 Hz at 0.09 s towards 180 Hz. Updating it
    // every 16 samples saves work, and sample 0 is included, so the filter is set before its first
    // use.
    if (i % 16 == 0) low.lowpass(180.0f + 1100.0f * std::exp(-t / 0.09f), 1.4f, note.rate);
    float raw = 0.7f * sawWave(phase, step) + 0.3f * squareWave(phase, step);
    phase += step;
    if (phase >= 1.0f) phase -= 1.0f;
    out[i] = low.step(raw) * adsrAt(env, t, note.seconds);
  }
  applyVelocity(out, note);
  return out;
}

Mono softBass(const NoteParams& note) {
  Mono out = makeBuffer(note, 0.3f);
  addPartials(out, note, {{1.0f, 1.0f, 1.2f}, {2.0f, 0.35f, 0.4f}, {3.0f, 0.1f, 0.2f}}, 0.008f,
              0.09f);
  fadeEdges(out, note.rate, 0.0f, 0.02f);
  applyVelocity(out, note);
  return out;
}

Mono leadSynth(const NoteParams& note) {
  Mono out = makeBuffer(note, 0.25f);
  Adsr env{0.02f, 0.2f, 0.7f, 0.2f};
  Biquad low;
  low.lowpass(std::min(note.hz * 3.0f, 2500.0f), 0.8f, note.rate);
  float phase = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i, note);
    // Unlike in the flute, vibrato grows from the very start and is complete after 0.4 s.
    float hz = note.hz * (1.0f + 0.003f * std::sin(kTwoPi * 5.5f * t) * std::min(1.0f, t / 0.4f));
    float step = hz / float(note.rate);
    phase += step;
    if (phase >= 1.0f) phase -= 1.0f;
    out[i] = low.step(squareWave(phase, step)) * adsrAt(env, t, note.seconds) * 0.7f;
  }
  applyVelocity(out, note);
  return out;
}

Mono drone(const NoteParams& note) {
  // The shift of 7 gives a drone other start phases than a pad with the same seed.
  Mono out = sawStack(note, 3.0f, {2.5f, 1.0f, 0.9f, 2.8f}, 1.6f, 7);
  applyVelocity(out, note);
  return out;
}

Mono drip(const NoteParams& note) {
  Mono out = makeBuffer(note, 0.25f);
  float phase = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i, note);
    // The pitch glides up towards 1.7 times the note: 800 Hz has reached about 1154 Hz after 25
    // ms. The note's length only adds to the buffer, since this envelope ignores it.
    float hz = note.hz * (1.0f + 0.7f * (1.0f - std::exp(-t / 0.025f)));
    phase += hz / float(note.rate);
    phase -= std::floor(phase);
    out[i] = std::sin(kTwoPi * phase) * std::exp(-t / 0.06f) * std::min(1.0f, t / 0.001f);
  }
  fadeEdges(out, note.rate, 0.0f, 0.02f);
  applyVelocity(out, note);
  return out;
}

Mono bubble(const NoteParams& note) {
  Mono out = makeBuffer(note, 0.12f);
  float phase = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i, note);
    // The pitch climbs in a straight line without a ceiling and is four times the note after 0.1
    // s; by then the envelope is down to about 6%.
    float hz = note.hz * (1.0f + 3.0f * t / 0.1f);
    phase += hz / float(note.rate);
    // Taking off the whole part wraps the phase correctly even when a step exceeds 1.
    phase -= std::floor(phase);
    float env = std::min(1.0f, t / 0.004f) * std::exp(-t / 0.035f);
    out[i] = std::sin(kTwoPi * phase) * env;
  }
  fadeEdges(out, note.rate, 0.0f, 0.02f);
  applyVelocity(out, note);
  return out;
}

Mono croak(const NoteParams& note) {
  Mono out = makeBuffer(note, 0.1f);
  Adsr env{0.02f, 0.05f, 0.8f, 0.08f};
  Biquad low;
  low.lowpass(900.0f, 1.2f, note.rate);
  float phase = 0.0f;
  float step = note.hz / float(note.rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i, note);
    float pulse = 0.5f + 0.5f * std::sin(kTwoPi * 22.0f * t);
    phase += step;
    if (phase >= 1.0f) phase -= 1.0f;
    // Squaring the 22 Hz pulse narrows its peaks and widens the gaps, so the tone breaks into
    // separate bursts.
    out[i] = low.step(sawWave(phase, step)) * pulse * pulse * adsrAt(env, t, note.seconds);
  }
  applyVelocity(out, note);
  return out;
}

Mono kick(const NoteParams& note) {
  NoteParams n = note;
  // A hit ignores the written note length, so its buffer is always the tail alone. The other drums
  // do the same.
  n.seconds = 0.0f;
  Mono out = makeBuffer(n, 0.45f);
  float phase = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i, n);
    // The sweep is fixed, from 126 Hz down towards 46 Hz, and does not depend on the note's pitch.
    float hz = 46.0f + 80.0f * std::exp(-t / 0.035f);
    phase += hz / float(n.rate);
    phase -= std::floor(phase);
    out[i] = std::sin(kTwoPi * phase) * std::exp(-t / 0.16f) * std::min(1.0f, t / 0.002f);
  }
  fadeEdges(out, n.rate, 0.0f, 0.05f);
  applyVelocity(out, note);
  return out;
}

Mono snare(const NoteParams& note) {
  NoteParams n = note;
  n.seconds = 0.0f;
  Mono out = makeBuffer(n, 0.3f);
  Rng rng(note.seed);
  Biquad band;
  band.bandpass(1900.0f, 0.8f, n.rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i, n);
    // The noise outlasts the 185 Hz body, with decay times of 0.09 s against 0.04 s. Neither
    // follows the note's pitch.
    float noise = band.step(rng.bipolar()) * std::exp(-t / 0.09f);
    float tone = 0.5f * std::sin(kTwoPi * 185.0f * t) * std::exp(-t / 0.04f);
    out[i] = (noise + tone) * std::min(1.0f, t / 0.002f);
  }
  fadeEdges(out, n.rate, 0.0f, 0.04f);
  applyVelocity(out, note);
  return out;
}

Mono hat(const NoteParams& note) {
  NoteParams n = note;
  n.seconds = 0.0f;
  Mono out = makeBuffer(n, 0.08f);
  Rng rng(note.seed);
  Biquad high, top;
  high.highpass(5500.0f, 0.7f, n.rate);
  // Together the two filters leave a band of about 5.5 to 9 kHz, so the sample rate must be above
  // 18000 Hz.
  top.lowpass(9000.0f, 0.7f, n.rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i, n);
    out[i] =
        top.step(high.step(rng.bipolar())) * std::exp(-t / 0.022f) * std::min(1.0f, t / 0.001f);
  }
  fadeEdges(out, n.rate, 0.0f, 0.02f);
  applyVelocity(out, note);
  return out;
}

Mono shaker(const NoteParams& note) {
  NoteParams n = note;
  n.seconds = 0.0f;
  Mono out = makeBuffer(n, 0.12f);
  Rng rng(note.seed);
  Biquad band;
  band.bandpass(4200.0f, 1.2f, n.rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i, n);
    // The peak comes at the end of the 12 ms rise and is about 0.74, because the decay already
    // runs during the rise.
    float env = std::min(1.0f, t / 0.012f) * std::exp(-t / 0.04f);
    out[i] = band.step(rng.bipolar()) * env;
  }
  fadeEdges(out, n.rate, 0.0f, 0.03f);
  applyVelocity(out, note);
  return out;
}

Mono brush(const NoteParams& note) {
  NoteParams n = note;
  n.seconds = 0.0f;
  Mono out = makeBuffer(n, 0.3f);
  Rng rng(note.seed);
  Biquad band;
  band.bandpass(3000.0f, 0.6f, n.rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeOf(i, n);
    // The same shape as the shaker, but slower: it peaks after 30 ms at about 0.72.
    float env = std::min(1.0f, t / 0.03f) * std::exp(-t / 0.09f);
    out[i] = band.step(rng.bipolar()) * env;
  }
  fadeEdges(out, n.rate, 0.0f, 0.05f);
  applyVelocity(out, note);
  return out;
}

Mono woodBlock(const NoteParams& note) {
  NoteParams n = note;
  n.seconds = 0.0f;
  Mono out = makeBuffer(n, 0.2f);
  // Passing `n` rather than `note` matters: with zero length the release runs from the start.
  // Together with the 0.05 s decay, it makes the fundamental fall by 1/e every 25 ms. Unlike the
  // other hits, this one follows the note's pitch.
  addPartials(out, n, {{1.0f, 1.0f, 0.05f}, {2.7f, 0.4f, 0.02f}}, 0.001f, 0.05f);
  fadeEdges(out, n.rate, 0.0f, 0.02f);
  applyVelocity(out, note);
  return out;
}

}  // namespace soundgen
