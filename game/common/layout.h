#pragma once
// Screen-fraction layout. W and H are the screen size in whole pixels; `idiv` is the integer
// division the layouts use (truncating toward zero); everything else is single-precision float.

namespace game {

inline int idiv(int a, int b) {
  return a / b;
}

// The screen size as the layouts read it.
struct Screen {
  int W = 0;
  int H = 0;
};

}  // namespace game
