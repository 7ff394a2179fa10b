#pragma once
// Sounds made in memory for the audio tests, and measurements of rendered output.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng::test {

// A 440 Hz sine at `amplitude` of full scale; stereo clips carry it in the left channel only.
inline ClipPtr sineClip(int rate, double seconds, int channels = 1, double amplitude = 0.5) {
  auto frames = std::size_t(rate * seconds);
  std::vector<std::int16_t> samples;
  for (std::size_t i = 0; i < frames; ++i) {
    double phase = 2 * std::numbers::pi * 440.0 * double(i) / rate;
    samples.push_back(std::int16_t(std::lround(32767 * amplitude * std::sin(phase))));
    if (channels == 2) samples.push_back(0);
  }
  return makeClip("sine", rate, channels, std::move(samples));
}

// Full scale on the first frame, silence after it.
inline ClipPtr clickClip(int rate, int frames = 256) {
  std::vector<std::int16_t> samples(std::size_t(frames), 0);
  samples[0] = 32767;
  return makeClip("click", rate, 1, std::move(samples));
}

// Root mean square of one channel (0 left, 1 right) of interleaved stereo.
inline double rms(std::span<const float> stereo, int channel) {
  double sum = 0;
  std::size_t frames = stereo.size() / 2;
  for (std::size_t i = 0; i < frames; ++i)
    sum += double(stereo[2 * i + channel]) * stereo[2 * i + channel];
  return frames ? std::sqrt(sum / double(frames)) : 0.0;
}

// First frame in which either channel is not zero, or -1.
inline long firstSoundingFrame(std::span<const float> stereo) {
  for (std::size_t i = 0; i < stereo.size(); ++i)
    if (stereo[i] != 0.0f) return long(i / 2);
  return -1;
}

}  // namespace eng::test
