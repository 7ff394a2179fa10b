/*
 * Turns a string into one distance shape. The constructor loads the font file, width() adds up
 * advances and kerning, and text() repeats that walk while merging one distance bitmap per glyph
 * into a DistanceGrid. The returned shape samples the grid in pixels, negative inside the letters
 * and positive outside. The pen steps in width() and text() must stay the same, or the lettering
 * drifts off centre.
 */
#include "text.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace {

// Capital height of the bundled fonts as a share of the em square.
constexpr float kCapShare = 0.73f;

struct DistanceGrid {
  int x0, y0, w, h;
  float pad;
  std::vector<float> d;

  float at(int x, int y) const {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return d[static_cast<size_t>(y) * w + x];
  }

  // Cell values belong to pixel centres, hence the 0.5. Past the grid, at() repeats the border
  // cell and the distance to the grid is added: with w = 100 and gx = 109 that is 10 more than the
  // last column, so distances keep growing instead of going flat.
  float operator()(V2 p) const {
    const float gx = p.x - x0 - 0.5f, gy = p.y - y0 - 0.5f;
    const float outside =
        length(V2{std::max({-gx, gx - (w - 1), 0.0f}), std::max({-gy, gy - (h - 1), 0.0f})});
    const int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
    const float fx = clamp01(gx - ix), fy = clamp01(gy - iy);
    const float top = lerp(at(ix, iy), at(ix + 1, iy), fx);
    const float bottom = lerp(at(ix, iy + 1), at(ix + 1, iy + 1), fx);
    return lerp(top, bottom, fy) + outside;
  }
};

stbtt_fontinfo* info(void* p) {
  return static_cast<stbtt_fontinfo*>(p);
}

}  // namespace

Font::Font(const std::string& path) : info_(new stbtt_fontinfo) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open font " + path);
  data_.assign(std::istreambuf_iterator<char>(in), {});
  // stb_truetype keeps pointing into this buffer, so data_ must not change while info_ is in use.
  if (!stbtt_InitFont(info(info_), data_.data(), 0)) {
    throw std::runtime_error("not a TrueType font: " + path);
  }
}

Font::~Font() {
  delete info(info_);
}

float Font::scaleFor(float capHeight) const {
  return stbtt_ScaleForMappingEmToPixels(info(info_), capHeight / kCapShare);
}

float Font::width(const std::string& s, float capHeight) const {
  const float scale = scaleFor(capHeight);
  float w = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    int advance, bearing;
    stbtt_GetCodepointHMetrics(info(info_), s[i], &advance, &bearing);
    w += advance * scale;
    if (i + 1 < s.size()) w += scale * stbtt_GetCodepointKernAdvance(info(info_), s[i], s[i + 1]);
  }
  return w;
}

Shape Font::text(const std::string& s, V2 centre, float capHeight) const {
  const float scale = scaleFor(capHeight);
  // The floor of 4 keeps ipad above zero, which the division by ipad below relies on.
  const float pad = std::max(4.0f, capHeight * 0.25f);
  const int ipad = static_cast<int>(pad);
  auto grid = std::make_shared<DistanceGrid>();
  grid->pad = pad;
  grid->x0 = static_cast<int>(centre.x - width(s, capHeight) * 0.5f) - ipad - 2;
  grid->y0 = static_cast<int>(centre.y - capHeight * 1.2f) - ipad;
  grid->w = static_cast<int>(width(s, capHeight)) + 2 * ipad + 4;
  grid->h = static_cast<int>(capHeight * 2.4f) + 2 * ipad;
  grid->d.assign(static_cast<size_t>(grid->w) * grid->h, pad);

  float penX = centre.x - width(s, capHeight) * 0.5f;
  const float baseline = centre.y + capHeight * 0.5f;
  for (size_t i = 0; i < s.size(); ++i) {
    int w, h, xoff, yoff;
    unsigned char* sdf = stbtt_GetCodepointSDF(info(info_), scale, s[i], ipad, 128, 128.0f / ipad,
                                               &w, &h, &xoff, &yoff);
    // Null for a glyph with no outline, such as a space; the pen still moves on.
    if (sdf) {
      const int gx = static_cast<int>(std::lround(penX)) + xoff - grid->x0;
      const int gy = static_cast<int>(std::lround(baseline)) + yoff - grid->y0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const int tx = gx + x, ty = gy + y;
          if (tx < 0 || ty < 0 || tx >= grid->w || ty >= grid->h) continue;
          // A byte of 128 is the edge and gives 0, while 0 gives +ipad. Taking the minimum joins
          // glyphs whose padding overlaps.
          const float d = (128.0f - sdf[y * w + x]) * ipad / 128.0f;
          float& cell = grid->d[static_cast<size_t>(ty) * grid->w + tx];
          cell = std::min(cell, d);
        }
      }
      stbtt_FreeSDF(sdf, nullptr);
    }
    int advance, bearing;
    stbtt_GetCodepointHMetrics(info(info_), s[i], &advance, &bearing);
    penX += advance * scale;
    if (i + 1 < s.size()) {
      penX += scale * stbtt_GetCodepointKernAdvance(info(info_), s[i], s[i + 1]);
    }
  }
  // The closure shares ownership of the grid, so the shape stays valid after the Font is gone.
  return [grid](V2 p) { return (*grid)(p); };
}
