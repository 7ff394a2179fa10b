/*
 * Samples a colour-per-direction function into a flat map or a lit round icon, averaging several
 * samples per pixel in both. The map goes from pixel to longitude and latitude to direction, while
 * the icon rebuilds the visible half of the ball from each pixel's place in the disc.
 */
#include "sphere.h"

// The middle of the map (0.5, 0.5) looks along +Z, and u = 0 and u = 1 both look along -Z.
V3 directionAt(float u, float v) {
  const float lon = (u - 0.5f) * 2 * kPi;
  const float lat = (0.5f - v) * kPi;
  return {std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
}

// samples counts per axis and must be at least 1, as the sum is divided by its square.
Canvas equirect(const SphereFn& fn, int w, int h, int samples) {
  Canvas out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Rgba sum{};
      for (int j = 0; j < samples; ++j) {
        for (int i = 0; i < samples; ++i) {
          const float u = (x + (i + 0.5f) / samples) / w;
          const float v = (y + (j + 0.5f) / samples) / h;
          const Rgba c = fn(directionAt(u, v));
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
        }
      }
      const float n = static_cast<float>(samples * samples);
      out.set(x, y, {sum.r / n, sum.g / n, sum.b / n, 1});
    }
  }
  return out;
}

namespace {

// Pitch about the x axis comes first, then yaw about y; swapping them gives a different view.
V3 turn(V3 n, float yaw, float pitch) {
  const float cp = std::cos(pitch), sp = std::sin(pitch);
  const V3 a = {n.x, n.y * cp - n.z * sp, n.y * sp + n.z * cp};
  const float cy = std::cos(yaw), sy = std::sin(yaw);
  return {a.x * cy + a.z * sy, a.y, -a.x * sy + a.z * cy};
}

// Soft studio light: a key from the upper left, a little fill, a specular dot.
Rgba lit(Rgba base, V3 n) {
  const V3 key = normalized({-0.5f, 0.6f, 0.65f});
  const float diffuse = std::max(0.0f, dot(n, key));
  const V3 half = normalized(key + V3{0, 0, 1});
  const float highlight = std::pow(std::max(0.0f, dot(n, half)), 40.0f) * 0.55f;
  // Light can reach 1.10 before the highlight is added, hence the clamp below.
  const float light = 0.42f + 0.68f * diffuse;
  Rgba c = scaled(base, light);
  c = {c.r + highlight, c.g + highlight, c.b + highlight, 1};
  return {clamp01(c.r), clamp01(c.g), clamp01(c.b), 1};
}

}  // namespace

Canvas sphereIcon(const SphereFn& fn, int size, const IconView& view) {
  Canvas out(size, size);
  const float c = size * 0.5f;
  const float r = size * (0.5f - view.margin);
  const float rim = std::max(2.0f, size / 64.0f);
  // Soft contact shadow first, then the ball over it.
  out.fill(ellipse({c, c + r * 0.93f}, {r * 0.75f, r * 0.12f}), withAlpha(hex(0x000000), 0.25f),
           r * 0.15f);
  out.fill(circle({c, c}, r + rim), view.outline);
  constexpr int kSamples = 3;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Rgba sum{};
      for (int j = 0; j < kSamples; ++j) {
        for (int i = 0; i < kSamples; ++i) {
          const float px = (x + (i + 0.5f) / kSamples - c) / r;
          const float py = (c - (y + (j + 0.5f) / kSamples)) / r;
          const float d2 = px * px + py * py;
          if (d2 >= 1) continue;
          const V3 n = {px, py, std::sqrt(1 - d2)};
          // The colour is looked up with the turned normal but lit with the unturned one, so the
          // light stays put while the design turns.
          const Rgba col = lit(fn(turn(n, view.yaw, view.pitch)), n);
          sum = {sum.r + col.r, sum.g + col.g, sum.b + col.b, sum.a + 1};
        }
      }
      if (sum.a <= 0) continue;
      // sum.a counts the samples that hit the ball: 6 of 9 give a coverage of 0.67. Colour is
      // divided by the hits alone, so the edge does not darken.
      const float coverage = sum.a / (kSamples * kSamples);
      out.blend(x, y, {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, 1}, coverage);
    }
  }
  return out;
}
