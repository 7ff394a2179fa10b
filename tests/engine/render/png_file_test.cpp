#include <gtest/gtest.h>
#include <unistd.h>

#include <stb/stb_image.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/render/png_file.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

using Bytes = std::vector<std::uint8_t>;

void putBigEndian(Bytes* out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out->push_back(std::uint8_t(v >> shift));
}

std::uint32_t crc32(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xffffffffu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k)
      c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return ~c;
}

void putChunk(Bytes* png, const char* type, const Bytes& data) {
  putBigEndian(png, std::uint32_t(data.size()));
  const std::size_t at = png->size();
  png->insert(png->end(), type, type + 4);
  png->insert(png->end(), data.begin(), data.end());
  putBigEndian(png, crc32(png->data() + at, png->size() - at));
}

// A zlib stream holding `raw` in stored (uncompressed) blocks, so a test says byte for byte
// what the rows hold, filter bytes included.
Bytes storedZlib(const Bytes& raw) {
  Bytes z = {0x78, 0x01};
  std::size_t at = 0;
  do {
    const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
    z.push_back(at + n == raw.size() ? 1 : 0);
    for (std::uint32_t v : {std::uint32_t(n), std::uint32_t(~n & 0xffff)}) {
      z.push_back(std::uint8_t(v));
      z.push_back(std::uint8_t(v >> 8));
    }
    z.insert(z.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + n));
    at += n;
  } while (at < raw.size());
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  putBigEndian(&z, b << 16 | a);
  return z;
}

struct PngFixture {
  int width = 0, height = 0;
  int colour = 6;  // 2 RGB, 6 RGBA, 0 grey, 4 grey with alpha
  int depth = 8;
  int interlace = 0;
  Bytes raw;              // the rows as stored: a filter byte, then the pixels
  std::size_t split = 0;  // image data in chunks of this many bytes (0: one chunk)
  std::vector<std::pair<std::string, Bytes>> before;  // chunks ahead of the image data
};

Bytes encode(const PngFixture& f) {
  Bytes png = {137, 'P', 'N', 'G', 13, 10, 26, 10};
  Bytes header;
  putBigEndian(&header, std::uint32_t(f.width));
  putBigEndian(&header, std::uint32_t(f.height));
  header.insert(header.end(),
                {std::uint8_t(f.depth), std::uint8_t(f.colour), 0, 0, std::uint8_t(f.interlace)});
  putChunk(&png, "IHDR", header);
  for (const auto& [type, data] : f.before)
    putChunk(&png, type.c_str(), data);
  const Bytes z = storedZlib(f.raw);
  const std::size_t step = f.split ? f.split : z.size();
  for (std::size_t at = 0; at < z.size(); at += step)
    putChunk(&png, "IDAT",
             Bytes(z.begin() + std::ptrdiff_t(at),
                   z.begin() + std::ptrdiff_t(std::min(at + step, z.size()))));
  putChunk(&png, "IEND", {});
  return png;
}

// Rows of random pixels, each row with the filter byte filters[y % filters.size()].
Bytes randomRows(int w, int h, int channels, const std::vector<int>& filters, unsigned seed) {
  std::mt19937 rng(seed);
  Bytes raw;
  for (int y = 0; y < h; ++y) {
    raw.push_back(std::uint8_t(filters[std::size_t(y) % filters.size()]));
    for (int i = 0; i < w * channels; ++i)
      raw.push_back(std::uint8_t(rng()));
  }
  return raw;
}

std::string writeFile(const std::string& name, const Bytes& bytes) {
  const std::string path =
      ::testing::TempDir() + "png_file_" + std::to_string(::getpid()) + "_" + name + ".png";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

// What stb makes of the file, RGBA; empty when it refuses it.
Bytes stbPixels(const Bytes& png) {
  int w = 0, h = 0, n = 0;
  stbi_uc* p = stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &n, 4);
  Bytes out = p ? Bytes(p, p + std::size_t(w) * h * 4) : Bytes{};
  stbi_image_free(p);
  return out;
}

// Every row filter of RGB and RGBA files, at sizes where the RGBA rows written over the inflated
// ones overlap them most (one pixel wide or high) and at odd ones, read as stb reads them; the
// image data split over several chunks and chunks that do not change the colours make no
// difference.
TEST(PngFile, ReadsRgbAndRgbaRowsWithEveryFilterAsStbDoes) {
  struct Size {
    int w, h;
  };
  const std::vector<std::vector<int>> filterSets = {{0}, {1}, {2}, {3}, {4}, {4, 0, 3, 1, 2}};
  unsigned seed = 1;
  for (int colour : {2, 6}) {
    for (const Size s : {Size{1, 1}, Size{1, 9}, Size{9, 1}, Size{33, 17}, Size{64, 64}}) {
      for (const std::vector<int>& filters : filterSets) {
        PngFixture f;
        f.width = s.w, f.height = s.h, f.colour = colour;
        f.raw = randomRows(s.w, s.h, colour == 6 ? 4 : 3, filters, seed++);
        if (seed % 3 == 0) f.split = 7;
        if (seed % 2 == 0) f.before = {{"gAMA", {0, 0, 177, 143}}, {"tEXt", {'a', 0, 'b'}}};
        SCOPED_TRACE(testing::Message() << "colour " << colour << ", " << s.w << "x" << s.h
                                        << ", first filter " << filters[0]);
        const Bytes png = encode(f);
        const Bytes expected = stbPixels(png);
        ASSERT_EQ(expected.size(), std::size_t(s.w) * s.h * 4);
        const std::string path = writeFile("filters", png);
        Bytes got;
        EXPECT_TRUE(readPngPixels(path, s.w, s.h, &got));
        EXPECT_EQ(got, expected);
        std::remove(path.c_str());
      }
    }
  }
}

// Kinds of PNG the game does not ship are left to stb (the texture still gets their pixels), and
// so is a damaged file, which then has no pixels at all.
TEST(PngFile, LeavesOtherKindsAndDamagedFilesAndTheTextureGetsWhatStbReads) {
  const auto rgba = [](int w, int h) {
    PngFixture f;
    f.width = w, f.height = h;
    f.raw = randomRows(w, h, 4, {4, 1}, 7);
    return f;
  };
  struct Case {
    const char* name;
    PngFixture file;
    bool stbReads;
  };
  std::vector<Case> cases;
  PngFixture grey = rgba(5, 3);
  grey.colour = 0, grey.raw = randomRows(5, 3, 1, {0, 4}, 3);
  cases.push_back({"grey", grey, true});
  PngFixture greyAlpha = rgba(5, 3);
  greyAlpha.colour = 4, greyAlpha.raw = randomRows(5, 3, 2, {2}, 4);
  cases.push_back({"grey with alpha", greyAlpha, true});
  PngFixture keyed = rgba(5, 3);
  keyed.colour = 2, keyed.raw = randomRows(5, 3, 3, {0}, 5);
  keyed.raw[1] = keyed.raw[2] = keyed.raw[3] = 10;  // the first pixel is the transparent colour
  keyed.before = {{"tRNS", {0, 10, 0, 10, 0, 10}}};
  cases.push_back({"colour key", keyed, true});
  PngFixture deep = rgba(2, 2);
  deep.depth = 16, deep.raw = randomRows(2, 2, 8, {0}, 6);
  cases.push_back({"16 bits", deep, true});
  PngFixture badFilter = rgba(4, 4);
  badFilter.raw[std::size_t(2) * (4 * 4 + 1)] = 5;  // the third row
  cases.push_back({"no such filter", badFilter, false});
  PngFixture shortRows = rgba(4, 4);
  shortRows.raw.resize(shortRows.raw.size() - 3);
  cases.push_back({"rows cut short", shortRows, false});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes png = encode(c.file);
    const std::string path = writeFile("other", png);
    Bytes got = {1, 2, 3};
    EXPECT_FALSE(readPngPixels(path, c.file.width, c.file.height, &got));
    EXPECT_TRUE(got.empty());
    std::string error;
    TexturePtr t = loadTextureFile(path, &error);
    ASSERT_TRUE(t) << error;
    const Bytes expected = stbPixels(png);
    EXPECT_EQ(!expected.empty(), c.stbReads);
    EXPECT_EQ(t->ensurePixels(), c.stbReads);
    if (c.stbReads) {
      EXPECT_EQ(t->rgba, expected);
    }
    std::remove(path.c_str());
  }

  // A file cut off in its image data, one of another size than asked for, and none at all.
  const Bytes whole = encode(rgba(8, 8));
  const std::string cut = writeFile("cut", Bytes(whole.begin(), whole.begin() + 60));
  const std::string sized = writeFile("sized", whole);
  Bytes got;
  EXPECT_FALSE(readPngPixels(cut, 8, 8, &got));
  EXPECT_FALSE(readPngPixels(sized, 8, 9, &got));
  EXPECT_FALSE(readPngPixels(sized + ".missing", 8, 8, &got));
  EXPECT_TRUE(got.empty());
  std::remove(cut.c_str());
  std::remove(sized.c_str());
}

}  // namespace
}  // namespace eng
