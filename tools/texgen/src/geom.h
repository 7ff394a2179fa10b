// Small vector and colour types shared by every drawing routine.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

constexpr float kPi = 3.14159265358979f;

struct V2 {
  float x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b) {
  return {a.x + b.x, a.y + b.y};
}
inline V2 operator-(V2 a, V2 b) {
  return {a.x - b.x, a.y - b.y};
}
inline V2 operator*(V2 a, float k) {
  return {a.x * k, a.y * k};
}
inline float dot(V2 a, V2 b) {
  return a.x * b.x + a.y * b.y;
}
inline float length(V2 a) {
  return std::sqrt(dot(a, a));
}
// With y growing downward a positive angle turns clockwise on screen: (0, -1), straight up,
// rotated by kPi / 2 becomes (1, 0), pointing right.
inline V2 rotated(V2 a, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}

struct V3 {
  float x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline V3 operator-(V3 a, V3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline V3 operator*(V3 a, float k) {
  return {a.x * k, a.y * k, a.z * k};
}
inline float dot(V3 a, V3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float length(V3 a) {
  return std::sqrt(dot(a, a));
}
// The vector must not have zero length, as every component is divided by it.
inline V3 normalized(V3 a) {
  return a * (1.0f / length(a));
}
inline V3 cross(V3 a, V3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
// t is not clamped, so values outside 0..1 run on past a or b; callers that need a bounded result
// clamp t first.
inline float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
// The edges must differ, because their difference is the divisor. Passing e0 > e1 gives a falling
// ramp. For example smoothstep(0, 4, 1) has t = 0.25 and returns 0.0625 * 2.5 = 0.156.
inline float smoothstep(float e0, float e1, float v) {
  const float t = clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Straight (not premultiplied) colour, every channel 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// Takes 0xRRGGBB and ignores the top eight bits; alpha comes from the second argument.
inline Rgba hex(uint32_t rgb, float a = 1) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
inline Rgba mix(Rgba p, Rgba q, float t) {
  return {lerp(p.r, q.r, t), lerp(p.g, q.g, t), lerp(p.b, q.b, t), lerp(p.a, q.a, t)};
}
// k > 0 lightens toward white, k < 0 darkens toward black.
inline Rgba shade(Rgba c, float k) {
  // The target carries c's own alpha, so the mix changes colour and leaves opacity alone.
  const Rgba target = k > 0 ? Rgba{1, 1, 1, c.a} : Rgba{0, 0, 0, c.a};
  return mix(c, target, std::fabs(k));
}
inline Rgba withAlpha(Rgba c, float a) {
  return {c.r, c.g, c.b, a};
}
inline Rgba scaled(Rgba c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}
// The weights add up to 1, so white gives 1 and greys keep their value.
inline float luma(Rgba c) {
  return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}
