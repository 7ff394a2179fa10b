/*
 * Converts canvases to bytes and writes them as PNG through stb, and reads PNGs back into
 * canvases. When alpha is kept, colour is first spread into the transparent surroundings and the
 * bytes are taken from that copy; otherwise they come straight from the canvas. Failures to read
 * or write are thrown as exceptions.
 */
#include "png.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <stdexcept>

namespace {

unsigned char toByte(float v, int step) {
  // Rounding to a multiple can pass 255: with step 8, full white gives 32 * 8 = 256, which the min
  // below brings back to 255 before the cast would wrap it to 0.
  const long b = std::lround(clamp01(v) * 255 / step) * step;
  return static_cast<unsigned char>(std::min(255L, b));
}

// Transparent pixels take the colour of their nearest visible neighbour, so that
// bilinear filtering and mip maps do not pull a dark fringe into soft edges.
std::vector<Rgba> bleedColour(const Canvas& c) {
  const int w = c.width(), h = c.height();
  std::vector<Rgba> px(static_cast<size_t>(w) * h);
  std::vector<char> known(px.size());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      px[y * w + x] = c.get(x, y);
      known[y * w + x] = px[y * w + x].a > 0;
    }
  }
  // Each pass spreads colour by one pixel in four directions, so it reaches eight steps; pixels
  // further out keep what the canvas returned.
  for (int pass = 0; pass < 8; ++pass) {
    // Pixels filled in this pass count as known from the next one on. Marking them at once would
    // smear colour along the scan direction.
    std::vector<char> next = known;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (known[y * w + x]) continue;
        Rgba sum{};
        int n = 0;
        for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[ny * w + nx]) continue;
          const Rgba& q = px[ny * w + nx];
          sum = {sum.r + q.r, sum.g + q.g, sum.b + q.b, 0};
          ++n;
        }
        if (n == 0) continue;
        // Alpha stays 0, so the pixel remains invisible and just its colour changes.
        px[y * w + x] = {sum.r / n, sum.g / n, sum.b / n, 0};
        next[y * w + x] = 1;
      }
    }
    known.swap(next);
  }
  return px;
}

}  // namespace

long savePng(const Canvas& c, const std::string& path, bool alpha, int step) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  const int channels = alpha ? 4 : 3;
  // Left empty without alpha, so it may be indexed in the alpha case alone.
  const std::vector<Rgba> px = alpha ? bleedColour(c) : std::vector<Rgba>{};
  std::vector<unsigned char> bytes(static_cast<size_t>(c.width()) * c.height() * channels);
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) {
      const Rgba p = alpha ? px[y * c.width() + x] : c.get(x, y);
      unsigned char* out = &bytes[(static_cast<size_t>(y) * c.width() + x) * channels];
      out[0] = toByte(p.r, step);
      out[1] = toByte(p.g, step);
      out[2] = toByte(p.b, step);
      // Alpha ignores the step, which keeps soft edges smooth however coarse the colours are.
      if (alpha) out[3] = toByte(p.a, 1);
    }
  }
  stbi_write_png_compression_level = 9;
  if (!stbi_write_png(path.c_str(), c.width(), c.height(), channels, bytes.data(),
                      c.width() * channels)) {
    throw std::runtime_error("cannot write " + path);
  }
  return static_cast<long>(std::filesystem::file_size(path));
}

Canvas loadPng(const std::string& path) {
  int w, h, n;
  // Asking for 4 channels makes stb expand every image to RGBA, hence the stride of 4 below; n
  // merely reports what the file held.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) throw std::runtime_error("cannot read " + path);
  Canvas c(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = &data[(static_cast<size_t>(y) * w + x) * 4];
      c.set(x, y, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f});
    }
  }
  stbi_image_free(data);
  return c;
}
