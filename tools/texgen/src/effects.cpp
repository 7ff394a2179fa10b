// Particle and projector sprites: blob shadow, rain, screen drops, snow, sparks, smoke; the toon
// lookup's colour ramp.
#include <string>

#include "noise.h"
#include "sink.h"
#include "style.h"

namespace {

Canvas blobShadow() {
  const int s = 128;
  Canvas c(s, s);
  c.apply([&](int x, int y, Rgba) {
    const float d = std::hypot(x + 0.5f - s * 0.5f, y + 0.5f - s * 0.5f) / (s * 0.5f);
    const float a = std::pow(clamp01(1 - d), 1.5f) * 0.75f;
    return withAlpha(hex(0x101420), a);
  });
  return c;
}

Canvas rainDrop() {
  Canvas c(32, 128);
  const Shape streak = capsule({16, 10}, {16, 112}, 4);
  c.fill(streak, vertical(0, 128, withAlpha(hex(0xd8ecff), 0.0f), withAlpha(hex(0xeaf5ff), 0.9f)),
         3);
  return c;
}

void drop(Canvas& c, V2 p, float r) {
  c.fill(circle({p.x, p.y + r * 0.15f}, r), withAlpha(hex(0x1a2a40), 0.25f), r * 0.4f);
  c.fill(circle(p, r), radial({p.x + r * 0.3f, p.y + r * 0.35f}, r * 1.3f,
                              withAlpha(hex(0xe8f4ff), 0.55f), withAlpha(hex(0x9cc4e8), 0.3f)));
  c.fill(ellipse({p.x - r * 0.35f, p.y - r * 0.4f}, {r * 0.25f, r * 0.16f}),
         withAlpha(ink::kWhite, 0.9f));
}

Canvas screenDrops() {
  const int s = 256;
  Canvas c(s, s);
  c.setTiled(true);
  Random rnd(301);
  for (int i = 0; i < 14; ++i) {
    drop(c, {rnd.range(0, s), rnd.range(0, s)}, rnd.range(5, 16));
  }
  return c;
}

// The normals of the screen drops, for refraction: each drop a dome whose rim bends most, in
// the same places as screenDrops draws them (the later drop on top). Opaque; flat is (128, 128).
// `swell` scales every dome: the rain animator's frames swell and shrink them a little, so the
// drops on the lens seem to quiver where they sit.
Canvas screenDropsNormal(float swell = 1.0f) {
  const int s = 256;
  struct Spot {
    V2 p;
    float r;
  };
  std::vector<Spot> spots;
  Random rnd(301);
  auto record = [&](V2 p, float r) { spots.push_back({p, r}); };
  for (int i = 0; i < 14; ++i) {
    record({rnd.range(0, s), rnd.range(0, s)}, rnd.range(5, 16) * swell);
  }
  Canvas c(s, s);
  c.apply([&](int x, int y, Rgba) {
    float nx = 0, ny = 0;
    for (const Spot& d : spots) {
      // Tiled like the drops: measure to the nearest copy of each.
      float dx = x + 0.5f - d.p.x, dy = y + 0.5f - d.p.y;
      dx -= s * std::round(dx / s);
      dy -= s * std::round(dy / s);
      const float edge = clamp01(d.r - std::hypot(dx, dy));
      if (edge <= 0) continue;
      // Image rows run down, texture v runs up.
      nx = lerp(nx, dx / d.r, edge);
      ny = lerp(ny, -dy / d.r, edge);
    }
    return Rgba{0.5f + 0.5f * nx, 0.5f + 0.5f * ny, 1.0f, 1.0f};
  });
  return c;
}

Canvas snowflake() {
  const int s = 128;
  Canvas c(s, s);
  const V2 m = {s * 0.5f, s * 0.5f};
  c.fill(circle(m, s * 0.46f), withAlpha(ink::kWhite, 0.25f), s * 0.3f);
  std::vector<Shape> arms;
  for (int i = 0; i < 6; ++i) {
    const float a = i * kPi / 3;
    const V2 dir = {std::sin(a), -std::cos(a)};
    const V2 tip = m + dir * (s * 0.4f);
    arms.push_back(capsule(m, tip, s * 0.03f));
    for (float at : {0.5f, 0.75f}) {
      const V2 base = m + dir * (s * 0.4f * at);
      for (float side : {-1.0f, 1.0f}) {
        arms.push_back(capsule(base, base + rotated(dir, side * 0.8f) * (s * 0.1f), s * 0.022f));
      }
    }
  }
  c.fill(unite(arms), withAlpha(ink::kWhite, 0.95f));
  return c;
}

Canvas spark() {
  const int s = 64;
  Canvas c(s, s);
  c.apply([&](int x, int y, Rgba) {
    const float dx = (x + 0.5f - s * 0.5f) / (s * 0.5f), dy = (y + 0.5f - s * 0.5f) / (s * 0.5f);
    const float d = std::hypot(dx, dy);
    const float core = std::pow(clamp01(1 - d), 3.0f);
    const float rays = std::pow(clamp01(1 - std::fabs(dx * dy) * 40), 4.0f) * clamp01(1 - d);
    const float a = clamp01(core + rays * 0.6f);
    return withAlpha(mix(hex(0xff9a2e), hex(0xfff6c8), core), a);
  });
  return c;
}

Canvas smoke() {
  const int s = 128;
  Canvas c(s, s);
  Random rnd(311);
  for (int i = 0; i < 7; ++i) {
    const float a = i * 2 * kPi / 7;
    const V2 p = V2{s * 0.5f, s * 0.5f} + V2{std::cos(a), std::sin(a)} * (s * 0.16f);
    c.fill(circle(p, s * rnd.range(0.14f, 0.2f)), withAlpha(hex(0xd8dbe2), 0.35f), s * 0.12f);
  }
  c.fill(circle({s * 0.5f, s * 0.5f}, s * 0.22f), withAlpha(hex(0xeceef2), 0.4f), s * 0.15f);
  return c;
}

// The colour ramp a toon lookup is baked from: x is N·L from 0 (light behind) to 1 (light in
// front), y is N·V from the bottom (grazing) to the top (facing the view). Three flat tones with
// one-pixel steps: a cool shade, a middle tone and the lit tone, a little lighter towards the view.
Canvas toonRamp() {
  const int w = 64, h = 16;
  const Rgba shadeTone = hex(0x5c6079), middle = hex(0xb4b2bc), lit = hex(0xfff8ec);
  Canvas c(w, h);
  c.apply([&](int x, int y, Rgba) {
    const float steps = (x + 0.5f) - w * 0.45f, lift = 0.06f * (1 - (y + 0.5f) / h);
    const Rgba tone = mix(mix(shadeTone, middle, clamp01(steps + 0.5f)), lit,
                          clamp01((x + 0.5f) - w * 0.72f + 0.5f));
    return shade(tone, -lift);
  });
  return c;
}

}  // namespace

void drawEffects(Sink& out) {
  out.save("lookup/toon_ramp.png", toonRamp(), false);
  out.save("world/fx/blob_shadow.png", blobShadow());
  out.save("world/fx/rain_drop.png", rainDrop());
  out.save("world/fx/screen_drops.png", screenDrops());
  out.save("world/fx/screen_drops_normal.png", screenDropsNormal(), false);
  const float swells[] = {0.92f, 1.0f, 1.08f, 1.0f};
  for (int k = 0; k < 4; ++k) {
    out.save("world/fx/screen_drops_normal_" + std::to_string(k) + ".png",
             screenDropsNormal(swells[k]), false);
  }
  out.save("world/fx/snowflake.png", snowflake());
  out.save("world/fx/spark.png", spark());
  out.save("world/fx/smoke.png", smoke());
}
