#pragma once
// Screen-space texture and text elements: retained objects that a screen places in pixels from an
// anchor point and shows, hides and hit-tests, instead of calling the GUI every event. They are
// drawn under the immediate-mode GUI. Coordinates here are from the bottom-left corner of the
// screen with y up, like touch positions.

#include "engine/core/color.h"
#include "engine/gui/gui_types.h"
#include "engine/gui/painter.h"
#include "engine/render/texture.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class ScreenElement {
 public:
  ScreenElement();
  virtual ~ScreenElement() = default;

  glm::vec2 anchor{0.5f, 0.5f};  // screen fractions from the bottom-left; (0.5, 0.5) = the centre
  bool visible = true;
  // Lower depth draws in front (as in the GUI); at equal depth the element created later is on top.
  int depth = 0;

  std::uint64_t serial() const { return serial_; }
  // The anchor point in pixels from the bottom-left.
  glm::vec2 anchorPoint(int screenW, int screenH) const {
    return {anchor.x * float(screenW), anchor.y * float(screenH)};
  }
  virtual void paint(PaintTarget& to, int screenW, int screenH) const = 0;

 private:
  std::uint64_t serial_;
};

class TextureElement : public ScreenElement {
 public:
  TexturePtr texture;
  // x, y: the lower-left corner, in pixels from the anchor point (x right, y up); w, h its size.
  GuiRect rect;
  Color color;  // tint

  // The rectangle on the screen, from the bottom-left (y up): x, y is its lower-left corner.
  GuiRect screenRect(int screenW, int screenH) const;
  // Whether the position (pixels from the bottom-left) lies on the element. Geometry only: a hidden
  // element answers too, so screens that hide buttons test `visible` themselves.
  bool hitTest(glm::vec2 screenPos, int screenW, int screenH) const;
  void paint(PaintTarget& to, int screenW, int screenH) const override;
};

class TextElement : public ScreenElement {
 public:
  std::string text;
  std::string font;  // file in the font folder; "" = the default font
  int fontSize = 0;  // pixels; 0 = 16
  Color color;
  glm::vec2 pixelOffset{0};  // from the anchor point, pixels, y up
  // Which point of the text block sits at anchor + offset; its left/centre/right part also aligns
  // the lines of a text of several lines.
  Alignment alignment = Alignment::UpperLeft;
  // The most room the text may take, in pixels (0 = no limit): a text that would be wider or
  // taller is drawn at the largest size that fits.
  glm::vec2 fitSize{0};

  // fontSize, or the smaller size that fitSize asks for.
  int shownFontSize(FontLibrary& fonts) const;
  // The laid-out text block on the screen, from the top-left (y down), as the GUI measures.
  GuiRect blockRect(FontLibrary& fonts, int screenW, int screenH) const;
  void paint(PaintTarget& to, int screenW, int screenH) const override;

 private:
  TextLook look(FontLibrary& fonts) const;
};

// Appends the visible elements, back to front, to the draw list.
void drawScreenElements(const std::vector<const ScreenElement*>& elements, int screenW, int screenH,
                        FontLibrary& fonts, GuiDrawList* out);

}  // namespace eng
