/*
 * Turns integer coordinates and a seed into pseudo-random values by hashing, then builds smooth
 * noise, octave sums and cell distances on top. The flat functions wrap lattice coordinates by the
 * period before hashing, which is what makes them repeat; the 3D ones hash the coordinates as they
 * are and have no period. Nothing is stored between calls, so a result depends on the arguments
 * alone and calls may come in any order.
 */
#include "noise.h"

// The arguments are folded in one after another, so their order matters. Unsigned overflow wraps
// by definition, which the multiplications rely on.
uint32_t hash(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  uint32_t h = 0x9E3779B9u ^ a;
  for (uint32_t v : {b, c, d}) {
    h ^= v + 0x7F4A7C15u + (h << 6) + (h >> 2);
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
  }
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

float hash01(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  // Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215 /
  // 16777216 and stays below 1. Converting all 32 bits could round up to 1.
  return (hash(a, b, c, d) >> 8) * (1.0f / 16777216.0f);
}

// Slope and curvature are zero at 0 and 1, so neighbouring lattice cells join without visible
// creases.
static float fade(float t) {
  return t * t * t * (t * (t * 6 - 15) + 10);
}

static int wrap(int v, int period) {
  // % keeps the sign of v, hence the second step: wrap(-1, 4) goes -1, then 3, then 3. The period
  // must be positive.
  return ((v % period) + period) % period;
}

static float lattice(int x, int y, int period, uint32_t seed) {
  return hash01(wrap(x, period), wrap(y, period), seed) * 2 - 1;
}

float tileNoise(float x, float y, int period, uint32_t seed) {
  // floor, not a plain cast, so negative coordinates also get a fraction in 0..1.
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const float fx = fade(x - ix), fy = fade(y - iy);
  const float top = lerp(lattice(ix, iy, period, seed), lattice(ix + 1, iy, period, seed), fx);
  const float bottom =
      lerp(lattice(ix, iy + 1, period, seed), lattice(ix + 1, iy + 1, period, seed), fx);
  return lerp(top, bottom, fy);
}

float tileFbm(float x, float y, int period, int octaves, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // A different seed per octave keeps the layers from repeating the same lattice values at
    // smaller scale.
    sum += amp * tileNoise(x, y, period, seed + o * 101);
    norm += amp;
    x *= 2;
    y *= 2;
    period *= 2;
    amp *= 0.5f;
  }
  // Dividing by the summed amplitudes (0.875 for three octaves) keeps the range of a single
  // octave. At least one octave is needed, or this is 0 / 0.
  return sum / norm;
}

// Each cell holds one hashed point, and the 3 x 3 cells around the sample are searched.
CellHit tileCells(float x, float y, int period, uint32_t seed) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  CellHit hit{1e9f, 1e9f, 0};
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int cx = wrap(ix + dx, period), cy = wrap(iy + dy, period);
      // The hash uses the wrapped cell but the position uses the unwrapped one, so a point across
      // the seam is measured where its copy lies, next to the sample.
      const float px = ix + dx + hash01(cx, cy, seed, 1);
      const float py = iy + dy + hash01(cx, cy, seed, 2);
      const float d = std::hypot(px - x, py - y);
      if (d < hit.nearest) {
        // The old nearest has to move down to second before it is overwritten.
        hit.second = hit.nearest;
        hit.nearest = d;
        hit.id = hash(cx, cy, seed);
      } else if (d < hit.second) {
        hit.second = d;
      }
    }
  }
  return hit;
}

static float lattice3(int x, int y, int z, uint32_t seed) {
  // Casting a negative coordinate wraps it modulo 2^32, so cells below zero get hash inputs of
  // their own.
  return hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), static_cast<uint32_t>(z),
                seed) *
             2 -
         1;
}

float noise3(V3 p, uint32_t seed) {
  const int ix = static_cast<int>(std::floor(p.x)), iy = static_cast<int>(std::floor(p.y)),
            iz = static_cast<int>(std::floor(p.z));
  const float fx = fade(p.x - ix), fy = fade(p.y - iy), fz = fade(p.z - iz);
  float layer[2];
  for (int k = 0; k < 2; ++k) {
    const float a = lerp(lattice3(ix, iy, iz + k, seed), lattice3(ix + 1, iy, iz + k, seed), fx);
    const float b =
        lerp(lattice3(ix, iy + 1, iz + k, seed), lattice3(ix + 1, iy + 1, iz + k, seed), fx);
    layer[k] = lerp(a, b, fy);
  }
  return lerp(layer[0], layer[1], fz);
}

float fbm3(V3 p, int octaves, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * noise3(p, seed + o * 131);
    norm += amp;
    // With no period to keep, the factor can be off 2; at exactly 2 the lattice points of one
    // octave would all fall on those of the next.
    p = p * 2.03f;
    amp *= 0.5f;
  }
  return sum / norm;
}

CellHit cells3(V3 p, uint32_t seed) {
  const int ix = static_cast<int>(std::floor(p.x)), iy = static_cast<int>(std::floor(p.y)),
            iz = static_cast<int>(std::floor(p.z));
  CellHit hit{1e9f, 1e9f, 0};
  for (int dz = -1; dz <= 1; ++dz) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const uint32_t cx = ix + dx, cy = iy + dy, cz = iz + dz;
        // Three neighbouring seeds give the point separate x, y and z offsets within its cell.
        const V3 f = {ix + dx + hash01(cx, cy, cz, seed), iy + dy + hash01(cx, cy, cz, seed + 1),
                      iz + dz + hash01(cx, cy, cz, seed + 2)};
        const float d = length(f - p);
        if (d < hit.nearest) {
          hit.second = hit.nearest;
          hit.nearest = d;
          hit.id = hash(cx, cy, cz, seed);
        } else if (d < hit.second) {
          hit.second = d;
        }
      }
    }
  }
  return hit;
}
