/*
 * Answers queries on a finished GUI frame and prints it as text. The lookups scan the list's own
 * vectors and return pointers into them, so results hold only while the list lives and its vectors
 * are unchanged. The dump reads the widgets rather than the draw items, formatting each rectangle
 * through the small number helpers. transformedBounds stands apart and needs only a rectangle and
 * a matrix.
 */
#include "engine/gui/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/glm.hpp>

namespace eng {

const GuiWidget* GuiDrawList::find(const std::string& text) const {
  for (const GuiWidget& w : widgets) {
    if (w.text == text) return &w;
  }
  return nullptr;
}

const GuiWidget* GuiDrawList::find(const std::string& text, GuiWidgetKind kind) const {
  for (const GuiWidget& w : widgets) {
    if (w.kind == kind && w.text == text) return &w;
  }
  return nullptr;
}

std::vector<const GuiText*> GuiDrawList::texts() const {
  std::vector<const GuiText*> out;
  for (const GuiDrawItem& item : items) {
    // get_if gives null when the variant holds the other kind, which filters the items while
    // keeping their order.
    if (const auto* t = std::get_if<GuiText>(&item)) out.push_back(t);
  }
  return out;
}

std::vector<const GuiQuad*> GuiDrawList::quads() const {
  std::vector<const GuiQuad*> out;
  for (const GuiDrawItem& item : items) {
    if (const auto* q = std::get_if<GuiQuad>(&item)) out.push_back(q);
  }
  return out;
}

const char* widgetKindName(GuiWidgetKind kind) {
  switch (kind) {
    case GuiWidgetKind::Label:
      return "label";
    case GuiWidgetKind::Button:
      return "button";
    case GuiWidgetKind::Box:
      return "box";
    case GuiWidgetKind::Texture:
      return "texture";
    case GuiWidgetKind::GridCell:
      return "grid-cell";
    case GuiWidgetKind::TextElement:
      return "text-element";
    case GuiWidgetKind::TextureElement:
      return "texture-element";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

namespace {
std::string number(float v) {
  char buf[32];
  // Rounds to tenths: 12.34 becomes 123.4, then 123, then 12.3. A small negative such as -0.04
  // rounds to minus zero, which would print as "-0", so zero is replaced below.
  const float r = std::round(v * 10) / 10;
  std::snprintf(buf, sizeof buf, "%g", r == 0 ? 0.0f : r);
  return buf;
}

std::string numbers(const GuiRect& r) {
  return number(r.x) + ' ' + number(r.y) + ' ' + number(r.w) + ' ' + number(r.h);
}
}  // namespace

std::string dumpText(const GuiDrawList& list) {
  std::string out;
  for (const GuiWidget& w : list.widgets) {
    out += widgetKindName(w.kind);
    out += ' ';
    // Text wins over a texture name. A widget with neither prints "" so the line still has its
    // second field.
    if (!w.text.empty() || w.texture.empty()) {
      out += '"' + w.text + '"';
    } else {
      out += '[' + w.texture + ']';
    }
    out += ' ' + numbers(w.rect);
    if (!w.text.empty()) out += " ink " + numbers(w.ink);
    out += '\n';
  }
  return out;
}

GuiRect transformedBounds(const GuiRect& r, const glm::mat3& m) {
  const glm::vec2 corners[4] = {
      {r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
  // Start values beyond any screen coordinate, so the first corner replaces both.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec2& c : corners) {
    // The third component of 1 lets the matrix's translation apply. A quarter turn taking (x, y)
    // to (-y, x) turns the rectangle 0 0 10 20 into -20 0 20 10.
    const glm::vec3 p = m * glm::vec3(c, 1);
    lo = glm::min(lo, glm::vec2(p));
    hi = glm::max(hi, glm::vec2(p));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace eng
