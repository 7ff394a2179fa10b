#include "engine/render/png_file.h"

#include <stb/stb_image.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace eng {

namespace {

struct CloseFile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, CloseFile>;

std::uint32_t bigEndian(const unsigned char* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

struct ChunkHead {
  std::uint32_t length = 0;
  char type[5] = {};
};

bool readChunkHead(std::FILE* f, ChunkHead* c) {
  unsigned char b[8];
  if (std::fread(b, 1, 8, f) != 8) return false;
  c->length = bigEndian(b);
  std::memcpy(c->type, b + 4, 4);
  return c->length <= 0x7fffffffu;
}

bool is(const ChunkHead& c, const char* type) {
  return std::memcmp(c.type, type, 4) == 0;
}

// The signature and the header chunk: the size and the channels of the file when it is one this
// reader takes (8 bits, RGB or RGBA, no interlacing), else false.
bool readHeader(std::FILE* f, int* width, int* height, int* channels) {
  static const unsigned char kSignature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
  unsigned char sig[8], h[13 + 4];
  ChunkHead c;
  if (std::fread(sig, 1, 8, f) != 8 || std::memcmp(sig, kSignature, 8) != 0) return false;
  if (!readChunkHead(f, &c) || !is(c, "IHDR") || c.length != 13) return false;
  if (std::fread(h, 1, sizeof h, f) != sizeof h) return false;
  const std::uint32_t w = bigEndian(h), ht = bigEndian(h + 4);
  const int depth = h[8], colour = h[9], compression = h[10], filter = h[11], interlace = h[12];
  if (w == 0 || ht == 0 || w > (1u << 24) || ht > (1u << 24)) return false;
  if (depth != 8 || (colour != 2 && colour != 6) || compression || filter || interlace)
    return false;
  *width = int(w);
  *height = int(ht);
  *channels = colour == 6 ? 4 : 3;
  return true;
}

// The image data of every IDAT chunk, end to end, up to IEND. False for a chunk this reader would
// have to understand to get the colours right (a transparent colour key, a critical chunk it does
// not know) and for a file that ends early.
bool readImageData(std::FILE* f, std::vector<std::uint8_t>* data) {
  for (ChunkHead c; readChunkHead(f, &c);) {
    if (is(c, "IEND")) return true;
    if (is(c, "IDAT")) {
      const std::size_t at = data->size();
      if (c.length > INT_MAX - at) return false;
      data->resize(at + c.length);
      if (std::fread(data->data() + at, 1, c.length, f) != c.length) return false;
      if (std::fseek(f, 4, SEEK_CUR) != 0) return false;  // the CRC
      continue;
    }
    const bool critical = c.type[0] >= 'A' && c.type[0] <= 'Z';
    if (is(c, "tRNS") || (critical && !is(c, "PLTE"))) return false;
    if (std::fseek(f, long(c.length) + 4, SEEK_CUR) != 0) return false;
  }
  return false;
}

int paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  const int bc = pb <= pc ? b : c;
  return pa <= pb && pa <= pc ? a : bc;
}

// One row: `src` the filtered bytes of N channels a pixel, `up` the row above as RGBA (zeros
// above the first). `out` may start before `src` in the same buffer as long as no byte is written
// before it is read: the bytes go in order, and an RGB pixel is read whole before it is written.
template <int N, class Predict>
void unfilterRow(const std::uint8_t* src, std::uint8_t* out, const std::uint8_t* up, int w,
                 Predict predict) {
  for (int c = 0; c < N; ++c)
    out[c] = std::uint8_t(src[c] + predict(0, int(up[c]), 0));
  if constexpr (N == 4) {
    for (int i = 4; i < 4 * w; ++i)
      out[i] = std::uint8_t(src[i] + predict(int(out[i - 4]), int(up[i]), int(up[i - 4])));
    return;
  }
  out[3] = 255;
  for (int x = 1; x < w; ++x) {
    const std::uint8_t* s = src + 3 * x;
    const int r = s[0], g = s[1], b = s[2];
    std::uint8_t* o = out + 4 * x;
    const std::uint8_t* u = up + 4 * x;
    o[0] = std::uint8_t(r + predict(int(o[-4]), int(u[0]), int(u[-4])));
    o[1] = std::uint8_t(g + predict(int(o[-3]), int(u[1]), int(u[-3])));
    o[2] = std::uint8_t(b + predict(int(o[-2]), int(u[2]), int(u[-2])));
    o[3] = 255;
  }
}

template <int N>
bool unfilterRow(int filter, const std::uint8_t* src, std::uint8_t* out, const std::uint8_t* up,
                 int w) {
  switch (filter) {
    case 0:
      unfilterRow<N>(src, out, up, w, [](int, int, int) { return 0; });
      return true;
    case 1:
      unfilterRow<N>(src, out, up, w, [](int a, int, int) { return a; });
      return true;
    case 2:
      unfilterRow<N>(src, out, up, w, [](int, int b, int) { return b; });
      return true;
    case 3:
      unfilterRow<N>(src, out, up, w, [](int a, int b, int) { return (a + b) >> 1; });
      return true;
    case 4:
      unfilterRow<N>(src, out, up, w, paeth);
      return true;
    default:
      return false;
  }
}

// The inflated rows (a filter byte, then n bytes a pixel) lie in `buf` from `rawAt`; the RGBA
// rows are written from the start of `buf`. Row y's pixels never land on bytes of a later row or
// pixel: an RGBA row is longer than an RGB one by w - 1 bytes, and the RGB rows start h (w - 1)
// bytes in; RGBA rows are one byte shorter than theirs and start at 0.
bool unfilterRows(std::uint8_t* buf, std::size_t rawAt, int w, int h, int n) {
  const std::size_t rawStride = std::size_t(w) * n + 1, outStride = std::size_t(w) * 4;
  const std::vector<std::uint8_t> zeros(outStride, 0);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* src = buf + rawAt + y * rawStride;
    std::uint8_t* out = buf + y * outStride;
    const std::uint8_t* up = y > 0 ? out - outStride : zeros.data();
    const bool ok = n == 4 ? unfilterRow<4>(src[0], src + 1, out, up, w)
                           : unfilterRow<3>(src[0], src + 1, out, up, w);
    if (!ok) return false;
  }
  return true;
}

}  // namespace

bool readPngPixels(const std::string& path, int width, int height,
                   std::vector<std::uint8_t>* rgba) {
  rgba->clear();
  std::vector<std::uint8_t> packed;
  int w = 0, h = 0, n = 0;
  {
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f || !readHeader(f.get(), &w, &h, &n) || w != width || h != height) return false;
    struct stat st {};
    if (::fstat(::fileno(f.get()), &st) == 0 && st.st_size > 0) packed.reserve(st.st_size);
    if (!readImageData(f.get(), &packed)) return false;
  }
  const std::size_t raw = (std::size_t(w) * n + 1) * h, out = std::size_t(w) * 4 * h;
  if (raw > INT_MAX) return false;
  const std::size_t rawAt = out > raw ? out - raw : 0;
  rgba->resize(rawAt + raw);
  const int inflated =
      stbi_zlib_decode_buffer(reinterpret_cast<char*>(rgba->data() + rawAt), int(raw),
                              reinterpret_cast<const char*>(packed.data()), int(packed.size()));
  std::vector<std::uint8_t>().swap(packed);
  if (inflated != int(raw) || !unfilterRows(rgba->data(), rawAt, w, h, n)) {
    std::vector<std::uint8_t>().swap(*rgba);
    return false;
  }
  rgba->resize(out);
  return true;
}

}  // namespace eng
