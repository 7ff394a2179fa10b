/*
 * Supplies the signal processing under the songs and effects: seeded noise, oscillators,
 * envelopes, filters, reverb, echo and level tools. Filters and delay lines carry state from one
 * sample to the next, so each signal needs its own instance and its samples must pass in order.
 * For loops, processPeriodic first runs that state in, and the periodic reverb and ping-pong echo
 * are both built on it. Those two add their result to `out`, so whatever it already holds stays in
 * the mix.
 */
#include "dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace soundgen {

// The state advances by a fixed odd step, so it takes all 2^64 values before repeating; the shifts
// and multiplies only scramble the copy returned. Overflow wraps by design, and changing a
// constant changes every seeded sound.
std::uint64_t Rng::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps 24 bits, as many as a float holds exactly, so the result can't round up to 1.
float Rng::uniform() {
  return float(next() >> 40) / float(1 << 24);
}

float Rng::bipolar() {
  return 2.0f * uniform() - 1.0f;
}

float midiToHz(float midi) {
  return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

float dbToGain(float db) {
  return std::pow(10.0f, db / 20.0f);
}

// The floor turns silence into -180 dB instead of minus infinity.
float gainToDb(float gain) {
  return 20.0f * std::log10(std::max(gain, 1e-9f));
}

// Smooths the jump where the phase wraps, over one sample on each side. `step` is cycles per
// sample, hz / rate. At phase 0 this returns -1, so sawWave gives 0, the middle of its jump.
float polyBlep(float phase, float step) {
  if (phase < step) {
    float t = phase / step;
    return t + t - t * t - 1.0f;
  }
  if (phase > 1.0f - step) {
    float t = (phase - 1.0f) / step;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

float sawWave(float phase, float step) {
  return 2.0f * phase - 1.0f - polyBlep(phase, step);
}

// A square jumps up at phase 0 and down at 0.5, hence two corrections of opposite sign, the second
// on a phase shifted by half a cycle.
float squareWave(float phase, float step) {
  float value = phase < 0.5f ? 1.0f : -1.0f;
  float shifted = phase + 0.5f;
  if (shifted >= 1.0f) shifted -= 1.0f;
  return value + polyBlep(phase, step) - polyBlep(shifted, step);
}

float triangleWave(float phase) {
  return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
}

// Release starts from the level reached at `length`, so a note let go early doesn't jump. With the
// defaults and a length of 0.005 s it falls from 0.5, and halfway through the release stands at
// 0.125. An attack or decay of zero is skipped, but release is a divisor and must be above zero.
float adsrAt(const Adsr& env, float t, float length) {
  if (t < 0.0f) return 0.0f;
  auto held = [&](float time) {
    if (time < env.attack) return time / env.attack;
    float d = time - env.attack;
    if (d < env.decay) return 1.0f + (env.sustain - 1.0f) * (d / env.decay);
    return env.sustain;
  };
  if (t < length) return held(t);
  float r = (t - length) / env.release;
  if (r >= 1.0f) return 0.0f;
  float fall = 1.0f - r;
  return held(length) * fall * fall;
}

// Ramps are cut to the buffer's length, and where they overlap their gains multiply. The outermost
// samples become exactly 0.
void fadeEdges(Mono& x, int rate, float inSeconds, float outSeconds) {
  std::size_t in = std::min(x.size(), std::size_t(inSeconds * float(rate)));
  std::size_t out = std::min(x.size(), std::size_t(outSeconds * float(rate)));
  for (std::size_t i = 0; i < in; ++i)
    x[i] *= 0.5f - 0.5f * std::cos(kPi * float(i) / float(in));
  for (std::size_t i = 0; i < out; ++i)
    x[x.size() - 1 - i] *= 0.5f - 0.5f * std::cos(kPi * float(i) / float(out));
}

void Biquad::set(float b0, float b1, float b2, float a0, float a1, float a2) {
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

// The cap, 9922 Hz at a rate of 22050, keeps w below pi, where alpha would reach zero and take the
// filter's damping with it.
void Biquad::lowpass(float hz, float q, int rate) {
  float w = kTwoPi * std::min(hz, 0.45f * float(rate)) / float(rate);
  float alpha = std::sin(w) / (2.0f * q);
  float c = std::cos(w);
  set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highpass(float hz, float q, int rate) {
  float w = kTwoPi * std::min(hz, 0.45f * float(rate)) / float(rate);
  float alpha = std::sin(w) / (2.0f * q);
  float c = std::cos(w);
  set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandpass(float hz, float q, int rate) {
  float w = kTwoPi * std::min(hz, 0.45f * float(rate)) / float(rate);
  float alpha = std::sin(w) / (2.0f * q);
  float c = std::cos(w);
  set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::step(float x) {
  // Past inputs and outputs are stored apart from the coefficients, so a sweep can call lowpass or
  // bandpass mid-sound without resetting the filter.
  float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

void OnePole::lowpass(float hz, int rate) {
  a_ = 1.0f - std::exp(-kTwoPi * hz / float(rate));
}

// The first pass throws its output away and leaves x as it was. `step` therefore runs twice per
// sample, and one that counts frames must wrap its count, as windLoop does.
void processPeriodic(Mono& x, const std::function<float(float)>& step) {
  for (float v : x)
    step(v);
  for (float& v : x)
    v = step(v);
}

void processPeriodic(Stereo& x, const std::function<void(float&, float&)>& step) {
  for (std::size_t i = 0; i < x.frames(); ++i) {
    float l = x.left[i], r = x.right[i];
    step(l, r);
  }
  for (std::size_t i = 0; i < x.frames(); ++i)
    step(x.left[i], x.right[i]);
}

namespace {

// A delay line fed back through a smoother, so treble dies sooner than bass. Feedback must stay
// below 1 or the ringing grows, and the length must be at least 1.
class Comb {
 public:
  explicit Comb(int length) : buffer_(std::size_t(length), 0.0f) {}
  float step(float x, float feedback, float damp) {
    float out = buffer_[index_];
    filtered_ = out * (1.0f - damp) + filtered_ * damp;
    buffer_[index_] = x + filtered_ * feedback;
    if (++index_ == buffer_.size()) index_ = 0;
    return out;
  }

 private:
  Mono buffer_;
  std::size_t index_ = 0;
  float filtered_ = 0.0f;
};

// Turns a single 1 into -1 at once, then 1, 0.5, 0.25 and so on, one delay length apart.
class Allpass {
 public:
  explicit Allpass(int length) : buffer_(std::size_t(length), 0.0f) {}
  float step(float x) {
    float delayed = buffer_[index_];
    float out = delayed - x;
    buffer_[index_] = x + delayed * 0.5f;
    if (++index_ == buffer_.size()) index_ = 0;
    return out;
  }

 private:
  Mono buffer_;
  std::size_t index_ = 0;
};

// One channel of the room. Lengths are the classic tunings for 44.1 kHz, scaled to the rate;
// the right channel is offset so the two decorrelate into a wide image.
class Room {
 public:
  // At 22050 Hz the first comb is 558 samples long on the left and, with a spread of 23, 569 on
  // the right.
  Room(int rate, int spread) {
    const std::array<int, 6> combs = {1116, 1188, 1277, 1356, 1422, 1491};
    const std::array<int, 3> allpasses = {556, 441, 341};
    float k = float(rate) / 44100.0f;
    for (int c : combs)
      combs_.emplace_back(int(float(c + spread) * k));
    for (int a : allpasses)
      allpasses_.emplace_back(int(float(a + spread) * k));
  }
  float step(float x, const ReverbSettings& s) {
    float sum = 0.0f;
    // The combs run side by side on a quiet input because they build up: at a feedback of 0.8 a
    // steady signal grows fivefold in each.
    for (Comb& c : combs_)
      sum += c.step(x * 0.05f, s.size, s.damp);
    for (Allpass& a : allpasses_)
      sum = a.step(sum);
    return sum;
  }

 private:
  std::vector<Comb> combs_;
  std::vector<Allpass> allpasses_;
};

}  // namespace

void reverbPeriodic(const Stereo& in, Stereo& out, const ReverbSettings& settings, int rate) {
  Room left(rate, 0), right(rate, 23);
  // Working on a copy lets `in` and `out` be the same buffer.
  Stereo wet = in;
  processPeriodic(wet, [&](float& l, float& r) {
    float mid = 0.5f * (l + r);
    float a = left.step(mid + 0.5f * (l - r), settings);
    float b = right.step(mid - 0.5f * (l - r), settings);
    l = a;
    r = b;
  });
  for (std::size_t i = 0; i < out.frames(); ++i) {
    out.left[i] += wet.left[i] * settings.wet;
    out.right[i] += wet.right[i] * settings.wet;
  }
}

// The buffer doesn't grow, so the caller must leave silence at the end for the tail to ring in.
void reverbOnce(Mono& x, const ReverbSettings& settings, int rate) {
  Room room(rate, 0);
  for (float& v : x)
    v += room.step(v, settings) * settings.wet;
}

void pingPongPeriodic(const Stereo& in, Stereo& out, int delayFrames, float feedback, float toneHz,
                      int rate) {
  Mono lineLeft(std::size_t(delayFrames), 0.0f), lineRight(std::size_t(delayFrames), 0.0f);
  std::size_t index = 0;
  OnePole toneLeft, toneRight;
  toneLeft.lowpass(toneHz, rate);
  toneRight.lowpass(toneHz, rate);
  Stereo echoes = in;
  processPeriodic(echoes, [&](float& l, float& r) {
    // Reading before writing yields the sample from delayFrames ago. With feedback 0.5, a click of
    // 1 on both sides returns left at 1, right at 0.5, then left at 0.25, treble loss aside.
    float fromLeft = lineLeft[index], fromRight = lineRight[index];
    // Each echo crosses to the other side and loses some treble, like a tape echo.
    lineLeft[index] = toneLeft.step(0.5f * (l + r) + fromRight * feedback);
    lineRight[index] = toneRight.step(fromLeft * feedback);
    if (++index == lineLeft.size()) index = 0;
    l = fromLeft;
    r = fromRight;
  });
  for (std::size_t i = 0; i < out.frames(); ++i) {
    out.left[i] += echoes.left[i];
    out.right[i] += echoes.right[i];
  }
}

float peakOf(const Mono& x) {
  float peak = 0.0f;
  for (float v : x)
    peak = std::max(peak, std::fabs(v));
  return peak;
}

float rmsOf(const Mono& x) {
  double sum = 0.0;
  for (float v : x)
    sum += double(v) * v;
  return x.empty() ? 0.0f : float(std::sqrt(sum / double(x.size())));
}

float rmsOf(const Stereo& x) {
  float l = rmsOf(x.left), r = rmsOf(x.right);
  return std::sqrt(0.5f * (l * l + r * r));
}

void scale(Mono& x, float gain) {
  for (float& v : x)
    v *= gain;
}

void scale(Stereo& x, float gain) {
  scale(x.left, gain);
  scale(x.right, gain);
}

void removeDc(Mono& x) {
  double sum = 0.0;
  for (float v : x)
    sum += v;
  float mean = x.empty() ? 0.0f : float(sum / double(x.size()));
  for (float& v : x)
    v -= mean;
}

// The curve leaves the knee with slope 1, so there is no corner to hear. With knee 0.5 and ceiling
// 1, an input of 1 gives about 0.88. The ceiling must lie above the knee.
float softClip(float x, float knee, float ceiling) {
  float a = std::fabs(x);
  if (a <= knee) return x;
  float room = ceiling - knee;
  float y = knee + room * std::tanh((a - knee) / room);
  return x < 0.0f ? -y : y;
}

}  // namespace soundgen
