/*
 * Builds WAV files byte by byte and checks what the decoder makes of them, both from memory and
 * from disk, along with Ogg Vorbis fixtures and clips made directly from samples. A Wav describes
 * one file: its fields go through fmtBody() and bytes() to become a complete RIFF image, which is
 * then decoded at once or written to a temporary file and loaded by path. The bad inputs start
 * from the same good image, with one field changed, a size overwritten or the end cut off, so each
 * error message can be tied to one cause. Clips loaded from files are also asked for their samples
 * after a release, which makes them go back to their source.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

#include "engine/audio/audio_clip.h"

namespace eng {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using Bytes = std::vector<std::uint8_t>;

// WAV numbers are little-endian: 0x1234 is stored as 0x34, 0x12. Bits above the lowest 16 are
// dropped.
void put16(Bytes& b, unsigned v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}

void put32(Bytes& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

void putTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i)
    b.push_back(std::uint8_t(tag[i]));
}

// The size field counts the body alone. An odd body gets a zero byte after it so that the next
// chunk starts on an even offset: the 3-byte LIST chunk says 3 but takes 12 bytes with its header
// and padding.
void putChunk(Bytes& b, const char* tag, const Bytes& body) {
  putTag(b, tag);
  put32(b, std::uint32_t(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0);
}

// The defaults make a valid mono 16-bit file, so a test sets only the fields it is about. Nothing
// is checked here, which lets the rejection tests write impossible headers.
struct Wav {
  unsigned formatTag = 1;
  unsigned channels = 1;
  std::uint32_t rate = 22050;
  unsigned bits = 16;
  int blockAlign = -1;  // -1 = the right one
  bool extensible = false;
  bool listBeforeFmt = false;
  // Three 16-bit samples, low byte first: 1, -32768 and 32767, the smallest and largest values
  // included.
  Bytes data = {1, 0, 0, 0x80, 0xFF, 0x7F};

  Bytes fmtBody() const {
    Bytes f;
    put16(f, extensible ? 0xFFFE : formatTag);
    put16(f, channels);
    put32(f, rate);
    // Bytes per frame, for example 2 * 16 / 8 = 4 for 16-bit stereo. A test can override it, even
    // with 0, since only negative values mean "work it out".
    unsigned align = blockAlign >= 0 ? unsigned(blockAlign) : channels * bits / 8;
    // Bytes per second. The product is unsigned, so the 4 GHz case wraps around instead of being
    // undefined.
    put32(f, rate * align);
    put16(f, align);
    put16(f, bits);
    if (extensible) {
      // The size of the extension that follows: 2 bytes of valid bits, 4 of channel mask and 16 of
      // GUID make 22.
      put16(f, 22);
      put16(f, bits);
      put32(f, 3);                                // channel mask
      put16(f, formatTag);                        // sub-format GUID, first two bytes
      // These are filler bytes, not those of a real sub-format GUID. The extensible case is still
      // expected to decode, so the format has to be taken from the first two bytes alone.
      f.insert(f.end(), 14, std::uint8_t(0x10));  // rest of the GUID
    }
    return f;
  }

  // With the default fields the offsets are: RIFF size at 4, "WAVE" at 8, fmt size at 16, fmt body
  // at 20, data size at 40 and samples from 44 to 50. The rejection cases patch these positions by
  // number, so a change to the layout must be carried over to them.
  Bytes bytes() const {
    Bytes body;
    putTag(body, "WAVE");
    if (listBeforeFmt) putChunk(body, "LIST", {'a', 'b', 'c'});  // odd size: padded
    putChunk(body, "fmt ", fmtBody());
    putChunk(body, "data", data);
    Bytes b;
    putTag(b, "RIFF");
    // The RIFF size covers "WAVE" and the chunks but not the 8 bytes of the RIFF header itself: 42
    // for the default 50-byte file.
    put32(b, std::uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
  }
};

ClipPtr decode(const Bytes& bytes, std::string* error) {
  return decodeWav(bytes, "test.wav", error);
}

struct GoodWav {
  const char* label;
  Wav wav;
  int channels;
  std::vector<std::int16_t> samples;
};

TEST(WavDecode, ReadsPcmLayouts) {
  Wav mono16;
  Wav mono8;
  mono8.bits = 8;
  // 8-bit WAV samples are unsigned with silence at 128, and widening gives (v - 128) * 256. So 0
  // becomes -32768, 128 becomes 0, and 255 becomes 127 * 256 = 32512 rather than 32767.
  mono8.data = {0, 128, 255};
  Wav stereo16;
  stereo16.channels = 2;
  stereo16.rate = 44100;
  stereo16.data = {1, 0, 0, 0x80, 0xFF, 0x7F, 2, 0};
  Wav stereo8;
  stereo8.channels = 2;
  stereo8.bits = 8;
  stereo8.data = {0, 255, 128, 129};
  Wav extensible = stereo16;
  extensible.extensible = true;
  Wav withList = mono16;
  withList.listBeforeFmt = true;

  const GoodWav cases[] = {
      {"mono 16-bit", mono16, 1, {1, -32768, 32767}},
      {"mono 8-bit", mono8, 1, {-32768, 0, 32512}},
      {"stereo 16-bit", stereo16, 2, {1, -32768, 32767, 2}},
      {"stereo 8-bit", stereo8, 2, {-32768, 32512, 0, 256}},
      {"extensible header", extensible, 2, {1, -32768, 32767, 2}},
      {"odd chunk before fmt", withList, 1, {1, -32768, 32767}},
  };
  for (const GoodWav& c : cases) {
    SCOPED_TRACE(c.label);
    std::string error;
    ClipPtr clip = decode(c.wav.bytes(), &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "test.wav");
    EXPECT_EQ(clip->sampleRate, int(c.wav.rate));
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->samples(), c.samples);
    // A frame is one sample for each channel, so the four stereo samples make two frames.
    EXPECT_EQ(clip->frames(), std::int64_t(c.samples.size()) / c.channels);
    EXPECT_DOUBLE_EQ(clip->seconds(), double(clip->frames()) / c.wav.rate);
  }
}

struct BadWav {
  const char* label;
  Bytes bytes;
  const char* message;
};

// Overwrites a little-endian size field at the given offset. The bytes are taken by value, so the
// caller's good image stays intact for the next case; four bytes must exist from that offset on.
Bytes withSize(Bytes b, std::size_t at, std::uint32_t size) {
  b[at] = std::uint8_t(size);
  b[at + 1] = std::uint8_t(size >> 8);
  b[at + 2] = std::uint8_t(size >> 16);
  b[at + 3] = std::uint8_t(size >> 24);
  return b;
}

std::vector<BadWav> badWavs() {
  Wav good;
  Bytes g = good.bytes();
  // Counts back from the end: 50 - 6 - 4 = 40. This holds because the default data has an even
  // length and so no padding after it.
  std::size_t dataSizeAt = g.size() - good.data.size() - 4;
  auto variant = [](auto change) {
    Wav w;
    change(w);
    return w.bytes();
  };
  // Cuts the file just before the "data" tag, 4 bytes ahead of its size field. The RIFF size is
  // then corrected, so the absent chunk is the only thing wrong.
  Bytes noData(g.begin(), g.begin() + std::ptrdiff_t(dataSizeAt - 4));
  noData = withSize(noData, 4, std::uint32_t(noData.size() - 8));
  Bytes onlyData;
  putTag(onlyData, "RIFF");
  put32(onlyData, 12);
  putTag(onlyData, "WAVE");
  putChunk(onlyData, "data", {0, 0});
  Bytes onlyList;
  putTag(onlyList, "RIFF");
  put32(onlyList, 14);
  putTag(onlyList, "WAVE");
  putChunk(onlyList, "LIST", {0, 0});
  Bytes notRiff = g;
  notRiff[3] = 'X';
  Bytes notWave = g;
  notWave[8] = 'A';
  return {
      {"empty", {}, "too short"},
      {"eleven bytes", Bytes(g.begin(), g.begin() + 11), "too short"},
      {"not RIFF", notRiff, "not a WAV file"},
      {"not WAVE", notWave, "not a WAV file"},
      {"float samples", variant([](Wav& w) { w.formatTag = 3; }), "encoding 3"},
      {"ADPCM in an extensible header", variant([](Wav& w) {
         // The header says 0xFFFE, yet the message must name the encoding held in the sub-format.
         w.formatTag = 2;
         w.extensible = true;
       }),
       "encoding 2"},
      {"24-bit", variant([](Wav& w) { w.bits = 24; }), "24-bit"},
      {"six channels", variant([](Wav& w) { w.channels = 6; }), "6 channels"},
      {"no channels", variant([](Wav& w) { w.channels = 0; }), "0 channels"},
      {"rate 0", variant([](Wav& w) { w.rate = 0; }), "impossible sample rate of 0 Hz"},
      {"rate 4 GHz", variant([](Wav& w) { w.rate = 4000000000u; }), "impossible sample rate"},
      {"wrong block size", variant([](Wav& w) { w.blockAlign = 4; }), "block size of 4"},
      {"fmt too small", withSize(g, 16, 14), "fmt chunk of 14 bytes"},
      {"no fmt chunk", onlyList, "has no fmt chunk"},
      {"data before fmt", onlyData, "data chunk before its fmt chunk"},
      {"no data chunk", noData, "has no data chunk"},
      {"truncated data", Bytes(g.begin(), g.end() - 3), "truncated"},
      {"absurd data size", withSize(g, dataSizeAt, 0xFFFFFFFFu), "claims 4294967295 bytes"},
      {"absurd fmt size", withSize(g, 16, 0x7FFFFFF0u), "'fmt ' chunk claims"},
      {"half a frame", variant([](Wav& w) {
         // Three bytes are one and a half 16-bit mono frames. The chunk is padded to four, but its
         // size still says three, so the count must come from the size field.
         w.data = {1, 2, 3};
       }),
       "not a whole number"},
      {"no samples", variant([](Wav& w) { w.data.clear(); }), "holds no samples"},
  };
}

TEST(WavDecode, RejectsBadFilesWithSentenceNamingTheFile) {
  for (const BadWav& c : badWavs()) {
    SCOPED_TRACE(c.label);
    std::string error;
    EXPECT_FALSE(decode(c.bytes, &error));
    // Checking the start, the cause and the final full stop together makes sure the user gets one
    // whole sentence about the named file.
    EXPECT_THAT(error, StartsWith("Sound file 'test.wav' "));
    EXPECT_THAT(error, HasSubstr(c.message));
    EXPECT_THAT(error, EndsWith("."));
  }
}

TEST(WavDecode, EveryTruncationIsAnError) {
  Wav wav;
  // With the extra chunk the cuts also fall inside an odd chunk and its padding. The data itself
  // has an even length, so the last byte of the file belongs to a sample and even the longest cut
  // loses something.
  wav.listBeforeFmt = true;
  Bytes full = wav.bytes();
  for (std::size_t n = 0; n < full.size(); ++n) {
    std::string error;
    EXPECT_FALSE(decode(Bytes(full.begin(), full.begin() + std::ptrdiff_t(n)), &error)) << n;
    EXPECT_THAT(error, HasSubstr("test.wav")) << n;
  }
}

std::string tempPath(const char* name) {
  return testing::TempDir() + name;
}

// The stream is a temporary, so it is flushed and closed when the statement ends and the file is
// complete before it is loaded.
void writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(ClipFile, LoadsByContentAndNamesTheFileOnFailure) {
  std::string wavPath = tempPath("quillmere_clip.snd");  // the extension does not matter
  writeFile(wavPath, Wav{}.bytes());
  std::string error;
  ClipPtr clip = loadClipFile(wavPath, &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name, wavPath);
  // Six data bytes at two bytes a frame.
  EXPECT_EQ(clip->frames(), 3);

  std::string textPath = tempPath("quillmere_clip.txt");
  writeFile(textPath, {'h', 'e', 'l', 'l', 'o'});
  EXPECT_FALSE(loadClipFile(textPath, &error));
  EXPECT_EQ(error, "Sound file '" + textPath + "' is neither a WAV nor an Ogg Vorbis file.");

  EXPECT_FALSE(loadClipFile(tempPath("quillmere_missing.wav"), &error));
  EXPECT_EQ(error, "Sound file '" + tempPath("quillmere_missing.wav") + "' could not be opened.");

  // Files are mapped, not read: an empty file and a folder still give sentences.
  std::string emptyPath = tempPath("quillmere_empty.wav");
  writeFile(emptyPath, {});
  EXPECT_FALSE(loadClipFile(emptyPath, &error));
  EXPECT_EQ(error, "Sound file '" + emptyPath + "' is neither a WAV nor an Ogg Vorbis file.");
  // A folder has a path that exists but no bytes to read, hence a different sentence from the one
  // for a missing file.
  const std::string folder = std::string(QM_TEST_DIR) + "/engine/audio/fixtures";
  EXPECT_FALSE(loadClipFile(folder, &error));
  EXPECT_EQ(error, "Sound file '" + folder + "' could not be read.");
  std::remove(wavPath.c_str());
  std::remove(textPath.c_str());
  std::remove(emptyPath.c_str());
}

// A WAV read from a file converts its samples from the file when they are wanted, from wherever
// its data chunk lies; once released they come back the same.
TEST(ClipFile, WavSamplesComeFromTheDataChunkWhenWantedAndAgainAfterRelease) {
  Wav listFirst;
  listFirst.listBeforeFmt = true;
  Wav stereo8;
  stereo8.channels = 2;
  stereo8.bits = 8;
  stereo8.data = {0, 255, 128, 129};
  const GoodWav cases[] = {
      {"odd chunk before fmt", listFirst, 1, {1, -32768, 32767}},
      {"stereo 8-bit", stereo8, 2, {-32768, 32512, 0, 256}},
  };
  for (const GoodWav& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string path = tempPath("quillmere_lazy.wav");
    writeFile(path, c.wav.bytes());
    std::string error;
    ClipPtr clip = loadClipFile(path, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->frames(), std::int64_t(c.samples.size()) / c.channels);
    EXPECT_EQ(clip->samples(), c.samples);
    // Asking again after this has to convert from the file once more, so the file must still be
    // there and the data offset remembered, past the LIST chunk in the first case.
    clip->releaseSamples();
    EXPECT_EQ(clip->samples(), c.samples);
    // The file is read again when the samples are wanted: gone by then, the clip keeps its
    // length in silence.
    clip->releaseSamples();
    std::remove(path.c_str());
    // Frames and channels were settled at load time, so the clip still yields the full count of
    // samples, all zero: three in the first case, four in the second.
    EXPECT_EQ(clip->samples(), std::vector<std::int16_t>(c.samples.size(), 0));
  }
}

std::string fixture(const char* name) {
  return std::string(QM_TEST_DIR) + "/engine/audio/fixtures/" + name;
}

// Samples are interleaved, so frame i of a channel is at i * channels + channel. The channel must
// be below the clip's channel count, and the clip must not be empty, as the sum is divided by its
// frames.
double channelRms(const AudioClip& clip, int channel) {
  double sum = 0;
  for (std::int64_t i = 0; i < clip.frames(); ++i) {
    double v = clip.samples()[std::size_t(i * clip.channels + channel)];
    sum += v * v;
  }
  return std::sqrt(sum / double(clip.frames()));
}

// Counts sign changes between neighbouring frames, with zero taken as positive. A sine changes
// sign twice a cycle, which makes this a check of its frequency that does not depend on loudness.
int zeroCrossings(const AudioClip& clip, int channel) {
  int count = 0;
  for (std::int64_t i = 1; i < clip.frames(); ++i) {
    int a = clip.samples()[std::size_t((i - 1) * clip.channels + channel)];
    int b = clip.samples()[std::size_t(i * clip.channels + channel)];
    count += (a < 0) != (b < 0);
  }
  return count;
}

// The fixtures hold a 440 Hz sine at half of full scale (RMS 16383 / sqrt 2).
TEST(OggDecode, DecodesToneFixtures) {
  const double toneRms = 16383 / std::sqrt(2.0);
  std::string error;
  ClipPtr mono = loadClipFile(fixture("tone_mono_22050.ogg"), &error);
  ASSERT_TRUE(mono) << error;
  EXPECT_EQ(mono->channels, 1);
  EXPECT_EQ(mono->sampleRate, 22050);
  EXPECT_EQ(mono->frames(), 5512);
  // Vorbis is lossy, so the level is compared within 5 percent of about 11585 rather than sample
  // by sample.
  EXPECT_NEAR(channelRms(*mono, 0), toneRms, 0.05 * toneRms);
  // 5512 frames at 22050 Hz last a quarter of a second: 440 * 0.25 = 110 cycles, or 220 crossings.
  // The margin of 4 allows for the ends and for coding noise.
  EXPECT_NEAR(zeroCrossings(*mono, 0), 2 * 440 * 0.25, 4);

  ClipPtr stereo = loadClipFile(fixture("tone_left_44100.ogg"), &error);
  ASSERT_TRUE(stereo) << error;
  EXPECT_EQ(stereo->channels, 2);
  EXPECT_EQ(stereo->sampleRate, 44100);
  EXPECT_EQ(stereo->frames(), 8820);
  EXPECT_NEAR(channelRms(*stereo, 0), toneRms, 0.05 * toneRms);
  // The tone is on the left only. The bound is small rather than zero because the codec may leave
  // a trace on the right.
  EXPECT_LT(channelRms(*stereo, 1), 0.05 * toneRms);
}

// An Ogg clip knows its length from its headers and decodes when its samples are wanted; once a
// device has copied them it may drop them, and asking again decodes the same samples. A clip
// made of samples has nothing to decode them from, so it keeps them.
TEST(OggDecode, SamplesAreDecodedWhenWantedAndAgainAfterRelease) {
  std::string error;
  ClipPtr ogg = loadClipFile(fixture("tone_left_44100.ogg"), &error);
  ASSERT_TRUE(ogg) << error;
  // This is a copy on purpose: releasing may drop the clip's own samples, and a reference would
  // then have nothing to compare with.
  const std::vector<std::int16_t> first = ogg->samples();
  EXPECT_EQ(std::int64_t(first.size()), ogg->frames() * ogg->channels);
  ogg->releaseSamples();
  EXPECT_EQ(ogg->samples(), first);

  ClipPtr made = makeClip("tone", 8000, 1, {1, 2, 3});
  made->releaseSamples();
  EXPECT_EQ(made->samples(), (std::vector<std::int16_t>{1, 2, 3}));
}

TEST(OggDecode, RejectsBrokenStreams) {
  std::ifstream in(fixture("tone_mono_22050.ogg"), std::ios::binary);
  // The extra parentheses keep this from being read as a function declaration.
  Bytes good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(good.size(), 300u);
  // The stream marker comes first, so the bytes are taken for Ogg and fail as a broken stream, not
  // as an unknown kind of file. The second input is the true beginning of a fixture, cut after 100
  // bytes.
  Bytes garbage = {'O', 'g', 'g', 'S'};
  garbage.insert(garbage.end(), 200, std::uint8_t(0x5A));
  Bytes headerOnly(good.begin(), good.begin() + 100);
  for (const Bytes& bytes : {garbage, headerOnly}) {
    std::string error;
    EXPECT_FALSE(decodeClip(bytes, "bad.ogg", &error));
    EXPECT_EQ(error, "Sound file 'bad.ogg' is not a valid Ogg Vorbis stream.");
  }
}

TEST(MakeClip, ChecksItsArguments) {
  ClipPtr clip = makeClip("tone", 8000, 2, std::vector<std::int16_t>(8000 * 2, 0));
  EXPECT_EQ(clip->frames(), 8000);
  EXPECT_DOUBLE_EQ(clip->seconds(), 1.0);
  EXPECT_THROW(makeClip("x", 999, 1, {}), std::invalid_argument);
  EXPECT_THROW(makeClip("x", 400000, 1, {}), std::invalid_argument);
  EXPECT_THROW(makeClip("x", 8000, 3, {0, 0, 0}), std::invalid_argument);
  // Three samples cannot be shared out evenly between two channels.
  EXPECT_THROW(makeClip("x", 8000, 2, {0, 0, 0}), std::invalid_argument);
}

}  // namespace
}  // namespace eng
