#include "engine/gui/painter.h"

#include <cmath>

namespace eng {

Color multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

const GuiText& paintText(PaintTarget& to, std::string_view text, const GuiRect& rect,
                         const TextLook& look) {
  FontLibrary& fonts = *to.fonts;
  GuiText run;
  run.text = std::string(text);
  run.face = look.face;
  run.fontSize = look.fontSize;
  run.color = look.color;
  run.rect = rect;
  run.clip = look.clip ? intersect(to.clip, rect) : to.clip;
  run.transform = to.transform;

  const auto lines = fonts.wrap(look.face, look.fontSize, text, look.wordWrap ? rect.w : 0);
  const float lineHeight = fonts.lineHeight(look.face, look.fontSize);
  const float ascent = fonts.ascent(look.face, look.fontSize);
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  const float top = std::round(rect.y + (rect.h - blockHeight) * alignY(look.alignment));
  float minX = rect.x + rect.w, maxX = rect.x;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    GuiTextLine line;
    line.text = lines[i];
    line.width = fonts.measure(look.face, look.fontSize, line.text);
    line.x = std::round(rect.x + (rect.w - line.width) * alignX(look.alignment));
    line.baseline = std::round(top + ascent + lineHeight * static_cast<float>(i));
    minX = std::min(minX, line.x);
    maxX = std::max(maxX, line.x + line.width);
    run.lines.push_back(std::move(line));
  }
  run.bounds = {minX, top, std::max(0.0f, maxX - minX), blockHeight};
  to.list->items.emplace_back(std::move(run));
  return std::get<GuiText>(to.list->items.back());
}

namespace {

void addQuad(PaintTarget& to, const TexturePtr& texture, const GuiRect& r, float u0, float v0,
             float u1, float v1, Color color, bool blend) {
  if (r.w <= 0 || r.h <= 0) return;
  GuiQuad q;
  q.rect = r;
  q.texture = texture;
  q.u0 = u0, q.v0 = v0, q.u1 = u1, q.v1 = v1;
  q.color = color;
  q.clip = to.clip;
  q.transform = to.transform;
  q.blend = blend;
  to.list->items.emplace_back(std::move(q));
}

}  // namespace

void paintBackground(PaintTarget& to, const TexturePtr& texture, const GuiEdges& b,
                     const GuiRect& rect, Color color) {
  if (!texture || texture->width <= 0 || texture->height <= 0) return;
  if (b.left + b.right + b.top + b.bottom <= 0) {
    addQuad(to, texture, rect, 0, 0, 1, 1, color, true);
    return;
  }
  // Corners keep their pixel size unless the rectangle is smaller than two corners.
  const float sx = std::min(1.0f, rect.w / std::max(1.0f, b.left + b.right));
  const float sy = std::min(1.0f, rect.h / std::max(1.0f, b.top + b.bottom));
  const float xs[4] = {rect.x, rect.x + b.left * sx, rect.right() - b.right * sx, rect.right()};
  const float ys[4] = {rect.y, rect.y + b.top * sy, rect.bottom() - b.bottom * sy, rect.bottom()};
  const float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
  const float us[4] = {0, b.left / tw, 1 - b.right / tw, 1};
  const float vs[4] = {0, b.top / th, 1 - b.bottom / th, 1};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      addQuad(to, texture, {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
              us[col], vs[row], us[col + 1], vs[row + 1], color, true);
    }
  }
}

void paintImage(PaintTarget& to, const TexturePtr& texture, const GuiRect& rect, ScaleMode mode,
                Color color, bool blend) {
  if (!texture || texture->width <= 0 || texture->height <= 0) return;
  const float imageAspect = static_cast<float>(texture->width) / texture->height;
  const float rectAspect = rect.h > 0 ? rect.w / rect.h : 1;
  if (mode == ScaleMode::StretchToFill) {
    addQuad(to, texture, rect, 0, 0, 1, 1, color, blend);
  } else if (mode == ScaleMode::ScaleToFit) {
    GuiRect r = rect;
    if (imageAspect > rectAspect) {
      r.h = rect.w / imageAspect;
      r.y += (rect.h - r.h) * 0.5f;
    } else {
      r.w = rect.h * imageAspect;
      r.x += (rect.w - r.w) * 0.5f;
    }
    addQuad(to, texture, r, 0, 0, 1, 1, color, blend);
  } else {
    // Keep the middle of the image, cut the sides that do not fit.
    float du = 0, dv = 0;
    if (imageAspect > rectAspect) {
      du = (1 - rectAspect / imageAspect) * 0.5f;
    } else {
      dv = (1 - imageAspect / rectAspect) * 0.5f;
    }
    addQuad(to, texture, rect, du, dv, 1 - du, 1 - dv, color, blend);
  }
}

}  // namespace eng
