// The game's one look for interface art: rounded shapes with a dark ink rim, a soft
// drop shadow, a light top sheen and white glyphs. Every UI texture is built from these.
#pragma once

#include <string>

#include "canvas.h"
#include "text.h"

namespace ink {
inline const Rgba kInk = hex(0x22304a);
inline const Rgba kCream = hex(0xfff7e8);
inline const Rgba kWhite = hex(0xffffff);
inline const Rgba kOrange = hex(0xff8c42);
inline const Rgba kTeal = hex(0x2bbfa8);
inline const Rgba kBlue = hex(0x3d8bff);
inline const Rgba kGreen = hex(0x5cc45e);
inline const Rgba kRed = hex(0xee4d5a);
inline const Rgba kGold = hex(0xffc53d);
inline const Rgba kPurple = hex(0x8e6cf0);
inline const Rgba kSlate = hex(0x8a97ad);
inline const Rgba kNight = hex(0x1a2440);
}  // namespace ink

// The two bundled fonts, loaded once.
const Font& boldFont();

// A round button face filling a square canvas of `size`.
Canvas roundButton(int size, Rgba face, float alpha = 1);
// A rounded-rectangle button face; radius is a share of the height (0.5 = pill).
Canvas pillButton(int w, int h, Rgba face, float radius = 0.5f);
// A flat translucent backdrop panel with a thin light rim.
Canvas panel(int w, int h, Rgba face, float alpha, float radius);

// A white symbol with an ink rim and a small drop shadow.
void drawGlyph(Canvas& c, const Shape& glyph, Rgba fill = ink::kWhite);
// Ink-rimmed shape with a vertical gradient face and a top sheen.
void drawBadge(Canvas& c, const Shape& shape, Rgba face, float rim);

// Symbols, centred on `c` and sized by `r` (roughly the symbol's half width).
Shape playGlyph(V2 c, float r);
Shape pauseGlyph(V2 c, float r);
Shape homeGlyph(V2 c, float r);
Shape restartGlyph(V2 c, float r);
Shape nextGlyph(V2 c, float r);
Shape crossGlyph(V2 c, float r);
Shape arrowGlyph(V2 c, float r, float angle);  // angle 0 points right
Shape chevronGlyph(V2 c, float r, float angle);
Shape gearGlyph(V2 c, float r);
Shape cartGlyph(V2 c, float r);
Shape bagGlyph(V2 c, float r);
Shape padlockGlyph(V2 c, float r);
Shape checkGlyph(V2 c, float r);
Shape starGlyph(V2 c, float r);
Shape heartGlyph(V2 c, float r);
Shape trophyGlyph(V2 c, float r);
Shape podiumGlyph(V2 c, float r);
Shape peopleGlyph(V2 c, float r);
Shape bubbleGlyph(V2 c, float r);
Shape handGlyph(V2 c, float r);

// Coloured pictures drawn straight into a canvas.
void drawCoin(Canvas& c, V2 centre, float r);
void drawStar(Canvas& c, V2 centre, float r, Rgba face);
void drawClock(Canvas& c, V2 centre, float r, Rgba face);
void drawStopwatch(Canvas& c, V2 centre, float r, Rgba face);
void drawLock(Canvas& c, V2 centre, float r);
