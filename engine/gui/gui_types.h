#pragma once
// Small value types shared by the screen GUI: rectangles, edges and text alignment.

#include <algorithm>

namespace eng {

// A rectangle in pixels: x, y is its top-left corner in the immediate-mode GUI (y down).
struct GuiRect {
  float x = 0, y = 0, w = 0, h = 0;

  float right() const { return x + w; }
  float bottom() const { return y + h; }
  bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  bool operator==(const GuiRect&) const = default;
};

inline GuiRect intersect(const GuiRect& a, const GuiRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Space kept inside (padding) or around (margin) a rectangle, or the fixed corners of a
// nine-slice background.
struct GuiEdges {
  float left = 0, right = 0, top = 0, bottom = 0;
};

inline GuiRect shrink(const GuiRect& r, const GuiEdges& e) {
  return {r.x + e.left, r.y + e.top, r.w - e.left - e.right, r.h - e.top - e.bottom};
}

// Where text sits in its rectangle (or, for a text element, which point of the text is at its
// position).
enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// 0 = left/top, 0.5 = centre, 1 = right/bottom.
inline float alignX(Alignment a) {
  return static_cast<int>(a) % 3 * 0.5f;
}
inline float alignY(Alignment a) {
  return static_cast<int>(a) / 3 * 0.5f;
}

}  // namespace eng
