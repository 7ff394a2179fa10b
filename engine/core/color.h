#pragma once

namespace eng {

// A colour with components 0..1.
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  bool operator==(const Color&) const = default;
};

}  // namespace eng
