/*
 * Places texture and text elements on the screen and paints them through the shared painter.
 * Elements are positioned from an anchor with y up, while the draw list has y down, so the flip
 * happens here. drawScreenElements picks the visible ones, sorts them and has each append its
 * items and a widget record.
 */
#include "engine/gui/screen_elements.h"

#include <algorithm>
#include <atomic>

namespace eng {

namespace {
// Atomic, so elements built on different threads still get distinct numbers.
std::atomic<std::uint64_t> nextSerial{1};
constexpr int kDefaultFontSize = 16;
}  // namespace

ScreenElement::ScreenElement() : serial_(nextSerial++) {}

GuiRect TextureElement::screenRect(int screenW, int screenH) const {
  const glm::vec2 a = anchorPoint(screenW, screenH);
  return {a.x + rect.x, a.y + rect.y, rect.w, rect.h};
}

bool TextureElement::hitTest(glm::vec2 p, int screenW, int screenH) const {
  return screenRect(screenW, screenH).contains(p.x, p.y);
}

void TextureElement::paint(PaintTarget& to, int screenW, int screenH) const {
  if (!texture) return;
  const GuiRect r = screenRect(screenW, screenH);
  // From bottom-left to top-left: on a screen 600 high, y = 20 with height 50 gives a top of 530.
  const GuiRect shown{r.x, float(screenH) - r.y - r.h, r.w, r.h};
  paintImage(to, texture, shown, ScaleMode::StretchToFill, color);
  to.list->widgets.push_back({GuiWidgetKind::TextureElement, "", texture->name, shown, {}});
}

TextLook TextElement::look(FontLibrary& fonts) const {
  TextLook look;
  look.face = fonts.face(font);
  look.fontSize = fontSize > 0 ? fontSize : kDefaultFontSize;
  look.color = color;
  look.alignment = alignment;
  return look;
}

int TextElement::shownFontSize(FontLibrary& fonts) const {
  const TextLook asked = look(fonts);
  // With no limit on either axis the asked size stands and no layout is needed.
  if (fitSize.x <= 0 && fitSize.y <= 0) return asked.fontSize;
  constexpr float kNoLimit = 1e9f;
  const GuiRect room{0, 0, fitSize.x > 0 ? fitSize.x : kNoLimit,
                     fitSize.y > 0 ? fitSize.y : kNoLimit};
  return fittingFontSize(fonts, text, room, asked);
}

GuiRect TextElement::blockRect(FontLibrary& fonts, int screenW, int screenH) const {
  const int face = fonts.face(font);
  // Measured at the shrunken size, so the block matches what paint() draws.
  const int px = shownFontSize(fonts);
  float width = 0;
  const auto lines = fonts.wrap(face, px, text, 0);
  for (const std::string& line : lines)
    width = std::max(width, fonts.measure(face, px, line));
  const float height = fonts.lineHeight(face, px) * float(lines.size());
  const glm::vec2 a = anchorPoint(screenW, screenH) + pixelOffset;
  // The alignment names the point of the block that sits on the anchor: a centred block 100 wide
  // starts 50 to its left.
  const float x = a.x - width * alignX(alignment);
  const float y = float(screenH) - a.y - height * alignY(alignment);
  return {x, y, width, height};
}

void TextElement::paint(PaintTarget& to, int screenW, int screenH) const {
  if (text.empty()) return;
  TextLook shown = look(*to.fonts);
  shown.fontSize = shownFontSize(*to.fonts);
  const GuiRect block = blockRect(*to.fonts, screenW, screenH);
  // The block is as wide as its longest line, so alignment here only shifts the shorter lines
  // within it.
  const GuiText& run = paintText(to, text, block, shown);
  to.list->widgets.push_back({GuiWidgetKind::TextElement, text, "", run.bounds, run.ink});
}

void drawScreenElements(const std::vector<const ScreenElement*>& elements, int screenW, int screenH,
                        FontLibrary& fonts, GuiDrawList* out) {
  std::vector<const ScreenElement*> shown;
  for (const ScreenElement* e : elements) {
    if (e && e->visible) shown.push_back(e);
  }
  // Higher depth is painted first and so ends up underneath. At equal depth the element created
  // later lies on top, whatever order the caller's list has.
  std::stable_sort(shown.begin(), shown.end(), [](const ScreenElement* a, const ScreenElement* b) {
    if (a->depth != b->depth) return a->depth > b->depth;
    return a->serial() < b->serial();
  });
  PaintTarget to{out, &fonts, {0, 0, float(screenW), float(screenH)}, glm::mat3(1)};
  for (const ScreenElement* e : shown)
    e->paint(to, screenW, screenH);
}

}  // namespace eng
