// Sky boxes of the menu pages: six cube faces per stage, each drawn from one
// colour-per-direction function, so the faces meet without seams.
#include <string>

#include "noise.h"
#include "sink.h"
#include "style.h"

namespace {

using SkyFn = std::function<Rgba(V3)>;

// Gives radians from -pi/2 to pi/2. The clamp matters because rounding can push a unit vector's y
// just past 1, where asin returns NaN.
float elevation(V3 d) {
  return std::asin(std::clamp(d.y, -1.0f, 1.0f));
}
// Azimuth as 0..1 around the horizon.
float around(V3 d) {
  // +Z gives 0.5 and +X gives 0.75. The value jumps between 0 and 1 at -Z, so whatever is drawn
  // from it must repeat over a whole turn or a step shows in the back face.
  return std::atan2(d.x, d.z) / (2 * kPi) + 0.5f;
}

// Height of a ridge line in radians above the horizon; repeats once around.
float ridge(float u, int period, uint32_t seed, float base, float amp) {
  return base + amp * (tileFbm(u * period, 0.5f, period, 4, seed) * 0.5f + 0.5f);
}

// Folding the noise with fabs makes sharp summits where it crosses zero: n = 0 gives base + amp,
// while n = 0.5 or -0.5 gives base + 0.1 * amp.
float peaks(float u, int period, uint32_t seed, float base, float amp) {
  const float n = tileFbm(u * period, 0.5f, period, 4, seed);
  return base + amp * (1 - std::fabs(n) * 1.8f);
}

Rgba gradient(V3 d, Rgba horizon, Rgba top, Rgba ground) {
  const float e = elevation(d);
  // Below the horizon the ground darkens, reaching its full shade a third of a radian down.
  if (e < 0) return mix(ground, shade(ground, -0.25f), clamp01(-e * 3));
  // An exponent below 1 makes the top colour arrive early: halfway up, at 45 degrees, the mix is
  // already about 0.68.
  return mix(horizon, top, std::pow(clamp01(e / (kPi / 2)), 0.55f));
}

Rgba clouds(V3 d, Rgba sky, Rgba cloud, uint32_t seed) {
  if (d.y <= 0.02f) return sky;
  // Projects the direction onto a flat layer overhead, so clouds crowd together towards the
  // horizon. The added 0.3 keeps the divisor well away from zero.
  const V3 p = {d.x / (d.y + 0.3f), 0, d.z / (d.y + 0.3f)};
  const float n = fbm3(p * 1.4f, 3, seed);
  // The second factor starts from zero at the same 0.02 where the early return stops, so the
  // clouds fade out instead of ending in a line.
  const float k = smoothstep(0.05f, 0.3f, n) * smoothstep(0.02f, 0.25f, d.y);
  return mix(sky, cloud, k * 0.85f);
}

Rgba stars(V3 d, Rgba sky) {
  const float k = 180;
  // Cuts space into small cubes and hashes each one, so all directions within a cube share one
  // star value, whichever face is being drawn.
  const V3 q = {std::floor(d.x * k), std::floor(d.y * k), std::floor(d.z * k)};
  const float h = hash01(static_cast<uint32_t>(q.x), static_cast<uint32_t>(q.y),
                         static_cast<uint32_t>(q.z), 77);
  if (d.y < 0.05f || h < 0.985f) return sky;
  // Stretches the narrow range of accepted hashes to 0..1 as brightness, so h = 0.9925 gives a
  // half-bright star, dimmed further near the horizon.
  return mix(sky, ink::kWhite, (h - 0.985f) / 0.015f * smoothstep(0.05f, 0.3f, d.y));
}

Rgba winter(V3 d) {
  const float e = elevation(d), u = around(d);
  Rgba c = clouds(d, gradient(d, hex(0xdcecff), hex(0x5d9ce6), hex(0xeef5ff)), hex(0xffffff), 4);
  // Ranges are painted from far to near, each covering what lies behind it, so the order of these
  // tests sets the depth. Elevation also tints each range from its foot to its summits.
  if (e < peaks(u, 7, 21, 0.08f, 0.34f)) {
    c = mix(hex(0xa9c4e8), hex(0xe6f0ff), clamp01(e / 0.4f));
  }
  if (e < peaks(u, 11, 22, 0.03f, 0.2f)) c = mix(hex(0x7fa3d6), hex(0xc9dbf5), clamp01(e / 0.22f));
  if (e < ridge(u, 13, 23, 0.0f, 0.07f)) c = mix(hex(0xdde9fa), hex(0xf7faff), clamp01(e / 0.07f));
  return c;
}

Rgba canyon(V3 d) {
  const float e = elevation(d), u = around(d);
  Rgba c = gradient(d, hex(0xffd08a), hex(0x5fa8e8), hex(0xe0a56a));
  // The sun sits low over the far mesas.
  const V3 sun = normalized({0.6f, 0.18f, 0.78f});
  // The dot product is the cosine of the angle to the sun: the disc is full within about 8 degrees
  // and gone by 10, and the glow reaches about 26.
  const float s = dot(d, sun);
  c = mix(c, hex(0xfff3c0), smoothstep(0.985f, 0.99f, s) + 0.35f * smoothstep(0.9f, 1.0f, s));
  // Clipping the noise at both ends gives flat tops and flat gaps with steep sides: values under 0
  // stay at 0.04 radians, and values over 0.25 stay at 0.30.
  const float mesa = smoothstep(0.0f, 0.25f, tileFbm(u * 9, 0.3f, 9, 3, 31));
  if (e < 0.04f + 0.26f * mesa) c = mix(hex(0xc8683c), hex(0xe58a4e), clamp01(e / 0.3f));
  const float near = smoothstep(-0.05f, 0.2f, tileFbm(u * 14, 0.8f, 14, 3, 32));
  if (e < 0.01f + 0.14f * near) c = mix(hex(0x9c4128), hex(0xb9573a), clamp01(e / 0.15f));
  return c;
}

// Returns the height of a row of triangular treetops standing on base. A crown is 0.625 cells wide
// to each side and its centre shifts by up to 0.3, so it can lean into the next cell; checking
// both neighbours catches that.
float pines(float u, int count, uint32_t seed, float base, float tall) {
  const float x = u * count;
  const int cell = static_cast<int>(std::floor(x));
  float best = 0;
  for (int k = cell - 1; k <= cell + 1; ++k) {
    // Wraps the cell number so both ends of the circle grow the same trees: with 90 trees, cell -1
    // becomes 89.
    const int id = ((k % count) + count) % count;
    const float centre = k + 0.5f + (hash01(id, seed) - 0.5f) * 0.6f;
    const float h = tall * (0.6f + 0.4f * hash01(id, seed, 1));
    best = std::max(best, h * (1 - std::fabs(x - centre) * 1.6f));
  }
  return base + best;
}

Rgba forest(V3 d) {
  const float e = elevation(d), u = around(d);
  Rgba c = clouds(d, gradient(d, hex(0xe4f4d8), hex(0x4fa3e0), hex(0x3f7a3a)), hex(0xffffff), 9);
  if (e < ridge(u, 5, 41, 0.05f, 0.22f)) c = mix(hex(0x7fb486), hex(0xa5cf9a), clamp01(e / 0.27f));
  // The base is itself a ridge line, so the trees follow rolling ground. The next row has fewer,
  // wider and darker trees, which makes it look nearer.
  if (e < pines(u, 90, 42, ridge(u, 6, 43, 0.02f, 0.08f), 0.16f)) c = hex(0x3f7f4a);
  if (e < pines(u, 60, 44, ridge(u, 7, 45, -0.02f, 0.05f), 0.2f)) c = hex(0x2a5e37);
  return c;
}

Rgba skyline(V3 d, float e, float u, int count, uint32_t seed, float base, Rgba wall, float lit) {
  const float x = u * count;
  // The remainder folds u = 1, where x equals count, back onto building 0.
  const int id = static_cast<int>(std::floor(x)) % count;
  // The power favours low buildings: a hash of 0.25 becomes 0.125, so tall towers are rare.
  const float h = base + 0.08f + 0.3f * std::pow(hash01(id, seed), 1.5f);
  // Zero alpha tells city that this direction is above the roof, so it keeps the colour it already
  // has.
  if (e >= h) return {0, 0, 0, 0};
  const float fx = x - std::floor(x);
  const float wx = fx * 6, wy = e * 70;
  // Six window columns per building and rows 1/70 radian apart, with lit as the share of them that
  // glow. Below the horizon fmod is negative, so the test fails before wy is converted to
  // unsigned.
  const bool window = fx > 0.12f && fx < 0.88f && std::fmod(wx, 1.0f) > 0.35f &&
                      std::fmod(wy, 1.0f) > 0.45f && e < h - 0.012f &&
                      hash01(id, static_cast<uint32_t>(wx), static_cast<uint32_t>(wy), seed) < lit;
  (void)d;
  return window ? hex(0xffd66b) : wall;
}

Rgba city(V3 d) {
  const float e = elevation(d), u = around(d);
  Rgba c = stars(d, gradient(d, hex(0xf0a3a0), hex(0x2b2f6b), hex(0x2a2b3d)));
  for (const auto& [count, seed, base, wall, lit] :
       {std::tuple{48, 51u, 0.04f, hex(0x4b4f7a), 0.25f},
        std::tuple{30, 52u, -0.02f, hex(0x2d3052), 0.4f}}) {
    const Rgba b = skyline(d, e, u, count, seed, base, wall, lit);
    if (b.a > 0) c = b;
  }
  return c;
}

Rgba bonus(V3 d) {
  const float e = elevation(d);
  Rgba c = stars(d, gradient(d, hex(0x4a3a8c), hex(0x0e1030), hex(0x1a1640)));
  const float nebula = smoothstep(0.1f, 0.5f, fbm3(d * 2.5f, 4, 61));
  c = mix(c, hex(0xc56bd6), nebula * 0.35f * smoothstep(0.0f, 0.3f, e));
  const V3 moon = normalized({-0.5f, 0.45f, 0.74f});
  const float m = dot(d, moon);
  // A crisp disc about 4 degrees in radius, followed by a faint halo that reaches about 14
  // degrees.
  c = mix(c, hex(0xfff4d6), smoothstep(0.9965f, 0.997f, m));
  c = mix(c, hex(0xfff4d6), 0.25f * smoothstep(0.97f, 0.997f, m));
  if (e < ridge(around(d), 8, 62, 0.0f, 0.12f)) c = hex(0x241c4a);
  return c;
}

// Direction of the texel centre of a face, matching the renderer's cube lookup.
V3 faceDirection(int face, float sx, float sy) {
  // Neighbouring faces give the same vector along a shared edge: +Z at sx = 1 and +X at sx = -1
  // both give {1, sy, 1}. Changing a sign in one case breaks that match.
  switch (face) {
    case 0:
      return {1, sy, -sx};  // +X
    case 1:
      return {-1, sy, sx};  // -X
    case 2:
      return {sx, 1, -sy};  // +Y
    case 3:
      return {sx, -1, sy};  // -Y
    case 4:
      return {sx, sy, 1};  // +Z
    default:
      return {-sx, sy, -1};  // -Z
  }
}

Canvas face(const SkyFn& fn, int face, int size) {
  Canvas c(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Rgba sum{};
      for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
          // Four samples at the quarter points of each pixel are averaged to smooth hard ridge and
          // window edges. sy is flipped because rows run downwards while y points up.
          const float sx = (x + 0.25f + 0.5f * i) / size * 2 - 1;
          const float sy = 1 - (y + 0.25f + 0.5f * j) / size * 2;
          const Rgba s = fn(normalized(faceDirection(face, sx, sy)));
          sum = {sum.r + s.r * 0.25f, sum.g + s.g * 0.25f, sum.b + s.b * 0.25f, 1};
        }
      }
      c.set(x, y, sum);
    }
  }
  return c;
}

void saveSky(Sink& out, const std::string& name, const SkyFn& fn) {
  // The order must follow the case numbers in faceDirection, since f picks both the name and the
  // direction.
  const char* names[6] = {"right", "left", "up", "down", "front", "back"};
  for (int f = 0; f < 6; ++f) {
    const int size = (f == 2 || f == 3) ? 128 : 384;
    out.save("ui/menu/sky/" + name + "_" + names[f] + ".png", face(fn, f, size), false, 3);
  }
}

}  // namespace

// These names become file names, and sheet.cpp lists the same five for its sky sheet, so a rename
// has to be made in both places.
void drawSkies(Sink& out) {
  saveSky(out, "winter", winter);
  saveSky(out, "canyon", canyon);
  saveSky(out, "forest", forest);
  saveSky(out, "city", city);
  saveSky(out, "bonus", bonus);
}
