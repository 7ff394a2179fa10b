#pragma once
// Styles and skins of the immediate-mode GUI. A style says how one kind of control looks: a
// background per state, text colour, font and size, alignment, padding. A skin is the set of styles
// a screen uses; screens keep their own skin and may change its font sizes at any time (a change
// shows in the next draw).

#include "engine/core/color.h"
#include "engine/gui/gui_types.h"
#include "engine/render/texture.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

struct GuiStyleState {
  TexturePtr background;  // null: no background
  Color textColor{1, 1, 1, 1};
};

struct GuiStyle {
  std::string name;
  GuiStyleState normal;    // at rest
  GuiStyleState hover;     // the pointer is over it
  GuiStyleState active;    // pressed and the pointer still over it
  GuiStyleState onNormal;  // the chosen cell of a selection grid (falls back to `active`)
  GuiEdges border;         // fixed corners of a nine-slice background, in texture pixels
  GuiEdges padding;        // space between the rectangle and its content
  GuiEdges margin;         // spacing between the cells of a selection grid
  std::string font;        // file in the font folder; "" = the skin's font
  int fontSize = 0;        // pixels; 0 = the skin's default size
  Alignment alignment = Alignment::UpperLeft;
  bool wordWrap = false;
  bool clip = false;  // cut text (and images) at the rectangle's edge
  // Draw text smaller than fontSize where it would not fit inside the padding (wrapped, when
  // wordWrap is on): text never runs out of its control.
  bool shrinkToFit = false;

  // A style that draws nothing: for invisible buttons.
  static GuiStyle none();
};

struct GuiSkin {
  std::string name;
  std::string font;   // "" = the library's default font
  int fontSize = 14;  // used by styles whose fontSize is 0
  GuiStyle box;
  GuiStyle button;
  GuiStyle label;
  std::vector<GuiStyle> customStyles;

  // A custom style by name; null when there is none.
  GuiStyle* find(const std::string& styleName);
};

using GuiSkinPtr = std::shared_ptr<GuiSkin>;

// The look used when a screen sets no skin: light text on translucent grey panels and buttons that
// lighten under the pointer and darken when pressed. Each call makes a new skin (and textures).
GuiSkinPtr makeDefaultSkin();

}  // namespace eng
