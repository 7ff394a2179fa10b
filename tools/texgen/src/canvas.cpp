/*
 * Rasterises distance-based shapes onto an RGBA pixel buffer. A fill tests blocks, then pixels,
 * turns distance into coverage, asks the paint for a colour and composites it through blend.
 * Pixels are stored with colour multiplied by alpha, while the public reads and writes use plain
 * colour, so each access converts. Drawing one canvas onto another samples the source and ends in
 * the same blend.
 */
#include "canvas.h"

Paint solid(Rgba c) {
  return [=](V2) { return c; };
}

Paint linear(V2 from, V2 to, Rgba c0, Rgba c1) {
  const V2 d = to - from;
  const float len2 = dot(d, d);
  // Projects p onto the line, so only progress along it counts: from (0,0) to (0,10), the point
  // (3,5) gives 50 / 100. The two ends must differ, as their squared distance is the divisor.
  return [=](V2 p) { return mix(c0, c1, clamp01(dot(p - from, d) / len2)); };
}

Paint radial(V2 centre, float radius, Rgba inner, Rgba outer) {
  return [=](V2 p) { return mix(inner, outer, clamp01(length(p - centre) / radius)); };
}

Paint vertical(float top, float bottom, Rgba c0, Rgba c1) {
  return linear({0, top}, {0, bottom}, c0, c1);
}

Canvas::Canvas(int width, int height, Rgba clear) : width_(width), height_(height) {
  const Rgba pre = {clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a};
  px_.assign(static_cast<size_t>(width) * height, pre);
}

// On a tiled canvas the shape is measured at nine offsets, one canvas size apart, and the nearest
// wins. A shape crossing one edge therefore reappears at the opposite one.
float Canvas::distance(const Shape& shape, V2 p) const {
  if (!tiled_) return shape(p);
  float best = 1e30f;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      best = std::min(best, shape({p.x + dx * width_, p.y + dy * height_}));
    }
  }
  return best;
}

void Canvas::fill(const Shape& shape, const Paint& paint, float soft) {
  // Shapes never overestimate distance, so a block whose centre lies far enough
  // outside can be skipped whole.
  constexpr int kBlock = 8;
  // Half the diagonal of an 8-pixel block is about 5.66. Coverage ends at half of soft, so a block
  // beyond this reach has no pixel to paint.
  const float reach = kBlock * 0.7072f + soft;
  for (int by = 0; by < height_; by += kBlock) {
    for (int bx = 0; bx < width_; bx += kBlock) {
      const V2 centre = {bx + kBlock * 0.5f, by + kBlock * 0.5f};
      if (distance(shape, centre) > reach) continue;
      fillBlock(shape, paint, soft, bx, by, std::min(bx + kBlock, width_),
                std::min(by + kBlock, height_));
    }
  }
}

void Canvas::fillBlock(const Shape& shape, const Paint& paint, float soft, int x0, int y0, int x1,
                       int y1) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const V2 p = {x + 0.5f, y + 0.5f};
      const float d = distance(shape, p);
      // With soft at 1, coverage is 1 at half a pixel inside, 0.5 on the outline and 0 at half a
      // pixel outside. Wider edges take an S-curve over the same span, for a blur without visible
      // creases.
      const float coverage =
          soft <= 1 ? clamp01(0.5f - d / soft) : smoothstep(soft * 0.5f, -soft * 0.5f, d);
      if (coverage <= 0) continue;
      blend(x, y, paint(p), coverage);
    }
  }
}

// Source-over compositing. Pixels outside the canvas are dropped, so callers need not clip.
void Canvas::blend(int x, int y, Rgba c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Rgba& d = px_[static_cast<size_t>(y) * width_ + x];
  const float a = clamp01(c.a * coverage);
  d.r = c.r * a + d.r * (1 - a);
  d.g = c.g * a + d.g * (1 - a);
  d.b = c.b * a + d.b * (1 - a);
  d.a = a + d.a * (1 - a);
}

Rgba Canvas::get(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const Rgba& p = px_[static_cast<size_t>(y) * width_ + x];
  // A fully transparent pixel has no colour to recover, and dividing by its alpha would give NaN.
  if (p.a <= 0) return {0, 0, 0, 0};
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Canvas::set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  px_[static_cast<size_t>(y) * width_ + x] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

// Works in place, row by row, so a function that reads neighbouring pixels would see some already
// changed.
void Canvas::apply(const std::function<Rgba(int, int, Rgba)>& fn) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x)
      set(x, y, fn(x, y, get(x, y)));
  }
}

Rgba Canvas::sample(float x, float y) const {
  // Pixel centres lie at half coordinates, so sampling at (0.5, 0.5) returns pixel 0 unmixed.
  x -= 0.5f;
  y -= 0.5f;
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const float fx = x - ix, fy = y - iy;
  const auto at = [&](int px, int py) {
    px = std::clamp(px, 0, width_ - 1);
    py = std::clamp(py, 0, height_ - 1);
    return px_[static_cast<size_t>(py) * width_ + px];
  };
  // The mixing uses the stored premultiplied values, so transparent neighbours add no colour of
  // their own to an edge. Alpha is divided out afterwards.
  const Rgba top = mix(at(ix, iy), at(ix + 1, iy), fx);
  const Rgba bottom = mix(at(ix, iy + 1), at(ix + 1, iy + 1), fx);
  const Rgba p = mix(top, bottom, fy);
  if (p.a <= 0) return {0, 0, 0, 0};
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Canvas::draw(const Canvas& src, float x, float y, float w, float h) {
  const float sx = src.width() / w, sy = src.height() / h;
  // Average a few source samples per target pixel so shrinking does not alias.
  const int taps = std::clamp(static_cast<int>(std::ceil(std::max(sx, sy))), 1, 4);
  for (int ty = std::max(0, static_cast<int>(y)); ty < std::min(height_, static_cast<int>(y + h));
       ++ty) {
    for (int tx = std::max(0, static_cast<int>(x)); tx < std::min(width_, static_cast<int>(x + w));
         ++tx) {
      Rgba sum{};
      for (int j = 0; j < taps; ++j) {
        for (int i = 0; i < taps; ++i) {
          const float u = (tx - x + (i + 0.5f) / taps) * sx;
          const float v = (ty - y + (j + 0.5f) / taps) * sy;
          const Rgba c = src.sample(u, v);
          // Weighting by alpha keeps the hidden colour of transparent samples out of the average.
          sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
        }
      }
      const float n = static_cast<float>(taps * taps);
      if (sum.a <= 0) continue;
      // Colour is divided by the summed alpha but alpha by the sample count. If one of four
      // samples is opaque red, the result is pure red at 0.25 alpha.
      blend(tx, ty, {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n}, 1);
    }
  }
}
