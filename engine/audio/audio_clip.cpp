/*
 * Turns WAV and Ogg Vorbis bytes into shared clips, checking headers at once and putting off the
 * costly sample work where it can. The first four bytes choose the format; the WAV path walks
 * chunks and the Ogg path asks stb_vorbis for the stream's properties. A clip then holds finished
 * samples, a copy of its encoded bytes, or just a file name to read again. AudioClip::samples
 * fills the sample buffer on demand under a mutex, and releaseSamples empties it again when it can
 * be rebuilt. Loading failures come back as null with a sentence, while makeClip throws.
 */
#include "engine/audio/audio_clip.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace eng {
namespace {

// Larger files are refused before reading: no sound of this game comes near it, and it keeps a
// corrupt or hostile size field from asking for gigabytes.
constexpr std::int64_t kMaxFileBytes = 256ll << 20;
// Both decoders and makeClip hold rates to this range, ends included.
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// The constant false lets a bool check report and leave in one return statement; functions that
// return a clip call this and then return null themselves.
bool fail(std::string* error, const std::string& name, const std::string& what) {
  if (error) *error = "Sound file '" + name + "' " + what + ".";
  return false;
}

// Low byte first, whatever the machine's own order: the bytes 0x44 0xAC give 0xAC44, which is
// 44100.
std::uint16_t u16(const std::uint8_t* p) {
  return std::uint16_t(p[0] | (p[1] << 8));
}

std::uint32_t u32(const std::uint8_t* p) {
  // Each byte is widened before its shift, since a top byte of 128 or more shifted by 24 as an int
  // would run into the sign bit.
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}

// False when fewer than four bytes remain at the offset, so callers need no length check before
// asking for a tag.
bool hasTag(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
  return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

std::string tagText(const std::uint8_t* p) {
  std::string s(reinterpret_cast<const char*>(p), 4);
  // The tag goes into error messages, so unprintable bytes from a damaged file become question
  // marks. The space in "fmt " is kept, which walkChunks relies on when it compares.
  for (char& c : s)
    if (c < 32 || c > 126) c = '?';
  return s;
}

struct WavFormat {
  int channels = 0;
  int rate = 0;
  int bits = 0;
};

// Fields are written to the format as they are read, so its contents count only when this returns
// true.
bool parseFmt(std::span<const std::uint8_t> body, const std::string& name, WavFormat* format,
              std::string* error) {
  if (body.size() < 16)
    return fail(error, name,
                "has a fmt chunk of " + std::to_string(body.size()) +
                    " bytes, too small for a WAV format (16 bytes)");
  const std::uint8_t* p = body.data();
  std::uint16_t tag = u16(p);
  // The extensible form keeps the real encoding in the first two bytes of its sub-format, at
  // offset 24, hence the need for 26 bytes. A shorter body keeps the extensible tag and is refused
  // just below.
  if (tag == kFormatExtensible && body.size() >= 26) tag = u16(p + 24);  // sub-format GUID
  if (tag != kFormatPcm)
    return fail(error, name,
                "uses WAV encoding " + std::to_string(tag) + "; only plain PCM (1) is supported");
  format->channels = u16(p + 2);
  std::uint32_t rate = u32(p + 4);
  std::uint16_t blockAlign = u16(p + 12);
  format->bits = u16(p + 14);
  if (format->channels != 1 && format->channels != 2)
    return fail(error, name,
                "has " + std::to_string(format->channels) +
                    " channels; only mono and stereo are supported");
  if (format->bits != 8 && format->bits != 16)
    return fail(error, name,
                "uses " + std::to_string(format->bits) +
                    "-bit samples; only 8- and 16-bit PCM are supported");
  // The rate is compared unsigned and narrowed to int once it is known to fit.
  if (rate < std::uint32_t(kMinRate) || rate > std::uint32_t(kMaxRate))
    return fail(error, name, "has an impossible sample rate of " + std::to_string(rate) + " Hz");
  format->rate = int(rate);
  // Stereo 16-bit gives 2 * 16 / 8 = 4 bytes a frame. Later steps compute the frame size from
  // channels and bits, so a header that disagrees is refused here.
  int frameBytes = format->channels * format->bits / 8;
  if (blockAlign != frameBytes)
    return fail(error, name,
                "gives a block size of " + std::to_string(blockAlign) + " bytes where " +
                    std::to_string(frameBytes) + " was expected");
  return true;
}

std::vector<std::int16_t> convertSamples(std::span<const std::uint8_t> data, int bits) {
  // 8-bit WAV samples are unsigned with silence at 128. Shifting and scaling maps 0 to -32768, 128
  // to 0 and 255 to 32512.
  if (bits == 8) {
    std::vector<std::int16_t> out(data.size());
    for (std::size_t i = 0; i < data.size(); ++i)
      out[i] = std::int16_t((int(data[i]) - 128) * 256);
    return out;
  }
  std::vector<std::int16_t> out(data.size() / 2);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out.data(), data.data(), out.size() * 2);  // WAV samples are little-endian
  } else {
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] = std::int16_t(u16(data.data() + 2 * i));
  }
  return out;
}

// Walks the RIFF chunks, checking every size against the bytes that are really there.
struct WavChunks {
  std::optional<WavFormat> format;
  std::span<const std::uint8_t> data;
  bool haveData = false;
};

// Fills the chunks from a buffer whose RIFF/WAVE header has already been checked. The data span
// points into the caller's bytes, so it lasts no longer than they do.
bool walkChunks(std::span<const std::uint8_t> bytes, const std::string& name, WavChunks* chunks,
                std::string* error) {
  // Chunks start after the RIFF tag, the overall size and the WAVE tag, four bytes apiece. The
  // overall size is not consulted.
  std::size_t at = 12;
  // Needing a full 8-byte chunk header here also keeps the subtraction for the bytes left from
  // wrapping below zero. The walk ends at the first data chunk, so whatever follows it is ignored.
  while (at + 8 <= bytes.size() && !chunks->haveData) {
    const std::uint8_t* head = bytes.data() + at;
    std::string tag = tagText(head);
    std::uint64_t size = u32(head + 4);
    std::size_t left = bytes.size() - at - 8;
    if (size > left) {
      return fail(error, name,
                  "is truncated or corrupt: its '" + tag + "' chunk claims " +
                      std::to_string(size) + " bytes but only " + std::to_string(left) + " follow");
    }
    std::span<const std::uint8_t> body = bytes.subspan(at + 8, std::size_t(size));
    // The first fmt chunk counts and later ones are passed over, as are chunks with other tags.
    if (tag == "fmt " && !chunks->format) {
      WavFormat format;
      if (!parseFmt(body, name, &format, error)) return false;
      chunks->format = format;
    } else if (tag == "data") {
      if (!chunks->format) return fail(error, name, "has its data chunk before its fmt chunk");
      chunks->data = body;
      chunks->haveData = true;
    }
    // A chunk of 5 bytes advances by 8 + 5 + 1 = 14. If the pad byte is absent at the end of the
    // file, the position lands past the end and the loop stops.
    at += 8 + std::size_t(size) + (size & 1);  // chunks are padded to an even length
  }
  if (!chunks->format) return fail(error, name, "has no fmt chunk");
  if (!chunks->haveData) return fail(error, name, "has no data chunk");
  return true;
}

struct OggHeader {
  int channels = 0;
  int rate = 0;
  std::int64_t frames = 0;  // 0: the stream does not say
};

// Opens the stream just long enough to read its properties, then closes it; no samples are kept.
// The size is cast to int, so the caller must first refuse anything larger.
std::optional<OggHeader> readOggHeader(std::span<const std::uint8_t> bytes) {
  int status = 0;
  stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &status, nullptr);
  if (!v) return std::nullopt;
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  const unsigned length = stb_vorbis_stream_length_in_samples(v);
  stb_vorbis_close(v);
  OggHeader h{info.channels, int(info.sample_rate), 0};
  // The all-ones value marks an unknown length. That, like a reported length of 0, leaves frames
  // at 0, and oggClip then decodes at once to find out.
  if (length != 0xFFFFFFFFu) h.frames = length;
  return h;
}

// The whole stream as 16-bit samples, empty when it does not decode.
std::vector<std::int16_t> decodeVorbis(std::span<const std::uint8_t> bytes, int channels) {
  int decodedChannels = 0;
  int rate = 0;
  short* output = nullptr;
  int frames =
      stb_vorbis_decode_memory(bytes.data(), int(bytes.size()), &decodedChannels, &rate, &output);
  // The decoder allocates the output with malloc. Taking ownership before the checks frees it on
  // every way out, including a failed allocation of the result.
  std::unique_ptr<short, decltype(&std::free)> owned(output, &std::free);
  // The channel count must match the one from the header, because the clip's frame count and
  // layout are built on it.
  if (frames <= 0 || !output || decodedChannels != channels) return {};
  // Frames are counted per channel, so 1000 stereo frames copy 2000 values.
  return std::vector<std::int16_t>(output, output + std::size_t(frames) * std::size_t(channels));
}

}  // namespace

namespace {

// Checked now, and converted when the samples are wanted, from the file again if `bytes` are the
// whole of file `name` (`fromFile`); else converted now.
ClipPtr wavClip(std::span<const std::uint8_t> bytes, const std::string& name, std::string* error,
                bool fromFile) {
  // Twelve bytes hold the two tags checked next and the size between them.
  if (bytes.size() < 12) {
    fail(error, name, "is too short to be a WAV file (" + std::to_string(bytes.size()) + " bytes)");
    return nullptr;
  }
  if (!hasTag(bytes, 0, "RIFF") || !hasTag(bytes, 8, "WAVE")) {
    fail(error, name, "is not a WAV file (no RIFF/WAVE header)");
    return nullptr;
  }
  WavChunks chunks;
  if (!walkChunks(bytes, name, &chunks, error)) return nullptr;
  const WavFormat& format = *chunks.format;
  std::size_t frameBytes = std::size_t(format.channels * format.bits / 8);
  if (chunks.data.empty()) {
    fail(error, name, "holds no samples");
    return nullptr;
  }
  // A partial frame would leave the channels out of step at the end. With 4-byte frames, 1002
  // bytes are refused and 1000 make 250 frames.
  if (chunks.data.size() % frameBytes != 0) {
    fail(error, name,
         "has a data chunk of " + std::to_string(chunks.data.size()) +
             " bytes, not a whole number of " + std::to_string(frameBytes) + "-byte frames");
    return nullptr;
  }
  if (fromFile) {
    // The data span lies inside the file's bytes, so the pointer difference is its file offset.
    // With a 16-byte fmt chunk directly followed by data, that is 12 + 8 + 16 + 8 = 44.
    const auto offset = static_cast<std::size_t>(chunks.data.data() - bytes.data());
    return std::make_shared<AudioClip>(name, format.rate, format.channels, format.bits,
                                       std::vector<std::uint8_t>(), offset, chunks.data.size(),
                                       name);
  }
  return std::make_shared<AudioClip>(name, format.rate, format.channels,
                                     convertSamples(chunks.data, format.bits));
}

}  // namespace

ClipPtr decodeWav(std::span<const std::uint8_t> bytes, const std::string& name,
                  std::string* error) {
  return wavClip(bytes, name, error, false);
}

namespace {

// The clip keeps the stream it decodes later: a copy of `bytes`, or only the name of the file
// when `bytes` are the whole of file `name` (`fromFile`).
ClipPtr oggClip(std::span<const std::uint8_t> bytes, const std::string& name, std::string* error,
                bool fromFile) {
  if (!hasTag(bytes, 0, "OggS")) {
    fail(error, name, "is not an Ogg file (no OggS header)");
    return nullptr;
  }
  // stb_vorbis takes the length as an int, so this has to come before the header is read.
  if (bytes.size() > std::size_t(std::numeric_limits<int>::max())) {
    fail(error, name, "is too large to decode");
    return nullptr;
  }
  std::optional<OggHeader> header = readOggHeader(bytes);
  if (!header) {
    fail(error, name, "is not a valid Ogg Vorbis stream");
    return nullptr;
  }
  if (header->channels != 1 && header->channels != 2) {
    fail(error, name,
         "has " + std::to_string(header->channels) +
             " channels; only mono and stereo are supported");
    return nullptr;
  }
  if (header->rate < kMinRate || header->rate > kMaxRate) {
    fail(error, name, "has an impossible sample rate of " + std::to_string(header->rate) + " Hz");
    return nullptr;
  }
  // The length comes from the last page; a stream that does not give it is decoded now.
  if (header->frames > 0) {
    if (fromFile) {
      return std::make_shared<AudioClip>(name, header->rate, header->channels, header->frames,
                                         std::vector<std::uint8_t>(), name);
    }
    // The caller's bytes may be gone by the time the samples are wanted, so the clip takes its own
    // copy.
    return std::make_shared<AudioClip>(name, header->rate, header->channels, header->frames,
                                       std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  }
  // Here the decoded samples themselves supply the length, and the clip keeps them for good, as it
  // has no encoded form to rebuild them from.
  std::vector<std::int16_t> samples = decodeVorbis(bytes, header->channels);
  if (samples.empty()) {
    fail(error, name, "holds no samples");
    return nullptr;
  }
  return std::make_shared<AudioClip>(name, header->rate, header->channels, std::move(samples));
}

}  // namespace

ClipPtr decodeOgg(std::span<const std::uint8_t> bytes, const std::string& name,
                  std::string* error) {
  return oggClip(bytes, name, error, false);
}

ClipPtr decodeClip(std::span<const std::uint8_t> bytes, const std::string& name,
                   std::string* error) {
  if (hasTag(bytes, 0, "RIFF")) return decodeWav(bytes, name, error);
  if (hasTag(bytes, 0, "OggS")) return decodeOgg(bytes, name, error);
  fail(error, name, "is neither a WAV nor an Ogg Vorbis file");
  return nullptr;
}

namespace {

// The whole file, or nothing with *why set to the reason.
std::vector<std::uint8_t> readFile(const std::string& path, std::string* why) {
  // Opening at the end makes the stream position the file's size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    *why = "could not be opened";
    return {};
  }
  // A folder opens, and its size reads as the largest there is.
  std::error_code ec;
  const std::int64_t size =
      std::filesystem::is_regular_file(path, ec) ? std::int64_t(in.tellg()) : -1;
  if (size < 0) {
    *why = "could not be read";
    return {};
  }
  if (size > kMaxFileBytes) {
    *why = "is " + std::to_string(size) + " bytes, more than the " +
           std::to_string(kMaxFileBytes >> 20) + " MiB a sound may take";
    return {};
  }
  // A file of zero bytes succeeds with an empty vector and no reason set. Callers must therefore
  // judge failure by the reason, as loadClipFile does, and not by emptiness.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    *why = "could not be read";
    return {};
  }
  return bytes;
}

// Drops the reason for a failed read: samples() has nowhere to report it and fills with silence.
std::vector<std::uint8_t> readWhole(const std::string& path) {
  std::string why;
  return readFile(path, &why);
}

}  // namespace

ClipPtr loadClipFile(const std::string& path, std::string* error) {
  std::string why;
  const std::vector<std::uint8_t> bytes = readFile(path, &why);
  if (!why.empty()) {
    fail(error, path, why);
    return nullptr;
  }
  // A clip read from a file keeps only its headers' findings: the file is read again when the
  // samples are wanted, which a silent game never does.
  if (hasTag(bytes, 0, "RIFF")) return wavClip(bytes, path, error, true);
  if (hasTag(bytes, 0, "OggS")) return oggClip(bytes, path, error, true);
  // Neither tag matched, so this call ends in decodeClip's error about an unknown format.
  return decodeClip(bytes, path, error);
}

ClipPtr makeClip(std::string name, int sampleRate, int channels,
                 std::vector<std::int16_t> samples) {
  if (sampleRate < kMinRate || sampleRate > kMaxRate)
    throw std::invalid_argument("makeClip: sample rate " + std::to_string(sampleRate) +
                                " is outside 1000..384000");
  if (channels != 1 && channels != 2)
    throw std::invalid_argument("makeClip: " + std::to_string(channels) + " channels; only 1 or 2");
  // Five values in stereo, for example, would leave half a frame.
  if (samples.size() % std::size_t(channels) != 0)
    throw std::invalid_argument("makeClip: samples are not whole frames");
  return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

// The frame count is taken from the samples before they are moved away, which holds because
// frames_ is declared before samples_ in the class.
AudioClip::AudioClip(std::string clipName, int rate, int channelCount,
                     std::vector<std::int16_t> pcm)
    : name(std::move(clipName)),
      sampleRate(rate),
      channels(channelCount),
      frames_(channelCount > 0 ? std::int64_t(pcm.size()) / channelCount : 0),
      samples_(std::move(pcm)) {}

// Leaves wavBits_ at 0, which is how samples() knows to use the Vorbis decoder.
AudioClip::AudioClip(std::string clipName, int rate, int channelCount, std::int64_t frameCount,
                     std::vector<std::uint8_t> ogg, std::string file)
    : name(std::move(clipName)),
      sampleRate(rate),
      channels(channelCount),
      frames_(frameCount),
      encoded_(std::move(ogg)),
      file_(std::move(file)) {}

// Channels and bits must give at least one whole byte a frame, since their product divides the
// data size: 1000 bytes of stereo 16-bit make 250 frames.
AudioClip::AudioClip(std::string clipName, int rate, int channelCount, int bits,
                     std::vector<std::uint8_t> wav, std::size_t offset, std::size_t bytes,
                     std::string file)
    : name(std::move(clipName)),
      sampleRate(rate),
      channels(channelCount),
      frames_(std::int64_t(bytes / std::size_t(channelCount * bits / 8))),
      encoded_(std::move(wav)),
      file_(std::move(file)),
      wavBits_(bits),
      wavOffset_(offset),
      wavBytes_(bytes) {}

// An empty buffer means not decoded yet, and the lock keeps two threads from decoding at once. The
// reference outlives the lock, so a caller must be done with it before anyone calls
// releaseSamples.
const std::vector<std::int16_t>& AudioClip::samples() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (samples_.empty() && encoded()) {
    std::vector<std::uint8_t> read;
    if (!file_.empty()) read = readWhole(file_);
    const std::span<const std::uint8_t> bytes = file_.empty() ? encoded_ : read;
    if (wavBits_ == 0) {
      samples_ = decodeVorbis(bytes, channels);
    } else if (wavOffset_ + wavBytes_ <= bytes.size()) {
      samples_ = convertSamples(bytes.subspan(wavOffset_, wavBytes_), wavBits_);
    }
    // A stream damaged after its headers decodes short, and a file changed or gone since it was
    // opened gives nothing: the rest is silence, so the clip keeps the length it was opened with.
    samples_.resize(std::size_t(frames_) * std::size_t(channels), 0);
  }
  return samples_;
}

void AudioClip::releaseSamples() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
  // Samples without an encoded source stay, as they could not be made again.
  if (encoded()) std::vector<std::int16_t>().swap(samples_);
}

}  // namespace eng
