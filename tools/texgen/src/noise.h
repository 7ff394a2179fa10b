// Deterministic noise: the same seed always gives the same image on every machine.
#pragma once

#include <cstdint>

#include "geom.h"

uint32_t hash(uint32_t a, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0);
float hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0);

// Small counter-based generator for scattering shapes.
class Random {
 public:
  explicit Random(uint32_t seed) : seed_(seed) {}
  float next() { return hash01(seed_, counter_++); }
  float range(float lo, float hi) { return lo + (hi - lo) * next(); }
  int below(int n) { return static_cast<int>(next() * n) % n; }

 private:
  uint32_t seed_, counter_ = 0;
};

// Value noise in [-1, 1] on a lattice that repeats every `period` cells, so a texture
// that spans whole periods tiles seamlessly.
float tileNoise(float x, float y, int period, uint32_t seed);
// Octaves double the frequency and the period together, keeping the tiling.
float tileFbm(float x, float y, int period, int octaves, uint32_t seed);

// Distance to the nearest and second nearest feature point of a repeating cell grid.
struct CellHit {
  float nearest, second;
  uint32_t id;
};
CellHit tileCells(float x, float y, int period, uint32_t seed);

// Solid noise on the sphere and in space, in [-1, 1].
float noise3(V3 p, uint32_t seed);
float fbm3(V3 p, int octaves, uint32_t seed);
CellHit cells3(V3 p, uint32_t seed);
