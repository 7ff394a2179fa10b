// Building blocks for the sound generator: random numbers, oscillators, envelopes, filters and
// effects. Everything is plain float arithmetic with our own random generator, so a run on the same
// compiler gives the same bytes every time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace soundgen {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 6.28318530717959f;

using Mono = std::vector<float>;

struct Stereo {
  Mono left;
  Mono right;
  explicit Stereo(std::size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
  std::size_t frames() const { return left.size(); }
};

// splitmix64: tiny, fast and fully specified, unlike the standard distributions.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  float uniform();  // [0, 1)
  float bipolar();  // [-1, 1)
  float range(float low, float high) { return low + (high - low) * uniform(); }
  int below(int n) { return int(next() % std::uint64_t(n)); }

 private:
  std::uint64_t state_;
};

float midiToHz(float midi);
float dbToGain(float db);
float gainToDb(float gain);

// Band-limited sawtooth and square by PolyBLEP; phase in cycles [0, 1).
float polyBlep(float phase, float step);
float sawWave(float phase, float step);
float squareWave(float phase, float step);
float triangleWave(float phase);

// Attack, decay to sustain, hold until `length`, then release. Times in seconds.
struct Adsr {
  float attack = 0.01f;
  float decay = 0.1f;
  float sustain = 0.8f;
  float release = 0.2f;
};
float adsrAt(const Adsr& env, float t, float length);
// Short raised-cosine ramps at both ends, so a sound starts and stops without a click.
void fadeEdges(Mono& x, int rate, float inSeconds, float outSeconds);

// RBJ biquad; coefficients can be changed between samples for sweeps.
class Biquad {
 public:
  void lowpass(float hz, float q, int rate);
  void highpass(float hz, float q, int rate);
  void bandpass(float hz, float q, int rate);
  float step(float x);

 private:
  void set(float b0, float b1, float b2, float a0, float a1, float a2);
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class OnePole {
 public:
  void lowpass(float hz, int rate);
  float step(float x) { return z_ += a_ * (x - z_); }

 private:
  float a_ = 1, z_ = 0;
};

// Runs a stateful per-sample process over a loop twice and keeps the second pass, so that filter
// and echo state at the end of the loop flows into its start: the result repeats without a seam.
void processPeriodic(Mono& x, const std::function<float(float)>& step);
void processPeriodic(Stereo& x, const std::function<void(float&, float&)>& step);

// Small stereo room (parallel combs into series allpasses per channel).
struct ReverbSettings {
  float size = 0.8f;  // comb feedback, 0.7 .. 0.9
  float damp = 0.4f;  // high-frequency loss inside the combs
  float wet = 0.3f;   // level of the reverberant signal
};
void reverbPeriodic(const Stereo& in, Stereo& out, const ReverbSettings& settings, int rate);
void reverbOnce(Mono& x, const ReverbSettings& settings, int rate);  // for one-shot effects

// Echo whose repeats alternate between the channels; output is the echoes only.
void pingPongPeriodic(const Stereo& in, Stereo& out, int delayFrames, float feedback, float toneHz,
                      int rate);

float peakOf(const Mono& x);
float rmsOf(const Mono& x);
float rmsOf(const Stereo& x);
void scale(Mono& x, float gain);
void scale(Stereo& x, float gain);
void removeDc(Mono& x);
// Gentle saturation above `knee`, never reaching `ceiling`; memoryless, so loops stay seamless.
float softClip(float x, float knee, float ceiling);

}  // namespace soundgen
