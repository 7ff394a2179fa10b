#pragma once
// What one frame of the screen GUI draws, in order (later items on top): textured or plain quads
// and runs of text, in pixels from the top-left corner of the screen (y down). The GL renderer
// draws it; tests and headless runs read it. `widgets` lists the visible labels, buttons, boxes and
// text elements with their screen rectangles, for checks and for the text dump.

#include "engine/core/color.h"
#include "engine/gui/gui_types.h"
#include "engine/render/texture.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <string>
#include <variant>
#include <vector>

namespace eng {

struct GuiQuad {
  GuiRect rect;                          // before `transform`
  TexturePtr texture;                    // null: a plain colour
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 is the top of the image
  Color color;
  GuiRect clip;            // before `transform`; drawing outside it is cut
  glm::mat3 transform{1};  // 2D affine map to the screen (rotation about a pivot, ...)
  bool blend = true;       // false: the texture's alpha is ignored
};

struct GuiTextLine {
  std::string text;
  float x = 0;         // pen start, pixels
  float baseline = 0;  // pixels
  float width = 0;
};

struct GuiText {
  std::string text;
  int face = 0;  // FontLibrary face
  int fontSize = 0;
  Color color;
  GuiRect rect;    // the rectangle the text was laid out in
  GuiRect bounds;  // the laid-out lines (line height boxes), before `transform`
  GuiRect ink;     // the pixels the glyphs cover, before `transform`; w, h 0 when none
  std::vector<GuiTextLine> lines;
  GuiRect clip;
  glm::mat3 transform{1};
};

using GuiDrawItem = std::variant<GuiQuad, GuiText>;

enum class GuiWidgetKind { Label, Button, Box, Texture, GridCell, TextElement, TextureElement };

struct GuiWidget {
  GuiWidgetKind kind = GuiWidgetKind::Label;
  std::string text;     // the text, or "" for an image or invisible button
  std::string texture;  // the image's texture name, if any
  GuiRect rect;         // axis-aligned screen rectangle (after transform and clip)
  GuiRect ink;          // what its text covers on the screen, in the same terms; empty when none
};

struct GuiDrawList {
  int screenWidth = 0;
  int screenHeight = 0;
  std::vector<GuiDrawItem> items;
  std::vector<GuiWidget> widgets;

  // The first widget with this exact text (of this kind, when given); null when none.
  const GuiWidget* find(const std::string& text) const;
  const GuiWidget* find(const std::string& text, GuiWidgetKind kind) const;
  // The text runs, in draw order.
  std::vector<const GuiText*> texts() const;
  std::vector<const GuiQuad*> quads() const;
};

const char* widgetKindName(GuiWidgetKind kind);

// One line per widget: kind, quoted text or [texture], then x y w h rounded to 0.1 px; a widget
// with text adds the rectangle its drawn text covers.
// Example: button "Play" 480 245 320 320 ink 590 390 101 32
std::string dumpText(const GuiDrawList& list);

// Screen-space axis-aligned bounds of a rectangle under a transform.
GuiRect transformedBounds(const GuiRect& r, const glm::mat3& m);

}  // namespace eng
