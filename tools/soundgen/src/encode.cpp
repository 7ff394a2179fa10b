/*
 * Converts Sound values to and from file bytes, with one float vector per channel in memory and
 * interleaved samples on the way in and out. Both writers build the complete file in a byte vector
 * before saveBytes opens the target, so refused encoder settings leave an existing file untouched.
 * Reading loads the whole file and picks a parser from its first four bytes. Failures return false
 * with a message in `error`, which must therefore point to a string.
 */
#include "encode.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace soundgen {

namespace {

// Low byte first, as RIFF requires, whatever the byte order of the host. Bits above the sixteenth
// are dropped.
void putU16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(std::uint8_t(v & 0xFF));
  out.push_back(std::uint8_t((v >> 8) & 0xFF));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  putU16(out, v & 0xFFFF);
  putU16(out, v >> 16);
}

// Copies exactly four characters and no terminator, so shorter tags are not allowed.
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

bool saveBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
               std::string* error) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // A failed open leaves the stream in a failed state in which write() does nothing, so this one
  // test covers opening as well.
  if (file) return true;
  *error = "could not write " + path;
  return false;
}

// The caller must make sure that four bytes exist at `at`. Widening each byte before shifting
// keeps a high top byte out of the sign bit of an int.
std::uint32_t u32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}

unsigned u16At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return unsigned(b[at]) | unsigned(b[at + 1]) << 8;
}

// Only the layout writeWav produces (and other plain 16-bit PCM files) needs reading here.
bool parseWav(const std::vector<std::uint8_t>& bytes, Sound* sound, std::string* error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    *error = "not a WAV file";
    return false;
  }
  // Both stay zero until a fmt chunk has been read, so a data chunk that comes first is rejected
  // below.
  unsigned channels = 0, bits = 0;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::uint32_t size = u32At(bytes, at + 4);
    std::size_t body = at + 8;
    // A chunk that claims more bytes than the file holds ends the walk, which keeps the reads
    // below inside the buffer.
    if (body + size > bytes.size()) break;
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
      channels = u16At(bytes, body + 2);
      sound->rate = int(u32At(bytes, body + 4));
      bits = u16At(bytes, body + 14);
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      if (bits != 16 || channels < 1 || channels > 2) break;
      // Rounds down, so a partial last frame is ignored: 10 bytes of stereo give 2 frames and
      // leave 2 bytes unread.
      std::size_t frames = size / (2 * channels);
      sound->channels.assign(channels, Mono(frames));
      for (std::size_t i = 0; i < frames; ++i)
        for (unsigned c = 0; c < channels; ++c) {
          auto v = std::int16_t(u16At(bytes, body + 2 * (i * channels + c)));
          sound->channels[c][i] = float(v) / 32768.0f;
        }
      return true;
    }
    // Odd chunks are followed by a pad byte that `size` does not count. A 5-byte chunk at 12 has
    // its body at 20, and the next chunk starts at 26.
    at = body + size + (size & 1);
  }
  *error = "WAV file without 16-bit PCM data";
  return false;
}

bool parseOgg(const std::vector<std::uint8_t>& bytes, Sound* sound, std::string* error) {
  int channels = 0, rate = 0;
  short* samples = nullptr;
  int frames =
      stb_vorbis_decode_memory(bytes.data(), int(bytes.size()), &channels, &rate, &samples);
  if (frames < 0 || !samples) {
    *error = "not a valid Ogg Vorbis stream";
    return false;
  }
  // The decoder allocates the samples with malloc, so they need free() rather than delete. Taking
  // ownership here also covers an exception from the allocation below.
  std::unique_ptr<short, decltype(&std::free)> owner(samples, &std::free);
  sound->rate = rate;
  sound->channels.assign(std::size_t(channels), Mono(std::size_t(frames)));
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      sound->channels[std::size_t(c)][std::size_t(i)] = float(samples[i * channels + c]) / 32768.0f;
  return true;
}

// Encodes one Sound and is then used up, because encode() ends the stream and moves the bytes out.
// Check ok() first: after a refused setup the analysis, block and stream states are not
// initialised.
class OggWriter {
 public:
  OggWriter(const Sound& sound, float quality) {
    vorbis_info_init(&info_);
    ok_ =
        vorbis_encode_init_vbr(&info_, long(sound.channels.size()), long(sound.rate), quality) == 0;
    vorbis_comment_init(&comment_);
    if (!ok_) return;
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, 0x51554C4C);  // fixed serial: reproducible files
  }
  ~OggWriter() {
    // Mirrors the constructor: these three exist only after a successful setup. The info goes last
    // because the analysis state refers to it.
    if (ok_) {
      ogg_stream_clear(&stream_);
      vorbis_block_clear(&block_);
      vorbis_dsp_clear(&dsp_);
    }
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  bool ok() const { return ok_; }

  std::vector<std::uint8_t> encode(const Sound& sound) {
    writeHeaders();
    const std::size_t chunk = 4096;
    // Feeding in pieces keeps the encoder's input buffer small. 10000 frames go in as 4096, 4096
    // and 1808.
    for (std::size_t at = 0; at < sound.frames(); at += chunk) {
      std::size_t n = std::min(chunk, sound.frames() - at);
      float** buffer = vorbis_analysis_buffer(&dsp_, int(n));
      for (std::size_t c = 0; c < sound.channels.size(); ++c)
        std::copy_n(sound.channels[c].begin() + std::ptrdiff_t(at), n, buffer[c]);
      vorbis_analysis_wrote(&dsp_, int(n));
      drain(false);
    }
    // Writing zero samples marks the end of the stream, so the encoder releases what it still
    // holds and flags the last packet.
    vorbis_analysis_wrote(&dsp_, 0);
    drain(true);
    return std::move(bytes_);
  }

 private:
  void writeHeaders() {
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &header, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &header);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    ogg_page page;
    // Flushing forces the headers out now, so that audio begins on a fresh page as Vorbis
    // requires.
    while (ogg_stream_flush(&stream_, &page) != 0)
      append(page);
  }
  void drain(bool last) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      while (vorbis_bitrate_flushpacket(&dsp_, &packet)) {
        ogg_stream_packetin(&stream_, &packet);
        // Yields a page only once enough data has gathered; the remainder waits for later packets
        // or the final flush.
        while (ogg_stream_pageout(&stream_, &page) != 0)
          append(page);
      }
    }
    if (last)
      while (ogg_stream_flush(&stream_, &page) != 0)
        append(page);
  }
  // The page points into memory owned by the stream and is valid only until the next call on it,
  // hence the immediate copy.
  void append(const ogg_page& page) {
    bytes_.insert(bytes_.end(), page.header, page.header + page.header_len);
    bytes_.insert(bytes_.end(), page.body, page.body + page.body_len);
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
  bool ok_ = false;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::vector<std::int16_t> toPcm16(const Mono& x) {
  std::vector<std::int16_t> out(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    // The upper limit is one step below 1, since 1.0 * 32768 would not fit: 1.0 becomes 32767 and
    // -1.0 becomes -32768.
    float v = std::clamp(x[i], -1.0f, 32767.0f / 32768.0f);
    out[i] = std::int16_t(std::lround(v * 32768.0f));
  }
  return out;
}

bool writeWav(const std::string& path, const Sound& sound, std::string* error) {
  auto channels = unsigned(sound.channels.size());
  std::vector<std::vector<std::int16_t>> pcm;
  for (const Mono& c : sound.channels)
    pcm.push_back(toPcm16(c));
  // Frames are counted on the first channel, so the others must be at least as long.
  auto dataBytes = std::uint32_t(sound.frames() * channels * 2);
  std::vector<std::uint8_t> out;
  putTag(out, "RIFF");
  // The 36 is 4 bytes for WAVE, 24 for the fmt chunk and 8 for the data header. 100 stereo frames
  // make 400 data bytes and a size of 436.
  putU32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  putU32(out, 16);
  putU16(out, 1);
  putU16(out, channels);
  putU32(out, std::uint32_t(sound.rate));
  putU32(out, std::uint32_t(sound.rate) * channels * 2);
  putU16(out, channels * 2);
  putU16(out, 16);
  putTag(out, "data");
  putU32(out, dataBytes);
  for (std::size_t i = 0; i < sound.frames(); ++i)
    for (unsigned c = 0; c < channels; ++c)
      putU16(out, std::uint16_t(pcm[c][i]));
  return saveBytes(path, out, error);
}

bool writeOgg(const std::string& path, const Sound& sound, float quality, std::string* error) {
  OggWriter writer(sound, quality);
  if (!writer.ok()) {
    *error = "the Vorbis encoder refused the settings for " + path;
    return false;
  }
  return saveBytes(path, writer.encode(sound), error);
}

bool readSound(const std::string& path, Sound* sound, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *error = "cannot open " + path;
    return false;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
    return parseOgg(bytes, sound, error);
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
    return parseWav(bytes, sound, error);
  *error = path + " is neither WAV nor Ogg";
  return false;
}

}  // namespace soundgen
