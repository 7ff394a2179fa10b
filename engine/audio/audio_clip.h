#pragma once
// A sound clip: 16-bit samples kept in memory with their rate. Clips are immutable once made and
// are shared by pointer; a source that plays a clip keeps it alive.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
  std::string name;  // file path as given, or a made-up name for generated clips
  int sampleRate = 0;
  int channels = 0;                   // 1 = mono, 2 = stereo
  std::vector<std::int16_t> samples;  // interleaved, frames() * channels values

  // Length in sample frames (one frame = one sample per channel).
  std::int64_t frames() const { return channels > 0 ? std::int64_t(samples.size()) / channels : 0; }
  double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

// Loads a WAV (8/16-bit PCM, mono or stereo) or Ogg Vorbis file, chosen by the file's first bytes.
// On failure returns null and sets *error to a sentence naming the file.
ClipPtr loadClipFile(const std::string& path, std::string* error);

// Decodes a whole WAV or Ogg Vorbis file held in memory; `name` is used in error messages.
ClipPtr decodeClip(std::span<const std::uint8_t> bytes, const std::string& name,
                   std::string* error);
ClipPtr decodeWav(std::span<const std::uint8_t> bytes, const std::string& name, std::string* error);
ClipPtr decodeOgg(std::span<const std::uint8_t> bytes, const std::string& name, std::string* error);

// A clip from samples made in memory (tools and tests). Throws std::invalid_argument when the rate
// is outside 1000..384000, the channel count is not 1 or 2, or the samples are not whole frames.
ClipPtr makeClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

}  // namespace eng
