#pragma once
// A sound clip: 16-bit samples with their rate. Clips do not change once made and are shared by
// pointer; a source that plays a clip keeps it alive.

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  // A clip of decoded samples (interleaved, a whole number of frames).
  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
  // An Ogg Vorbis clip of a known length, decoded when its samples are first wanted: a game
  // that never plays a sound (a silent one, a headless run) never decodes its music. With a
  // `file`, `ogg` is empty: the stream is read from the file again then, rather than kept.
  AudioClip(std::string name, int sampleRate, int channels, std::int64_t frames,
            std::vector<std::uint8_t> ogg, std::string file = {});
  // A WAV clip whose checked PCM data (8 or 16 bits a sample) lies at `offset` in `wav` (or in
  // `file`, as above), converted when its samples are first wanted, as an Ogg clip is decoded.
  AudioClip(std::string name, int sampleRate, int channels, int bits, std::vector<std::uint8_t> wav,
            std::size_t offset, std::size_t bytes, std::string file = {});
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  std::string name;  // file path as given, or a made-up name for generated clips
  int sampleRate = 0;
  int channels = 0;  // 1 = mono, 2 = stereo

  // Length in sample frames (one frame = one sample per channel).
  std::int64_t frames() const { return frames_; }
  double seconds() const { return sampleRate > 0 ? double(frames_) / sampleRate : 0.0; }
  // Interleaved, frames() * channels values; a clip read from a file decodes them on the first
  // call.
  const std::vector<std::int16_t>& samples() const;
  // A clip read from a file drops its decoded samples (a device that has copied them needs them
  // no more; they are decoded again if asked for); a clip made of samples keeps them.
  void releaseSamples() const;

 private:
  std::int64_t frames_ = 0;
  std::vector<std::uint8_t> encoded_;  // the bytes the samples come from, if held
  std::string file_;                   // or the file they are read from when wanted
  bool encoded() const { return !encoded_.empty() || !file_.empty(); }
  int wavBits_ = 0;  // 0: encoded_ is an Ogg stream
  std::size_t wavOffset_ = 0, wavBytes_ = 0;
  mutable std::mutex mutex_;
  mutable std::vector<std::int16_t> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

// Loads a WAV (8/16-bit PCM, mono or stereo) or Ogg Vorbis file, chosen by the file's first bytes.
// On failure returns null and sets *error to a sentence naming the file.
ClipPtr loadClipFile(const std::string& path, std::string* error);

// Reads a WAV or Ogg Vorbis file held in memory; `name` is used in error messages. The headers
// are checked here; an Ogg stream's audio is decoded when it is first wanted.
ClipPtr decodeClip(std::span<const std::uint8_t> bytes, const std::string& name,
                   std::string* error);
ClipPtr decodeWav(std::span<const std::uint8_t> bytes, const std::string& name, std::string* error);
ClipPtr decodeOgg(std::span<const std::uint8_t> bytes, const std::string& name, std::string* error);

// A clip from samples made in memory (tools and tests). Throws std::invalid_argument when the rate
// is outside 1000..384000, the channel count is not 1 or 2, or the samples are not whole frames.
ClipPtr makeClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

}  // namespace eng
