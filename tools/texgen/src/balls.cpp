// The seventeen ball skins: 0 is the plain ball, 1 … 16 are the skins the menu
// unlocks. Each is a colour per direction on the sphere, so its map has no seam.
#include <array>
#include <string>
#include <vector>

#include "noise.h"
#include "sink.h"
#include "sphere.h"
#include "style.h"

namespace {

// Rounding can leave y a hair beyond 1, where asin gives NaN, hence the clamp. The result runs
// from -pi/2 to pi/2.
float latitude(V3 d) {
  return std::asin(std::clamp(d.y, -1.0f, 1.0f));
}
// Zero faces +z, and the value jumps from pi to -pi behind, at -z. Patterns built on it must match
// across that jump.
float longitude(V3 d) {
  return std::atan2(d.x, d.z);
}
// Floor, unlike a cast, keeps negative input in 0 to 1: -0.25 gives 0.75.
float fract(float v) {
  return v - std::floor(v);
}

// Twelve unit vectors, from the corners of three golden rectangles at right angles to each other.
std::vector<V3> icosahedron() {
  const float p = 1.618034f;
  std::vector<V3> v;
  for (float a : {-1.0f, 1.0f}) {
    for (float b : {-p, p}) {
      v.push_back(normalized({0, a, b}));
      v.push_back(normalized({a, b, 0}));
      v.push_back(normalized({b, 0, a}));
    }
  }
  return v;
}

// Twenty unit vectors: the eight corners of a cube and twelve more from golden-ratio rectangles.
std::vector<V3> dodecahedron() {
  const float p = 1.618034f, q = 1 / p;
  std::vector<V3> v;
  for (float a : {-1.0f, 1.0f}) {
    for (float b : {-1.0f, 1.0f}) {
      for (float c : {-1.0f, 1.0f})
        v.push_back(normalized({a, b, c}));
      v.push_back(normalized({0, a * q, b * p}));
      v.push_back(normalized({a * q, b * p, 0}));
      v.push_back(normalized({b * p, 0, a * q}));
    }
  }
  return v;
}

// Evenly spread points for dimples and dots.
std::vector<V3> spiralPoints(int n) {
  std::vector<V3> v;
  for (int i = 0; i < n; ++i) {
    // Equal steps in y cut the sphere into bands of equal area, and the half step keeps points off
    // the poles. With 330 points the first y is about 0.997.
    const float y = 1 - (i + 0.5f) * 2 / n, r = std::sqrt(1 - y * y);
    // Turning by the golden angle, about 137.5 degrees, stops successive points from lining up in
    // columns.
    const float a = i * 2.399963f;
    v.push_back({r * std::cos(a), y, r * std::sin(a)});
  }
  return v;
}

// For unit vectors the dot product is the cosine of the angle between them, so nearness can be
// ranked without acos.
struct Nearest {
  int index;
  float best, second;  // dot products, larger is nearer
};
Nearest nearest(const std::vector<V3>& pts, V3 d) {
  // -2 is below any dot product of unit vectors, so the first point always replaces it. An empty
  // list returns index 0 with both values still at -2.
  Nearest n{0, -2, -2};
  for (size_t i = 0; i < pts.size(); ++i) {
    const float k = dot(pts[i], d);
    if (k > n.best) {
      n.second = n.best;
      n.best = k;
      n.index = static_cast<int>(i);
    } else if (k > n.second) {
      n.second = k;
    }
  }
  return n;
}

Rgba plain(V3 d) {
  return mix(hex(0xe9edf3), hex(0xd5dce6), 0.5f + 0.5f * fbm3(d * 2, 3, 1));
}

Rgba league(V3 d) {
  // Built on the first call and kept, as this runs for every sample. The icosahedron's points go
  // in first, so an index below 12 identifies them.
  static const std::vector<V3> pts = [] {
    std::vector<V3> v = icosahedron();
    for (V3 p : dodecahedron())
      v.push_back(p);
    return v;
  }();
  const Nearest n = nearest(pts, d);
  // The best two scores are almost equal on the border between two points' regions, which draws
  // the seam line.
  if (n.best - n.second < 0.012f) return hex(0x2a3558);
  return n.index < 12 ? hex(0xff6b35) : hex(0xf8f8f4);
}

Rgba bowling(V3 d) {
  // One noise shifts the lookup position of another, which bends its blobs into swirls.
  const float swirl = fbm3(d * 2.2f + V3{fbm3(d * 3, 3, 5) * 1.5f, 0, 0}, 4, 6);
  Rgba c = mix(hex(0x5a2a9c), hex(0x2e6fd8), smoothstep(-0.3f, 0.4f, swirl));
  c = mix(c, hex(0xd85ac0), smoothstep(0.25f, 0.5f, swirl) * 0.6f);
  // The thresholds are cosines: the hole reaches about 5.7 degrees from its centre and the rim
  // about 6.8. The hole returns at once, so later shading cannot touch it.
  for (V3 hole : {V3{0, 0.28f, 1}, V3{-0.22f, 0.52f, 1}, V3{0.22f, 0.52f, 1}}) {
    const float k = dot(normalized(hole), d);
    if (k > 0.995f) return hex(0x140a24);
    if (k > 0.993f) c = shade(c, 0.35f);
  }
  return c;
}

Rgba basket(V3 d) {
  const float w = 0.025f;
  // Two great circles and a mirrored pair of curves. The curves lie at |z| = 0.72 on the equator
  // and bend to 0.645 at y = 0.5.
  const bool seam = std::fabs(d.x) < w || std::fabs(d.y) < w ||
                    std::fabs(std::fabs(d.z) - 0.72f + 0.3f * d.y * d.y) < w;
  if (seam) return hex(0x2a1c14);
  return mix(hex(0xf07b2a), hex(0xe2671c), 0.5f + 0.5f * fbm3(d * 3, 2, 8));
}

Rgba beach(V3 d) {
  // The caps cover the poles, where the six gores would narrow to a point. They reach about 16
  // degrees from the pole, with a grey ring out to 19.
  if (std::fabs(d.y) > 0.96f) return hex(0xffffff);
  if (std::fabs(d.y) > 0.945f) return hex(0xd7d7d7);
  const std::array<Rgba, 6> gores = {hex(0xef4f4f), hex(0xffffff), hex(0x3d8bff),
                                     hex(0xffd23f), hex(0xffffff), hex(0x4cc46a)};
  const float u = fract(longitude(d) / (2 * kPi) + 0.5f);
  // The modulo catches u * 6 rounding up to 6, which would index past the array.
  return gores[static_cast<int>(u * 6) % 6];
}

Rgba stripes(V3 d) {
  const std::array<Rgba, 4> bands = {hex(0x2bbfa8), hex(0xfff7e8), hex(0xff7a6b), hex(0xfff7e8)};
  // Pole to pole maps to 0 to 10, so each band is 18 degrees high. The equator gives t = 5, which
  // picks colour 5 % 4 = 1.
  const float t = (latitude(d) / kPi + 0.5f) * 10;
  return bands[static_cast<int>(t) % 4];
}

Rgba golf(V3 d) {
  static const std::vector<V3> pts = spiralPoints(330);
  const Nearest n = nearest(pts, d);
  // Rounding may push the dot product above 1, where acos returns NaN.
  const float a = std::acos(std::min(1.0f, n.best));
  // With its edges given in reverse, smoothstep falls as the angle grows: 1 up to 0.03 radians, 0
  // from 0.09.
  const float dimple = smoothstep(0.09f, 0.03f, a);
  // The tint is weaker in the middle of a dimple, 0.4 at the centre against about 0.6 at 0.05
  // radians, so it reads as a shaded hollow.
  return mix(hex(0xfbfcff), hex(0xc9d6ea), dimple * (0.4f + 0.6f * smoothstep(0.0f, 0.08f, a)));
}

Rgba volley(V3 d) {
  // The sphere is treated as a cube: the largest component picks the face, and dividing by it
  // gives a position from -1 to 1. That component is at least 0.577 on a unit vector, so the
  // division cannot fail. Each face measures along a different axis, so the strips turn by 90
  // degrees between neighbours.
  const V3 a = {std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)};
  float across;
  int axis;
  if (a.x >= a.y && a.x >= a.z) {
    axis = 0;
    across = d.y / a.x;
  } else if (a.y >= a.z) {
    axis = 1;
    across = d.z / a.y;
  } else {
    axis = 2;
    across = d.x / a.z;
  }
  const float t = (across + 1) * 1.5f;
  const float edge = std::min(fract(t), 1 - fract(t));
  if (edge < 0.03f || std::fabs(std::fabs(across) - 1) < 0.02f) return hex(0x3a4a6a);
  const std::array<Rgba, 3> panels = {hex(0xffd23f), hex(0x2f6fe0), hex(0xffffff)};
  // Adding the axis rotates the colour order per face: the middle strip is blue on the x faces and
  // white on the y faces.
  return panels[(static_cast<int>(std::min(t, 2.999f)) + axis) % 3];
}

Rgba planet(V3 d) {
  const float land = fbm3(d * 1.8f, 5, 11);
  const float lat = std::fabs(d.y);
  // The layers go from the bottom up: sea, land, dry tint near the equator, polar ice, then
  // clouds. Ice replaces land and sea alike, so it must follow both.
  Rgba c = mix(hex(0x1f5fbf), hex(0x3a8ee8), smoothstep(-0.3f, 0.05f, land));
  if (land > 0.06f) c = mix(hex(0x5cb85c), hex(0xc9b27a), smoothstep(0.15f, 0.4f, land));
  if (land > 0.06f && lat < 0.3f) c = mix(c, hex(0xd8c17e), 0.3f);
  if (lat > 0.86f + 0.05f * fbm3(d * 4, 2, 12)) c = hex(0xf4f8ff);
  // The extra y term makes the noise change faster from north to south than around the ball, which
  // draws the clouds out along the latitudes.
  const float cloud = smoothstep(0.15f, 0.4f, fbm3(d * 3 + V3{0, d.y * 4, 0}, 4, 13));
  return mix(c, hex(0xffffff), cloud * 0.75f);
}

Rgba marble(V3 d) {
  // Turbulence (summed absolute noise) bends straight bands into veins.
  float turb = 0, amp = 1;
  for (int o = 0; o < 4; ++o) {
    // The absolute value leaves sharp creases where the noise crosses zero. Frequency doubles from
    // 2 to 16 while the weight halves, so fine detail only roughens the large bends.
    turb += std::fabs(noise3(d * (2.0f * (1 << o)), 21 + o)) * amp;
    amp *= 0.5f;
  }
  const float t = d.x * 4 + d.y * 3 + turb * 5;
  // Both peak where sin(t) is zero, and the exponent sets the width. At |sin t| = 0.1 the band is
  // still 0.66 but the line only 0.015, a thin dark core in a soft vein.
  const float band = std::pow(1 - std::fabs(std::sin(t)), 4.0f);
  const float line = std::pow(1 - std::fabs(std::sin(t)), 40.0f);
  Rgba c = mix(hex(0xf7f3ec), hex(0xb9c2d3), band * 0.55f);
  return mix(c, hex(0x5d6b88), line * 0.8f);
}

Rgba lava(V3 d) {
  const CellHit h = cells3(d * 3.2f + V3{fbm3(d * 4, 2, 31) * 0.3f, 0, 0}, 32);
  // The two nearest distances are equal on a cell border, so this is zero there and grows inwards.
  // The yellow below uses a narrower range than the orange, which puts the hottest colour in the
  // middle of the crack.
  const float crack = h.second - h.nearest;
  Rgba rock = mix(hex(0x2b1d1f), hex(0x4a3030), 0.5f + 0.5f * fbm3(d * 3, 2, 33));
  const float glow = smoothstep(0.16f, 0.0f, crack);
  rock = mix(rock, hex(0xff5a1f), glow);
  return mix(rock, hex(0xffd23f), smoothstep(0.05f, 0.0f, crack));
}

Rgba ice(V3 d) {
  const CellHit h = cells3(d * 2.6f, 41);
  const float crack = h.second - h.nearest;
  Rgba c = mix(hex(0x9fdcf5), hex(0xdff6ff), 0.5f + 0.5f * fbm3(d * 3, 4, 42));
  // The hash is constant within a cell, so each plate of ice gets one even tint.
  c = mix(c, hex(0x6fc0e8), 0.25f * hash01(h.id));
  c = mix(c, hex(0xffffff), smoothstep(0.06f, 0.0f, crack) * 0.85f);
  return mix(c, hex(0xffffff), smoothstep(0.3f, 0.6f, fbm3(d * 5, 2, 43)) * 0.5f);
}

Rgba wood(V3 d) {
  // Distance from the x axis makes rings around it, as in a turned log, and the noise makes them
  // uneven.
  const float r = std::sqrt(d.y * d.y + d.z * d.z) * 7 + fbm3(d * 3, 4, 51) * 1.2f;
  const float ring = fract(r);
  // The colour darkens gradually, then drops back at once when fract wraps, giving each ring one
  // soft side and one hard edge.
  Rgba c = mix(hex(0xd9a066), hex(0xa8682f), smoothstep(0.55f, 0.95f, ring));
  // The lower frequency along x stretches the noise into streaks that follow the log.
  const float grain = fbm3(V3{d.x * 2, d.y * 12, d.z * 12}, 2, 52);
  return shade(c, grain * 0.05f);
}

Rgba checker(V3 d) {
  // Cells are 30 degrees each way. Twelve is even, so columns 11 and 0 differ in colour and the
  // checks continue across the longitude jump.
  const int u = static_cast<int>(std::floor((longitude(d) / (2 * kPi) + 0.5f) * 12));
  const int v = static_cast<int>(std::floor((latitude(d) / kPi + 0.5f) * 6));
  return ((u + v) % 2 == 0) ? hex(0x22304a) : hex(0xf7f7f2);
}

Rgba eye(V3 d) {
  const float k = d.z;  // the eye looks along +z
  if (k > 0.985f) return hex(0x10131c);
  const V3 glint = normalized({-0.12f, 0.14f, 1});
  if (dot(d, glint) > 0.9985f) return hex(0xffffff);
  if (k > 0.88f) {
    const float a = std::atan2(d.y, d.x);
    // A whole number of waves, 40, fits round the iris, so the fibres meet where atan2 jumps.
    const float fibre = 0.5f + 0.5f * std::sin(a * 40 + fbm3(d * 20, 2, 61) * 4);
    // 0.105 is 0.985 - 0.88, so the blend runs from 0 at the iris's outer edge to 1 at the pupil.
    const Rgba iris = mix(hex(0x2a8fd8), hex(0x5cc4a8), (k - 0.88f) / 0.105f);
    return mix(shade(iris, -0.2f), shade(iris, 0.15f), fibre);
  }
  if (k > 0.87f) return hex(0x1d4f7a);
  Rgba c = hex(0xfbf8f2);
  const float vein =
      std::pow(1 - std::fabs(fbm3(d * 6, 4, 62)), 24.0f) * smoothstep(0.5f, -0.6f, k);
  return mix(c, hex(0xe0525a), vein * 0.8f);
}

Rgba galaxy(V3 d) {
  Rgba c = mix(hex(0x0d1030), hex(0x2a1f5c), 0.5f + 0.5f * fbm3(d * 2, 4, 71));
  const float neb = smoothstep(0.1f, 0.5f, fbm3(d * 2.5f, 5, 72));
  c = mix(c, hex(0xd45bc4), neb * 0.55f);
  c = mix(c, hex(0x4fd0e8), smoothstep(0.2f, 0.6f, fbm3(d * 3.5f, 4, 73)) * 0.4f);
  const CellHit s = cells3(d * 22, 74);
  // Only cells whose hash passes 0.55 get a star, a bit under half of them, which breaks up the
  // even spacing of the cells.
  const float star = smoothstep(0.12f, 0.02f, s.nearest) * (hash01(s.id) > 0.55f ? 1.0f : 0.0f);
  return mix(c, hex(0xffffff), star);
}

Rgba candy(V3 d) {
  const float t = (longitude(d) / (2 * kPi)) * 6 + latitude(d) / kPi * 5;
  const std::array<Rgba, 4> cols = {hex(0xef3b5b), hex(0xfff7f2), hex(0xff9fc0), hex(0xfff7f2)};
  // fract keeps the index from going negative west of the zero meridian: t = -1 gives 0.75 * 4,
  // colour 3.
  return cols[static_cast<int>(std::floor(fract(t / 4) * 4)) % 4];
}

// The position here is the number in the output file names, so moving an entry changes which skin
// a file shows.
const std::array<SphereFn, 17> kSkins = {plain, league,  bowling, basket, beach, stripes,
                                         golf,  volley,  planet,  marble, lava,  ice,
                                         wood,  checker, eye,     galaxy, candy};

// A locked skin cell: the design as a dim two-tone print of a few grey levels, so the
// player sees what the skin will be, under a padlock.
Canvas lockedCell(const Canvas& icon) {
  Canvas c(icon.width(), icon.height());
  c.draw(icon, 0, 0, static_cast<float>(icon.width()), static_cast<float>(icon.height()));
  c.apply([](int, int, Rgba p) {
    // Rounds to five levels from 0 to 1: a luma of 0.6 becomes 0.5. Alpha is kept, so the ball's
    // outline stays smooth.
    const float level = std::round(luma(p) * 4) / 4;
    return withAlpha(mix(hex(0x2a3450), hex(0x8d98b0), level), p.a);
  });
  // Drawn after the recolouring so that the padlock keeps its own colours.
  drawLock(c, {icon.width() * 0.5f, icon.height() * 0.52f}, icon.width() * 0.2f);
  return c;
}

}  // namespace

void drawBalls(Sink& out) {
  for (size_t i = 0; i < kSkins.size(); ++i) {
    const std::string n = std::to_string(i);
    out.save("balls/ball" + n + ".png", equirect(kSkins[i], 512, 256, 2), false, 4);
    const Canvas icon = sphereIcon(kSkins[i], 256, IconView{});
    out.save("balls/icons/ball" + n + ".png", icon, true, 4);
    // Skin 0 needs no locked picture. The locked cell is made from the finished icon, so the two
    // match in shape.
    if (i > 0) out.save("ui/menu/ball_locked" + n + ".png", lockedCell(icon), true, 3);
  }
}
