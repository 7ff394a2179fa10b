#pragma once
// Readable failure messages for GUI values.

#include "engine/gui/gui_types.h"

#include <ostream>

namespace eng {
inline void PrintTo(const GuiRect& r, std::ostream* os) {
  *os << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
}
}  // namespace eng
