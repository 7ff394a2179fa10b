// Particle and projector sprites: blob shadow, rain, screen drops (and the mesh that covers
// their drops), snow, sparks, smoke; the toon lookup's colour ramp.
#include <cstdio>
#include <string>
#include <vector>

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

// The cells (`cell` texels square, rows from the top) of a tiling normal map where some map of
// `maps` is not flat, or is within `reach` texels of a texel that is not: the filter reads that
// far.
std::vector<char> wetCells(const std::vector<Canvas>& maps, int cell, int reach) {
  const int s = maps.front().width(), cells = s / cell;
  std::vector<char> wet(static_cast<size_t>(cells) * cells, 0);
  for (const Canvas& m : maps) {
    for (int y = 0; y < s; ++y) {
      for (int x = 0; x < s; ++x) {
        const Rgba n = m.get(x, y);
        if (n.r == 0.5f && n.g == 0.5f) continue;
        // The map repeats: what bends near one edge is read across it too.
        for (int dy = -reach; dy <= reach; ++dy) {
          for (int dx = -reach; dx <= reach; ++dx) {
            const int cx = ((x + dx + s) % s) / cell, cy = ((y + dy + s) % s) / cell;
            wet[static_cast<size_t>(cy) * cells + cx] = 1;
          }
        }
      }
    }
  }
  return wet;
}

struct CellRect {
  int x0, y0, x1, y1;  // cells, ends excluded
};

// Rectangles that cover the wet cells once each: a run along a row, as far down as the rows below
// keep the whole run wet. Fewer and larger triangles: the rasteriser sets each up once for every
// tile it touches.
std::vector<CellRect> wetRectangles(std::vector<char> wet, int cells) {
  auto at = [&](int cx, int cy) -> char& { return wet[static_cast<size_t>(cy) * cells + cx]; };
  auto rowWet = [&](int x0, int x1, int cy) {
    for (int cx = x0; cx < x1; ++cx)
      if (at(cx, cy) != 1) return false;
    return true;
  };
  std::vector<CellRect> rects;
  for (int cy = 0; cy < cells; ++cy) {
    for (int cx = 0; cx < cells; ++cx) {
      if (at(cx, cy) != 1) continue;
      CellRect r{cx, cy, cx, cy + 1};
      while (r.x1 < cells && at(r.x1, cy) == 1)
        ++r.x1;
      while (r.y1 < cells && rowWet(r.x0, r.x1, r.y1))
        ++r.y1;
      for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
          at(x, y) = 2;  // taken
      rects.push_back(r);
    }
  }
  return rects;
}

// The rectangles as an OBJ mesh in the engine's unit quad's own space (side 1, facing -Z, u along
// -X, v along +Y), once for each of the `repeat` x `repeat` copies of the map the quad shows.
std::string quadCellsObj(const std::vector<CellRect>& rects, int cells, int repeat) {
  std::string obj = "# made by texgen with the normal maps it covers\nvn 0 0 -1\n";
  char line[160];
  int vertices = 0;
  for (const CellRect& r : rects) {
    for (int j = 0; j < repeat; ++j) {
      for (int i = 0; i < repeat; ++i) {
        // Image rows run down, v runs up.
        const float u0 = (float(r.x0) / cells + i) / repeat,
                    u1 = (float(r.x1) / cells + i) / repeat;
        const float v0 = (1.0f - float(r.y1) / cells + j) / repeat;
        const float v1 = (1.0f - float(r.y0) / cells + j) / repeat;
        for (const auto& [u, v] : {std::pair{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}) {
          std::snprintf(line, sizeof line, "v %.6g %.6g 0\nvt %.6g %.6g\n", 0.5f - u, v - 0.5f, u,
                        v);
          obj += line;
        }
        const int a = vertices + 1;
        std::snprintf(line, sizeof line, "f %d/%d/1 %d/%d/1 %d/%d/1 %d/%d/1\n", a, a, a + 1, a + 1,
                      a + 2, a + 2, a + 3, a + 3);
        obj += line;
        vertices += 4;
      }
    }
  }
  return obj;
}

// The lens drops' cover: the parts of their quad where some frame of the drops' normal map bends
// the picture. The drops draw this instead of the whole quad: refraction copies and reads every
// pixel it covers, and most of the lens is dry. 4-texel cells; a reach of 3 texels holds at the
// first mip level too, so the cover is whole for views down to 256 pixels on their longer side.
std::string dropsCover(const std::vector<Canvas>& maps, int repeat) {
  const int cell = 4, cells = maps.front().width() / cell;
  return quadCellsObj(wetRectangles(wetCells(maps, cell, 3), cells), cells, repeat);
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
  std::vector<Canvas> dropNormals = {screenDropsNormal()};
  const float swells[] = {0.92f, 1.0f, 1.08f, 1.0f};
  for (int k = 0; k < 4; ++k) {
    dropNormals.push_back(screenDropsNormal(swells[k]));
    out.save("world/fx/screen_drops_normal_" + std::to_string(k) + ".png", dropNormals.back(),
             false);
  }
  // materials/effects/screen_drops.json shows the map twice each way.
  out.saveText("world/fx/screen_drops_cover.obj", dropsCover(dropNormals, 2));
  out.save("world/fx/snowflake.png", snowflake());
  out.save("world/fx/spark.png", spark());
  out.save("world/fx/smoke.png", smoke());
}
