#pragma once
// Appends the pieces of a control to a draw list: text laid out in a rectangle, nine-slice
// backgrounds and images fitted into a rectangle. Used by the immediate-mode GUI and by the screen
// elements, so both draw text the same way.

#include "engine/gui/draw_list.h"
#include "engine/gui/font.h"

#include <string_view>

namespace eng {

// How an image fills a rectangle.
enum class ScaleMode {
  StretchToFill,  // fill the rectangle, aspect ignored
  ScaleAndCrop,   // fill it keeping the aspect, cutting off what sticks out
  ScaleToFit      // fit inside it keeping the aspect
};

struct PaintTarget {
  GuiDrawList* list = nullptr;
  FontLibrary* fonts = nullptr;
  GuiRect clip;
  glm::mat3 transform{1};
};

struct TextLook {
  int face = 0;
  int fontSize = 14;
  Color color;
  Alignment alignment = Alignment::UpperLeft;
  bool wordWrap = false;
  bool clip = false;
  // Draw smaller where the text at `fontSize` would not fit its rectangle.
  bool shrinkToFit = false;
};

// Lays text out inside `rect` (lines snapped to whole pixels) and appends it; returns the run.
const GuiText& paintText(PaintTarget& to, std::string_view text, const GuiRect& rect,
                         const TextLook& look);

// The largest size up to look.fontSize at which the text, laid out in `room` as paintText lays it
// out (wrapped when look.wordWrap), keeps its lines and its ink inside the room; 1 when no size
// does.
int fittingFontSize(FontLibrary& fonts, std::string_view text, const GuiRect& room,
                    const TextLook& look);

// A background stretched over `rect`, keeping `border` pixels of each edge unscaled.
void paintBackground(PaintTarget& to, const TexturePtr& texture, const GuiEdges& border,
                     const GuiRect& rect, Color color);

void paintImage(PaintTarget& to, const TexturePtr& texture, const GuiRect& rect, ScaleMode mode,
                Color color, bool blend = true);

Color multiply(Color a, Color b);

}  // namespace eng
