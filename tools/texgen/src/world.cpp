// Tiling surface textures of the four stages. Noise repeats on the tile's period and
// shapes wrap around the edges, so every texture repeats without a seam.
#include <functional>

#include "noise.h"
#include "sink.h"
#include "style.h"

namespace {

constexpr int kTile = 256;

// Fills a tile from a function of the pixel centre, in tile units (0..1).
Canvas field(const std::function<Rgba(float, float)>& fn, int size = kTile) {
  Canvas c(size, size);
  c.apply([&](int x, int y, Rgba) { return fn((x + 0.5f) / size, (y + 0.5f) / size); });
  // Set after the base is painted: the shapes that callers add to the returned canvas are the ones
  // that can cross an edge and have to wrap.
  c.setTiled(true);
  return c;
}

// Scaling by period puts u = 0 and u = 1 one whole period apart, where the noise is equal. Adding
// an offset to u, as planks() does, keeps that true.
float fbm(float u, float v, int period, int octaves, uint32_t seed) {
  return tileFbm(u * period, v * period, period, octaves, seed);
}

Canvas snow() {
  Canvas c = field([](float u, float v) {
    const float drift = fbm(u, v, 4, 4, 101);
    return mix(hex(0xe8eff9), hex(0xfbfdff), smoothstep(-0.6f, 0.6f, drift));
  });
  Random rnd(102);
  for (int i = 0; i < 60; ++i) {
    const V2 p = {rnd.range(0, kTile), rnd.range(0, kTile)};
    c.fill(circle(p, rnd.range(0.6f, 1.4f)), withAlpha(ink::kWhite, 0.9f));
  }
  return c;
}

Canvas ice() {
  Canvas c = field([](float u, float v) {
    // The gap between the second nearest and the nearest cell point falls to zero on the border of
    // two cells, so the last mix whitens a thin line there: a gap of 0.025 gives 0.5 * 0.8 = 0.4.
    // The id gives each cell a flat tint.
    const CellHit h = tileCells(u * 5, v * 5, 5, 111);
    const float depth = fbm(u, v, 3, 4, 112);
    Rgba col = mix(hex(0x8fd3f0), hex(0xd8f3ff), smoothstep(-0.5f, 0.5f, depth));
    col = mix(col, hex(0xb8e6fa), 0.3f * hash01(h.id));
    return mix(col, hex(0xffffff), smoothstep(0.05f, 0.0f, h.second - h.nearest) * 0.8f);
  });
  Random rnd(113);
  for (int i = 0; i < 6; ++i) {
    const V2 a = {rnd.range(0, kTile), rnd.range(0, kTile)};
    c.fill(capsule(a, a + V2{rnd.range(30, 70), rnd.range(-20, 20)}, 1.2f),
           withAlpha(ink::kWhite, 0.5f));
  }
  return c;
}

Canvas snowTrack() {
  return field([](float u, float v) {
    const float n = fbm(u, v, 4, 3, 121);
    // Eight grooves per tile, 32 px each, is a whole number, so the wave closes at the edge; the
    // noise only bends them. The power of 6 below narrows them: 0.5 falls to 0.016.
    const float groove = 0.5f + 0.5f * std::sin((u * 8 + n * 0.15f) * 2 * kPi);
    Rgba c = mix(hex(0xc9d8ec), hex(0xe9f0fa), smoothstep(-0.5f, 0.5f, n));
    return mix(c, hex(0xaebfd8), std::pow(groove, 6.0f) * 0.5f);
  });
}

Canvas canyonRock() {
  return field([](float u, float v) {
    const float warp = fbm(u, v, 3, 3, 131) * 0.08f;
    const float layer = (v + warp) * 8;
    // The mask also wraps layers that the warp pushes past either end: -1 becomes 7 and 8 becomes
    // 0, which keeps the index in range and the bands continuous across the edge.
    const int band = static_cast<int>(std::floor(layer)) & 7;
    const Rgba tones[8] = {hex(0xc8683c), hex(0xd9824e), hex(0xb95a34), hex(0xe39a62),
                           hex(0xcc7044), hex(0xa84f30), hex(0xdc8a55), hex(0xc4643a)};
    Rgba c = tones[band];
    // Distance to the nearest band boundary, in bands of 32 px, so the dark line reaches about 2
    // px to each side.
    const float edge = std::fabs(layer - std::round(layer));
    c = shade(c, -0.25f * smoothstep(0.06f, 0.0f, edge));
    return shade(c, fbm(u, v, 8, 3, 132) * 0.08f);
  });
}

Canvas sand() {
  return field([](float u, float v) {
    const float n = fbm(u, v, 4, 3, 141);
    const float ripple = 0.5f + 0.5f * std::sin((v * 10 + n * 0.6f) * 2 * kPi);
    Rgba c = mix(hex(0xe6c48a), hex(0xf3dba8), ripple * 0.6f + 0.2f);
    return shade(c, fbm(u, v, 32, 2, 142) * 0.05f);
  });
}

Canvas grass() {
  Canvas c = field([](float u, float v) {
    const float n = fbm(u, v, 4, 4, 151);
    return mix(hex(0x4f9a45), hex(0x7cc25a), smoothstep(-0.5f, 0.5f, n));
  });
  Random rnd(152);
  for (int i = 0; i < 260; ++i) {
    const V2 base = {rnd.range(0, kTile), rnd.range(0, kTile)};
    // y grows downwards, so the minus makes the blades point up, 6 to 12 px tall.
    const V2 tip = base + V2{rnd.range(-3, 3), -rnd.range(6, 12)};
    const Rgba col = rnd.next() < 0.5f ? hex(0x3d7f38) : hex(0x93d46a);
    c.fill(capsule(base, tip, 1.1f), withAlpha(col, 0.8f));
  }
  return c;
}

Canvas planks() {
  Canvas c = field([](float u, float v) {
    // v stays below 1, so row is 0 to 3. It also picks the grain's offset and seed, which makes
    // the grain jump between planks; the dark gaps drawn below lie on those jumps.
    const int row = static_cast<int>(v * 4);
    const float shift = hash01(row, 161) * 0.7f;
    const float grain = fbm(u + shift, v * 0.25f, 4, 3, 162 + row);
    const float streak = 0.5f + 0.5f * std::sin((v * 4 * 9 + grain * 3) * 2 * kPi);
    Rgba col = mix(hex(0xb57a45), hex(0xd09a5e), streak * 0.6f + 0.2f);
    return shade(col, (hash01(row, 163) - 0.5f) * 0.15f);
  });
  for (int row = 0; row < 4; ++row) {
    // The gap for row 0 lies on the tile's edge, and its upper half wraps to the bottom to close
    // row 3.
    const float y = row * kTile / 4.0f;
    c.fill(roundBox({kTile * 0.5f, y}, {kTile * 0.5f + 2, 1.5f}, 0), hex(0x5a3a22));
    // Between 25.6 and 230.4 px, so the nails 10 px to either side stay clear of the tile's edge.
    const float joint = (hash01(row, 164) * 0.8f + 0.1f) * kTile;
    c.fill(roundBox({joint, y + kTile / 8.0f}, {1.5f, kTile / 8.0f}, 0), hex(0x5a3a22));
    for (float nx : {joint - 10, joint + 10}) {
      for (float ny : {y + 10, y + kTile / 4.0f - 10}) {
        c.fill(circle({nx, ny}, 2.5f), hex(0x4a4a52));
      }
    }
  }
  return c;
}

Canvas asphalt() {
  Canvas c = field([](float u, float v) {
    const float n = fbm(u, v, 4, 3, 171);
    return mix(hex(0x3a3d44), hex(0x4a4e56), smoothstep(-0.5f, 0.5f, n));
  });
  Random rnd(172);
  for (int i = 0; i < 220; ++i) {
    const V2 p = {rnd.range(0, kTile), rnd.range(0, kTile)};
    c.fill(circle(p, rnd.range(0.6f, 1.5f)), rnd.next() < 0.5f ? hex(0x5f636c) : hex(0x2c2e34));
  }
  return c;
}

Canvas concrete() {
  Canvas c = field([](float u, float v) {
    const float n = fbm(u, v, 4, 4, 181);
    return mix(hex(0xa9adb3), hex(0xc4c7cc), smoothstep(-0.5f, 0.5f, n));
  });
  for (float at : {0.0f, kTile * 0.5f}) {
    c.fill(roundBox({at, kTile * 0.5f}, {1.2f, kTile * 0.5f + 2}, 0), hex(0x8a8e95));
    c.fill(roundBox({kTile * 0.5f, at}, {kTile * 0.5f + 2, 1.2f}, 0), hex(0x8a8e95));
  }
  return c;
}

Canvas metalPlate() {
  Canvas c = field([](float u, float v) {
    return mix(hex(0x8c96a3), hex(0xa8b1bc), 0.5f + 0.5f * fbm(u, v, 2, 2, 191));
  });
  const int n = 8;
  const float step = static_cast<float>(kTile) / n;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const V2 p = {(i + 0.5f) * step, (j + 0.5f) * step};
      // Neighbouring bumps lean about 45 degrees in opposite ways. n has to stay even, or the
      // first and last columns would lean alike where tiles meet.
      const float a = ((i + j) % 2 == 0) ? 0.78f : -0.78f;
      const Shape bump = rotate(capsule(p - V2{9, 0}, p + V2{9, 0}, 3.2f), p, a);
      c.fill(moved(bump, {1.2f, 1.2f}), withAlpha(hex(0x4e5660), 0.7f), 2);
      c.fill(bump, vertical(p.y - 8, p.y + 8, hex(0xd6dde5), hex(0x8f99a6)));
    }
  }
  return c;
}

Canvas glass() {
  Canvas c(kTile, kTile, withAlpha(hex(0xa6d8f2), 0.35f));
  c.setTiled(true);
  for (float at : {40.0f, 150.0f}) {
    // Each streak shifts left by exactly kTile over the height: 40 to 70 at the top becomes -216
    // to -186 at the bottom, which wraps back to 40 to 70 and meets the next tile.
    const Shape streak = polygon({{at, 0}, {at + 30, 0}, {at - 226, kTile}, {at - 256, kTile}});
    c.fill(streak, withAlpha(ink::kWhite, 0.18f), 3);
  }
  c.fill(roundBox({kTile * 0.5f, kTile * 0.5f}, {kTile * 0.5f + 2, 2}, 0),
         withAlpha(ink::kWhite, 0.25f));
  return c;
}

Canvas hazard() {
  return field([](float u, float v) {
    // Moving u or v by 1 adds 4 whole stripe pairs, so the pattern repeats. For u = v = 0.05 the
    // value is 8.4; its fraction, 0.4, is below 0.5 and the pixel is dark.
    const bool dark = std::fmod((u + v) * 4 + 8, 1.0f) < 0.5f;
    const float wear = smoothstep(0.35f, 0.6f, fbm(u, v, 8, 3, 201));
    const Rgba col = dark ? hex(0x26272b) : hex(0xffc21a);
    return mix(col, hex(0x8d8a80), wear * 0.45f);
  });
}

Canvas water() {
  return field([](float u, float v) {
    // The offsets repeat with the tile themselves, so bending the cell lookup with them opens no
    // seam.
    const float wu = u + fbm(u, v, 2, 3, 211) * 0.05f, wv = v + fbm(u, v, 2, 3, 212) * 0.05f;
    const CellHit h = tileCells(wu * 4, wv * 4, 4, 213);
    const float line = smoothstep(0.12f, 0.0f, h.second - h.nearest);
    const Rgba deep = mix(hex(0x1f78c8), hex(0x2f9ee0), 0.5f + 0.5f * fbm(u, v, 3, 3, 214));
    return withAlpha(mix(deep, hex(0xbfeaff), line * 0.7f), 0.85f);
  });
}

Canvas bark() {
  return field([](float u, float v) {
    const float warp = fbm(u, v, 2, 3, 221) * 0.15f;
    // The absolute sine repeats every half wave, which gives ten ridges per tile; cracks appear
    // where it drops below 0.15.
    const float ridges = std::fabs(std::sin((u + warp) * 10 * kPi));
    const float cracks = smoothstep(0.15f, 0.0f, ridges);
    Rgba c = mix(hex(0x6b4a30), hex(0x8d6542), fbm(u * 0.5f, v, 8, 3, 222) * 0.5f + 0.5f);
    return mix(c, hex(0x2e1e14), cracks * 0.8f);
  });
}

}  // namespace

void drawWorld(Sink& out) {
  out.save("world/snow.png", snow(), false, 2);
  out.save("world/ice.png", ice(), false, 2);
  out.save("world/snow_track.png", snowTrack(), false, 2);
  out.save("world/canyon_rock.png", canyonRock(), false, 2);
  out.save("world/sand.png", sand(), false, 2);
  out.save("world/grass.png", grass(), false, 2);
  out.save("world/bark.png", bark(), false, 2);
  out.save("world/wood_planks.png", planks(), false, 2);
  out.save("world/asphalt.png", asphalt(), false, 2);
  out.save("world/concrete.png", concrete(), false, 2);
  out.save("world/metal_plate.png", metalPlate(), false, 2);
  // The true goes with glass and water, the two tiles whose base colours are given an alpha below
  // 1.
  out.save("world/glass.png", glass(), true);
  out.save("world/hazard_stripes.png", hazard(), false, 2);
  out.save("world/water.png", water(), true, 2);
}
