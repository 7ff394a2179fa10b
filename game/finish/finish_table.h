#pragma once
// The per-level table of the finish controllers nl1 ... nl40: which level each one records, how it
// moves the progress counter and which result-screen layout it shows.

#include <array>

namespace game {

// A: main levels 1-31 (Retry, Next, Quit, Shop). B: the last main level (no Next at all).
// C: bonus levels (Next exists but stays hidden).
enum class ResultLayout { A, B, C };

struct FinishRow {
  int level;         // N: the scene index and the number in the key names
  int savedTested;   // SavedLevel moves only when it reads this...
  int savedWritten;  // ...and then becomes this
  ResultLayout layout;
};

// Level 1 lifts a fresh counter from 0 straight to 2; every other level N moves N to N + 1, so the
// value 1 is never written by a finish.
inline constexpr std::array<FinishRow, 40> kFinishTable = {{
    {1, 0, 2, ResultLayout::A},    {2, 2, 3, ResultLayout::A},    {3, 3, 4, ResultLayout::A},
    {4, 4, 5, ResultLayout::A},    {5, 5, 6, ResultLayout::A},    {6, 6, 7, ResultLayout::A},
    {7, 7, 8, ResultLayout::A},    {8, 8, 9, ResultLayout::A},    {9, 9, 10, ResultLayout::A},
    {10, 10, 11, ResultLayout::A}, {11, 11, 12, ResultLayout::A}, {12, 12, 13, ResultLayout::A},
    {13, 13, 14, ResultLayout::A}, {14, 14, 15, ResultLayout::A}, {15, 15, 16, ResultLayout::A},
    {16, 16, 17, ResultLayout::A}, {17, 17, 18, ResultLayout::A}, {18, 18, 19, ResultLayout::A},
    {19, 19, 20, ResultLayout::A}, {20, 20, 21, ResultLayout::A}, {21, 21, 22, ResultLayout::A},
    {22, 22, 23, ResultLayout::A}, {23, 23, 24, ResultLayout::A}, {24, 24, 25, ResultLayout::A},
    {25, 25, 26, ResultLayout::A}, {26, 26, 27, ResultLayout::A}, {27, 27, 28, ResultLayout::A},
    {28, 28, 29, ResultLayout::A}, {29, 29, 30, ResultLayout::A}, {30, 30, 31, ResultLayout::A},
    {31, 31, 32, ResultLayout::A}, {32, 32, 33, ResultLayout::B}, {33, 33, 34, ResultLayout::C},
    {34, 34, 35, ResultLayout::C}, {35, 35, 36, ResultLayout::C}, {36, 36, 37, ResultLayout::C},
    {37, 37, 38, ResultLayout::C}, {38, 38, 39, ResultLayout::C}, {39, 39, 40, ResultLayout::C},
    {40, 40, 41, ResultLayout::C},
}};

}  // namespace game
