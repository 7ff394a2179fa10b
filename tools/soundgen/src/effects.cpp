#include "effects.h"

#include <algorithm>
#include <cmath>

#include "instruments.h"

namespace soundgen {

namespace {

constexpr int kRate = kEffectRate;

Mono silence(float seconds) {
  return Mono(std::size_t(seconds * float(kRate)), 0.0f);
}

float timeAt(std::size_t i) {
  return float(i) / float(kRate);
}

Mono whiteNoise(std::size_t frames, std::uint64_t seed) {
  Rng rng(seed);
  Mono out(frames);
  for (float& v : out)
    v = rng.bipolar();
  return out;
}

// Adds `sound` at `seconds`; with `wrap` the part past the end comes round to the start (loops).
void place(Mono& out, const Mono& sound, float seconds, float gain, bool wrap = false) {
  auto start = std::size_t(std::max(0.0f, seconds) * float(kRate));
  for (std::size_t i = 0; i < sound.size(); ++i) {
    std::size_t at = start + i;
    if (at >= out.size()) {
      if (!wrap) return;
      at %= out.size();
    }
    out[at] += sound[i] * gain;
  }
}

Mono note(const Instrument& instrument, float midi, float seconds, float velocity,
          std::uint64_t seed) {
  NoteParams params;
  params.hz = midiToHz(midi);
  params.seconds = seconds;
  params.velocity = velocity;
  params.rate = kRate;
  params.seed = seed;
  return instrument(params);
}

// Removes any offset and sets the peak; the last step of every effect.
Mono finished(Mono x, float peakDb) {
  removeDc(x);
  float peak = peakOf(x);
  if (peak > 0.0f) scale(x, dbToGain(peakDb) / peak);
  return x;
}

// A one-shot also gets short fades so its first and last samples are silent.
Mono finishedShot(Mono x, float peakDb, float fadeOut) {
  fadeEdges(x, kRate, 0.001f, fadeOut);
  return finished(std::move(x), peakDb);
}

// A decaying sine that glides from `fromHz` toward `toHz` with time constant `glide`.
Mono sweep(float seconds, float fromHz, float toHz, float glide, float decay) {
  Mono out = silence(seconds);
  float phase = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeAt(i);
    float hz = toHz + (fromHz - toHz) * std::exp(-t / glide);
    phase += hz / float(kRate);
    phase -= std::floor(phase);
    out[i] = std::sin(kTwoPi * phase) * std::exp(-t / decay) * std::min(1.0f, t / 0.002f);
  }
  return out;
}

// A burst of band-passed noise with an instant attack and exponential decay.
Mono noiseBurst(float seconds, float hz, float q, float decay, std::uint64_t seed) {
  Mono out = whiteNoise(std::size_t(seconds * float(kRate)), seed);
  Biquad band;
  band.bandpass(hz, q, kRate);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = band.step(out[i]) * std::exp(-timeAt(i) / decay) * std::min(1.0f, timeAt(i) / 0.001f);
  return out;
}

Mono ping(float hz, float decay, float seconds) {
  Mono out = silence(seconds);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeAt(i);
    out[i] = std::sin(kTwoPi * hz * t) * std::exp(-t / decay) * std::min(1.0f, t / 0.001f);
  }
  return out;
}

// Filtered noise for loops: the filters run over the loop twice so the seam is invisible.
Mono loopNoise(float seconds, std::uint64_t seed, float lowHz, float bandHz, float bandQ,
               float bandMix) {
  Mono out = whiteNoise(std::size_t(seconds * float(kRate)), seed);
  Biquad low, band;
  low.lowpass(lowHz, 0.7f, kRate);
  band.bandpass(bandHz, bandQ, kRate);
  processPeriodic(out, [&](float x) { return low.step(x) + bandMix * band.step(x); });
  return out;
}

// A slow wobble made of whole cycles over the loop, so it joins up at the seam.
float loopWobble(float t, float period, std::initializer_list<int> cycles, float depth) {
  float sum = 0.0f;
  float phase = 0.0f;
  for (int c : cycles) {
    sum += std::sin(kTwoPi * float(c) * t / period + phase);
    phase += 1.7f;
  }
  return 1.0f + depth * sum / float(cycles.size());
}

}  // namespace

Mono clickSound() {
  Mono out = silence(0.05f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeAt(i);
    out[i] = 0.8f * std::sin(kTwoPi * 1150.0f * t) * std::exp(-t / 0.005f) +
             0.5f * std::sin(kTwoPi * 560.0f * t) * std::exp(-t / 0.011f);
  }
  return finishedShot(out, -6.0f, 0.01f);
}

// Rising major arpeggio that settles on a ringing chord.
Mono finishSound() {
  Mono out = silence(2.0f);
  const float tune[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    place(out, note(bell, tune[i], 0.2f, 0.8f, 10 + i), 0.09f * float(i), 1.0f);
    place(out, note(brightPluck, tune[i] - 12, 0.2f, 0.5f, 20 + i), 0.09f * float(i), 0.5f);
  }
  for (float midi : {76.0f, 79.0f, 84.0f, 88.0f})
    place(out, note(musicBox, midi, 0.6f, 0.35f, 30), 0.36f, 0.6f);
  reverbOnce(out, {0.8f, 0.4f, 0.35f}, kRate);
  return finishedShot(out, -3.0f, 0.3f);
}

Mono starSound() {
  Mono out = silence(1.4f);
  const float tune[] = {79, 83, 86, 91};
  for (int i = 0; i < 4; ++i)
    place(out, note(musicBox, tune[i], 0.15f, 0.9f, 40 + i), 0.06f * float(i), 1.0f);
  place(out, note(bell, 91, 0.5f, 0.4f, 45), 0.24f, 0.7f);
  reverbOnce(out, {0.82f, 0.35f, 0.4f}, kRate);
  return finishedShot(out, -4.0f, 0.25f);
}

// A short lead-in chord, then the resolving one, held and shimmering.
Mono unlockSound() {
  Mono out = silence(1.8f);
  for (float midi : {67.0f, 71.0f, 74.0f})
    place(out, note(brightPluck, midi, 0.1f, 0.6f, 50), 0.0f, 0.7f);
  for (float midi : {72.0f, 76.0f, 79.0f, 84.0f}) {
    place(out, note(bell, midi, 0.8f, 0.7f, 51), 0.16f, 0.8f);
    place(out, note(brightPluck, midi - 12, 0.8f, 0.5f, 52), 0.16f, 0.5f);
  }
  reverbOnce(out, {0.82f, 0.4f, 0.35f}, kRate);
  return finishedShot(out, -3.0f, 0.35f);
}

// Starts at full tone at once: the counted-button reward may be restarted frame after frame.
Mono rewardSound() {
  Mono out = silence(1.3f);
  const float tune[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    place(out, note(leadSynth, tune[i], 0.12f, 0.7f, 60 + i), 0.07f * float(i), 0.8f);
    place(out, note(bell, tune[i] + 12, 0.12f, 0.5f, 64 + i), 0.07f * float(i), 0.6f);
  }
  for (float midi : {72.0f, 76.0f, 79.0f})
    place(out, note(leadSynth, midi, 0.5f, 0.5f, 68), 0.3f, 0.5f);
  reverbOnce(out, {0.78f, 0.45f, 0.3f}, kRate);
  return finishedShot(out, -3.0f, 0.3f);
}

// The ball breaking: a falling "bwomp" with a crunch and a few shards.
Mono deathSound() {
  Mono out = silence(1.1f);
  Mono fall = sweep(1.1f, 520.0f, 90.0f, 0.18f, 0.25f);
  for (float& v : fall)
    v = std::tanh(2.0f * v) * 0.6f;
  place(out, fall, 0.0f, 1.0f);
  place(out, noiseBurst(0.4f, 2200.0f, 0.9f, 0.06f, 70), 0.0f, 1.2f);
  place(out, noiseBurst(0.4f, 700.0f, 0.8f, 0.09f, 71), 0.0f, 0.8f);
  Rng rng(72);
  for (int i = 0; i < 6; ++i)
    place(out, ping(rng.range(1800.0f, 3400.0f), 0.04f, 0.25f), rng.range(0.02f, 0.3f), 0.15f);
  reverbOnce(out, {0.7f, 0.5f, 0.2f}, kRate);
  return finishedShot(out, -3.0f, 0.2f);
}

// A deep boom: noise whose brightness falls away, a sub thump and a spray of crackles.
Mono explosionSound() {
  Mono out = whiteNoise(std::size_t(1.8f * kRate), 80);
  Biquad low, low2;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeAt(i);
    if (i % 16 == 0) {
      float hz = 140.0f + 2400.0f * std::exp(-t / 0.18f);
      low.lowpass(hz, 0.8f, kRate);
      low2.lowpass(hz, 0.7f, kRate);
    }
    float env =
        std::min(1.0f, t / 0.004f) * (0.7f * std::exp(-t / 0.25f) + 0.3f * std::exp(-t / 0.8f));
    out[i] = low2.step(low.step(out[i])) * env * 1.5f;
  }
  place(out, sweep(1.2f, 90.0f, 32.0f, 0.15f, 0.35f), 0.0f, 0.9f);
  Rng rng(81);
  for (int i = 0; i < 25; ++i) {
    float at = 0.05f + 0.7f * rng.uniform() * rng.uniform();
    place(out, noiseBurst(0.05f, rng.range(800.0f, 2500.0f), 2.0f, 0.008f, 82 + i), at,
          0.25f * rng.range(0.3f, 1.0f));
  }
  reverbOnce(out, {0.75f, 0.5f, 0.2f}, kRate);
  return finishedShot(out, -1.5f, 0.4f);
}

// One soft beep a second; silent at both ends, so the loop joins trivially.
Mono mineBeepLoop() {
  Mono out = silence(1.0f);
  Mono beep = silence(0.09f);
  for (std::size_t i = 0; i < beep.size(); ++i) {
    float t = timeAt(i);
    beep[i] = std::sin(kTwoPi * 1240.0f * t) + 0.2f * std::sin(kTwoPi * 2480.0f * t);
  }
  fadeEdges(beep, kRate, 0.006f, 0.02f);
  place(out, beep, 0.02f, 1.0f);
  return finished(out, -6.0f);
}

// Roaring gas: low noise with a flickering level and the odd crackle.
Mono flameJetLoop() {
  const float seconds = 2.0f;
  Mono out = loopNoise(seconds, 90, 900.0f, 380.0f, 0.8f, 1.5f);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] *= loopWobble(timeAt(i), seconds, {3, 7, 11}, 0.35f);
  Rng rng(91);
  for (int i = 0; i < 14; ++i)
    place(out, noiseBurst(0.03f, rng.range(1500.0f, 3000.0f), 1.5f, 0.004f, 92 + i),
          rng.range(0.0f, seconds), 0.25f, true);
  return finished(out, -3.0f);
}

// Motor hum under the whoosh of the blades passing.
Mono fanLoop() {
  const float seconds = 2.0f;
  Mono out = loopNoise(seconds, 100, 500.0f, 650.0f, 1.0f, 1.0f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeAt(i);
    float blades = 0.6f + 0.4f * std::sin(kTwoPi * 16.0f * t);
    float hum = 0.25f * std::sin(kTwoPi * 90.0f * t) + 0.12f * std::sin(kTwoPi * 180.0f * t) +
                0.05f * std::sin(kTwoPi * 270.0f * t);
    out[i] = out[i] * blades + hum;
  }
  return finished(out, -3.0f);
}

// A spinning blade: buzzing tone, tooth flutter and a thin metallic ring.
Mono sawLoop() {
  const float seconds = 1.0f;
  Mono out = silence(seconds);
  float phase = 0.0f;
  const float step = 150.0f / float(kRate);
  Biquad low;
  low.lowpass(2000.0f, 0.7f, kRate);
  Mono tone = silence(seconds);
  for (float& v : tone) {
    v = sawWave(phase, step);
    phase += step;
    if (phase >= 1.0f) phase -= 1.0f;
  }
  processPeriodic(tone, [&](float x) { return low.step(x); });
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeAt(i);
    float flutter = 0.8f + 0.2f * std::sin(kTwoPi * 40.0f * t);
    float ring = 0.12f * std::sin(kTwoPi * 1870.0f * t) + 0.08f * std::sin(kTwoPi * 2630.0f * t);
    out[i] = tone[i] * flutter * 0.6f + ring;
  }
  Mono grit = loopNoise(seconds, 110, 3000.0f, 1200.0f, 1.0f, 0.5f);
  place(out, grit, 0.0f, 0.15f);
  return finished(out, -4.0f);
}

// Swish of the falling blade, then the thud and ring of it landing.
Mono guillotineSound() {
  Mono out = silence(0.9f);
  Mono swish = whiteNoise(std::size_t(0.3f * kRate), 120);
  Biquad band;
  for (std::size_t i = 0; i < swish.size(); ++i) {
    float t = timeAt(i);
    if (i % 16 == 0) band.bandpass(500.0f + 6000.0f * t, 1.2f, kRate);
    float env = std::sin(kPi * t / 0.3f);
    swish[i] = band.step(swish[i]) * env * env;
  }
  place(out, swish, 0.0f, 0.9f);
  place(out, sweep(0.6f, 130.0f, 60.0f, 0.05f, 0.12f), 0.28f, 1.0f);
  place(out, noiseBurst(0.2f, 600.0f, 0.7f, 0.025f, 121), 0.28f, 1.0f);
  place(out, ping(740.0f, 0.2f, 0.6f), 0.28f, 0.12f);
  place(out, ping(1190.0f, 0.15f, 0.6f), 0.28f, 0.08f);
  return finishedShot(out, -3.0f, 0.1f);
}

// Three seconds of a chain running over a sprocket: ratchet clicks over a low whir.
Mono gearChainSound() {
  const float seconds = 3.0f;
  Mono out = silence(seconds);
  float phase = 0.0f;
  const float step = 70.0f / float(kRate);
  Biquad low;
  low.lowpass(320.0f, 0.7f, kRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = 0.25f * low.step(sawWave(phase, step));
    phase += step;
    if (phase >= 1.0f) phase -= 1.0f;
  }
  Rng rng(130);
  for (int k = 0; k < 36; ++k) {
    float at = float(k) / 12.0f + rng.range(0.0f, 0.006f);
    place(out, noiseBurst(0.03f, 2100.0f, 3.0f, 0.004f, 131 + k), at, 0.6f);
    place(out, ping(1550.0f + rng.range(-40.0f, 40.0f), 0.015f, 0.06f), at, 0.12f);
  }
  fadeEdges(out, kRate, 0.05f, 0.25f);
  return finished(out, -4.0f);
}

// Sharp little cracks coming faster and faster.
Mono glassCrackSound() {
  Mono out = silence(0.7f);
  Rng rng(140);
  float at = 0.0f;
  for (int i = 0; i < 9; ++i) {
    place(out,
          noiseBurst(0.05f, rng.range(2500.0f, 4200.0f), 2.0f, rng.range(0.003f, 0.008f), 141 + i),
          at, rng.range(0.6f, 1.0f));
    place(out, ping(rng.range(1500.0f, 2600.0f), 0.02f, 0.08f), at, 0.3f);
    at += 0.11f * std::pow(0.8f, float(i));
  }
  place(out, noiseBurst(0.3f, 900.0f, 1.0f, 0.05f, 150), 0.0f, 0.25f);
  return finishedShot(out, -4.0f, 0.1f);
}

// The pane giving way: a crash, then shards tinkling down.
Mono glassBurstSound() {
  Mono out = silence(1.4f);
  place(out, noiseBurst(0.5f, 3000.0f, 0.7f, 0.07f, 160), 0.0f, 1.0f);
  place(out, noiseBurst(0.4f, 800.0f, 0.8f, 0.05f, 161), 0.0f, 0.7f);
  Rng rng(162);
  for (int i = 0; i < 40; ++i) {
    float at = 0.9f * rng.uniform() * rng.uniform();
    float hz = rng.range(1800.0f, 4800.0f);
    place(out, ping(hz, rng.range(0.03f, 0.12f), 0.4f), at, 0.18f * rng.range(0.3f, 1.0f));
  }
  reverbOnce(out, {0.7f, 0.5f, 0.2f}, kRate);
  return finishedShot(out, -3.0f, 0.2f);
}

// A springy "boing" with a puff of air.
Mono bouncePadSound() {
  Mono out = silence(0.6f);
  float phase = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeAt(i);
    float wobble = 1.0f + 0.06f * std::sin(kTwoPi * 14.0f * t) * std::exp(-t / 0.2f);
    float hz = (150.0f + 260.0f * (1.0f - std::exp(-t / 0.05f))) * wobble;
    phase += hz / float(kRate);
    phase -= std::floor(phase);
    out[i] = std::sin(kTwoPi * phase) * std::exp(-t / 0.16f) * std::min(1.0f, t / 0.003f);
  }
  Mono puff = whiteNoise(std::size_t(0.2f * kRate), 170);
  OnePole soft;
  soft.lowpass(900.0f, kRate);
  for (std::size_t i = 0; i < puff.size(); ++i)
    puff[i] = soft.step(puff[i]) * std::exp(-timeAt(i) / 0.05f);
  place(out, puff, 0.0f, 1.2f);
  return finishedShot(out, -3.0f, 0.08f);
}

// A swirling rise of two octaves with a shimmer on top.
Mono portalSound() {
  Mono out = silence(1.1f);
  float phase = 0.0f, modPhase = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeAt(i);
    float hz = 300.0f * std::pow(2.0f, 1.8f * t) * (1.0f + 0.02f * std::sin(kTwoPi * 6.0f * t));
    phase += hz / float(kRate);
    modPhase += 2.0f * hz / float(kRate);
    phase -= std::floor(phase);
    modPhase -= std::floor(modPhase);
    float env = std::sin(kPi * std::min(1.0f, t / 1.05f));
    out[i] = std::sin(kTwoPi * phase + 1.2f * std::sin(kTwoPi * modPhase)) * env * env * 0.6f;
  }
  for (float midi : {84.0f, 88.0f, 91.0f})
    place(out, note(musicBox, midi, 0.3f, 0.3f, 180), 0.55f, 0.5f);
  reverbOnce(out, {0.82f, 0.4f, 0.35f}, kRate);
  return finishedShot(out, -3.0f, 0.15f);
}

// Air streaming up, full of bubbles.
Mono liftLoop() {
  const float seconds = 2.0f;
  Mono out = loopNoise(seconds, 190, 600.0f, 1200.0f, 1.2f, 0.4f);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] *= 0.5f * loopWobble(timeAt(i), seconds, {1, 3}, 0.3f);
  Rng rng(191);
  for (int i = 0; i < 26; ++i)
    place(out, note(bubble, rng.range(64.0f, 78.0f), 0.0f, rng.range(0.5f, 1.0f), 192 + i),
          rng.range(0.0f, seconds), 0.8f, true);
  return finished(out, -4.0f);
}

// A gentle machine hum that breathes once a second.
Mono platformLoop() {
  const float seconds = 2.0f;
  Mono out = loopNoise(seconds, 200, 300.0f, 220.0f, 2.0f, 0.5f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeAt(i);
    float hum = std::sin(kTwoPi * 110.0f * t) + 0.4f * std::sin(kTwoPi * 220.0f * t) +
                0.15f * std::sin(kTwoPi * 330.0f * t);
    out[i] = (0.3f * out[i] + 0.5f * hum) * (0.85f + 0.15f * std::sin(kTwoPi * t));
  }
  return finished(out, -6.0f);
}

// A clunk as the button goes down, and a small bright blip to say it counted.
Mono floorButtonSound() {
  Mono out = silence(0.35f);
  place(out, sweep(0.3f, 190.0f, 90.0f, 0.03f, 0.06f), 0.0f, 1.0f);
  place(out, noiseBurst(0.05f, 1500.0f, 1.0f, 0.004f, 210), 0.0f, 0.6f);
  place(out, ping(880.0f, 0.07f, 0.25f), 0.05f, 0.3f);
  place(out, ping(1320.0f, 0.06f, 0.25f), 0.05f, 0.2f);
  return finishedShot(out, -4.0f, 0.05f);
}

// Rumble, a few heavy bumps and gravel as the rock comes loose.
Mono rockFallSound() {
  const float seconds = 2.2f;
  Mono out = whiteNoise(std::size_t(seconds * kRate), 220);
  Biquad low, low2;
  low.lowpass(260.0f, 0.7f, kRate);
  low2.lowpass(260.0f, 0.7f, kRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeAt(i);
    float env = std::min(1.0f, t / 0.08f) * std::exp(-t / 0.7f);
    out[i] = low2.step(low.step(out[i])) * env * 2.0f;
  }
  const float bumps[] = {0.0f, 0.33f, 0.58f, 0.8f, 1.1f};
  for (int i = 0; i < 5; ++i) {
    float level = std::pow(0.75f, float(i));
    place(out, sweep(0.5f, 95.0f - 5.0f * float(i), 50.0f, 0.04f, 0.1f), bumps[i], level);
    place(out, noiseBurst(0.15f, 500.0f, 0.8f, 0.03f, 221 + i), bumps[i], 0.7f * level);
  }
  Rng rng(230);
  for (int i = 0; i < 30; ++i)
    place(out, noiseBurst(0.04f, rng.range(900.0f, 2000.0f), 1.5f, 0.005f, 231 + i),
          1.2f * rng.uniform() * rng.uniform(), 0.15f);
  return finishedShot(out, -2.0f, 0.3f);
}

// Rolling on ordinary ground: a soft rumble with uneven bumps, pitched by the game with speed.
Mono rollLoop() {
  const float seconds = 1.2f;
  Mono out = loopNoise(seconds, 240, 350.0f, 900.0f, 1.0f, 0.25f);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] *= loopWobble(timeAt(i), seconds, {3, 5, 8}, 0.4f);
  Rng rng(241);
  for (int i = 0; i < 8; ++i)
    place(out, noiseBurst(0.03f, rng.range(700.0f, 1400.0f), 1.5f, 0.004f, 242 + i),
          rng.range(0.0f, seconds), 0.08f, true);
  return finished(out, -3.0f);
}

// Packed snow: many small crunches over a soft hiss.
Mono rollSnowLoop() {
  const float seconds = 1.2f;
  Mono out = loopNoise(seconds, 250, 500.0f, 2000.0f, 0.8f, 0.3f);
  scale(out, 0.3f);
  Rng rng(251);
  for (int i = 0; i < 48; ++i) {
    Mono grain =
        noiseBurst(0.05f, rng.range(1200.0f, 2600.0f), 1.2f, rng.range(0.008f, 0.02f), 252 + i);
    fadeEdges(grain, kRate, 0.004f, 0.01f);
    place(out, grain, rng.range(0.0f, seconds), rng.range(0.3f, 0.8f), true);
  }
  return finished(out, -3.0f);
}

// Rolling on metal: rumble through a few ringing plate resonances.
Mono rollMetalLoop() {
  const float seconds = 1.2f;
  Mono out = whiteNoise(std::size_t(seconds * kRate), 260);
  Biquad low, a, b, c;
  low.lowpass(180.0f, 0.7f, kRate);
  a.bandpass(520.0f, 14.0f, kRate);
  b.bandpass(1370.0f, 16.0f, kRate);
  c.bandpass(2410.0f, 18.0f, kRate);
  processPeriodic(out, [&](float x) {
    return 1.2f * low.step(x) + 0.9f * a.step(x) + 0.6f * b.step(x) + 0.35f * c.step(x);
  });
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] *= loopWobble(timeAt(i), seconds, {2, 5, 9}, 0.35f);
  return finished(out, -3.0f);
}

// A crate dragged along: stick-slip scraping that fades as it stops.
Mono crateSlideSound() {
  const float seconds = 1.4f;
  Mono out = whiteNoise(std::size_t(seconds * kRate), 270);
  Biquad a, b;
  a.bandpass(600.0f, 1.5f, kRate);
  b.bandpass(1400.0f, 3.0f, kRate);
  Rng rng(271);
  float slip = 0.0f, next = 0.0f, grip = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = timeAt(i);
    if (t >= next) {
      slip = t;
      next = t + rng.range(0.025f, 0.045f);
      grip = rng.range(0.5f, 1.0f);
    }
    float stutter = grip * std::exp(-(t - slip) / 0.012f);
    float x = out[i];
    out[i] = (a.step(x) + 0.5f * b.step(x)) * (0.4f + stutter);
  }
  fadeEdges(out, kRate, 0.04f, 0.5f);
  return finished(out, -4.0f);
}

// A heavy body tumbling: low rumble with a knock each time a face lands.
Mono bodyRollSound() {
  const float seconds = 1.4f;
  Mono out = whiteNoise(std::size_t(seconds * kRate), 280);
  Biquad low;
  low.lowpass(220.0f, 0.7f, kRate);
  for (float& v : out)
    v = low.step(v) * 1.5f;
  for (int k = 0; k < 12; ++k) {
    float at = float(k) / 9.0f;
    place(out, note(woodBlock, 57.0f, 0.0f, 0.8f, 281 + k), at, 0.5f * std::pow(0.9f, float(k)));
    place(out, sweep(0.15f, 110.0f, 70.0f, 0.02f, 0.04f), at, 0.6f);
  }
  fadeEdges(out, kRate, 0.02f, 0.5f);
  return finished(out, -4.0f);
}

// A soft wooden bonk for a prop the ball knocks.
Mono hitSound() {
  Mono out = silence(0.4f);
  place(out, sweep(0.4f, 260.0f, 200.0f, 0.02f, 0.08f), 0.0f, 1.0f);
  place(out, ping(650.0f, 0.02f, 0.1f), 0.0f, 0.35f);
  place(out, noiseBurst(0.05f, 500.0f, 0.8f, 0.008f, 290), 0.0f, 0.6f);
  return finishedShot(out, -4.0f, 0.1f);
}

// A few seconds of soft chimes in a pentatonic scale, for the glow-worms' bells.
Mono glowwormBellsSound() {
  Mono out = silence(3.5f);
  const float scaleNotes[] = {72, 74, 76, 79, 81, 84, 86, 88};
  Rng rng(300);
  for (int i = 0; i < 11; ++i) {
    float midi = scaleNotes[rng.below(8)];
    float at = 0.05f + 0.26f * float(i) + rng.range(0.0f, 0.05f);
    place(out, note(bell, midi, 0.1f, rng.range(0.5f, 0.9f), 301 + i), at, 1.0f);
  }
  reverbOnce(out, {0.84f, 0.4f, 0.35f}, kRate);
  return finishedShot(out, -4.0f, 0.8f);
}

// Wind gusting: band-passed noise whose pitch and level drift in whole cycles of the loop.
Mono windLoop() {
  const float seconds = 4.0f;
  Mono out = whiteNoise(std::size_t(seconds * kRate), 310);
  Biquad band;
  OnePole soft;
  soft.lowpass(1500.0f, kRate);
  std::size_t i = 0;
  const std::size_t n = out.size();
  processPeriodic(out, [&](float x) {
    float t = timeAt(i % n);
    if (i % 32 == 0) band.bandpass(450.0f + 250.0f * std::sin(kTwoPi * t / seconds), 1.3f, kRate);
    ++i;
    return soft.step(band.step(x)) * loopWobble(t, seconds, {1, 2, 3}, 0.5f);
  });
  return finished(out, -6.0f);
}

// Steady rain: a soft hiss of noise with drops pattering on it, placed round the seam so the loop
// joins up.
Mono rainLoop() {
  const float seconds = 4.0f;
  Mono out = loopNoise(seconds, 320, 5200.0f, 1800.0f, 0.8f, 0.6f);
  scale(out, 0.35f);
  Rng rng(321);
  for (int i = 0; i < 90; ++i) {
    const float at = rng.range(0.0f, seconds);
    const float hz = rng.range(2200.0f, 6500.0f);
    place(out, noiseBurst(0.03f, hz, 2.5f, rng.range(0.003f, 0.008f), 330 + i), at,
          rng.range(0.2f, 0.7f), true);
  }
  return finished(out, -8.0f);
}

}  // namespace soundgen
