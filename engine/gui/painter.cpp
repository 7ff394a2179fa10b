/*
 * Turns text, backgrounds and images into draw list items that carry the target's clip and
 * transform. Text is laid out into a run of placed lines, and the same layout serves the search
 * for a fitting size, so the size found holds when the text is painted. Backgrounds and images
 * become textured quads, where the scale mode or border decides the rectangle and the texture
 * coordinates.
 */
#include "engine/gui/painter.h"

#include <algorithm>
#include <cmath>

namespace eng {

Color multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

namespace {

// An empty rectangle counts as nothing. Without this, the initial ink of a run at 0, 0 would
// stretch the union to the screen corner.
GuiRect unite(const GuiRect& a, const GuiRect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.right(), b.right()) - x0, std::max(a.bottom(), b.bottom()) - y0};
}

bool inside(const GuiRect& r, const GuiRect& room) {
  return r.x >= room.x && r.y >= room.y && r.right() <= room.right() && r.bottom() <= room.bottom();
}

GuiText layoutText(FontLibrary& fonts, std::string_view text, const GuiRect& rect,
                   const TextLook& look) {
  GuiText run;
  run.text = std::string(text);
  run.face = look.face;
  run.fontSize = look.fontSize;
  run.color = look.color;
  run.rect = rect;
  const auto lines = fonts.wrap(look.face, look.fontSize, text, look.wordWrap ? rect.w : 0);
  const float lineHeight = fonts.lineHeight(look.face, look.fontSize);
  const float ascent = fonts.ascent(look.face, look.fontSize);
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // Two lines of 16 in a rectangle at y = 10, 40 high, make a block of 32; middle alignment puts
  // its top at 10 + 8 * 0.5 = 14. Text taller than the rectangle gives a negative remainder and
  // sticks out evenly above and below.
  const float top = std::round(rect.y + (rect.h - blockHeight) * alignY(look.alignment));
  // Starts inside out so that the first line sets both ends. With no lines the difference is
  // negative and is clamped to zero below.
  float minX = rect.x + rect.w, maxX = rect.x;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    GuiTextLine line;
    line.text = lines[i];
    line.width = fonts.measure(look.face, look.fontSize, line.text);
    line.x = std::round(rect.x + (rect.w - line.width) * alignX(look.alignment));
    line.baseline = std::round(top + ascent + lineHeight * static_cast<float>(i));
    minX = std::min(minX, line.x);
    maxX = std::max(maxX, line.x + line.width);
    GuiRect ink = fonts.inkBounds(look.face, look.fontSize, line.text);
    ink.x += line.x;
    ink.y += line.baseline;
    run.ink = unite(run.ink, ink);
    run.lines.push_back(std::move(line));
  }
  run.bounds = {minX, top, std::max(0.0f, maxX - minX), blockHeight};
  return run;
}

// Ink is checked apart from the line boxes because glyphs can reach beyond them. Text without ink,
// such as spaces, is judged by its boxes alone.
bool fits(const GuiText& run, const GuiRect& room) {
  return inside(run.bounds, room) && (run.ink.w <= 0 || inside(run.ink, room));
}

}  // namespace

int fittingFontSize(FontLibrary& fonts, std::string_view text, const GuiRect& room,
                    const TextLook& look) {
  TextLook trial = look;
  // The full size is tried first, so text that fits costs a single layout. A size of 1 or less
  // that misses skips the search and gives 1.
  if (fits(layoutText(fonts, text, room, trial), room)) return look.fontSize;
  // Wrapped text can fit at one size and miss at a smaller one by a word; any size found fits.
  int best = 1, lo = 1, hi = look.fontSize - 1;
  while (lo <= hi) {
    // From 14, if 9 is the largest that fits: 7 fits, 10 misses, 8 fits, 9 fits, and the search
    // ends with 9.
    trial.fontSize = (lo + hi) / 2;
    if (fits(layoutText(fonts, text, room, trial), room)) {
      best = trial.fontSize;
      lo = trial.fontSize + 1;
    } else {
      hi = trial.fontSize - 1;
    }
  }
  return best;
}

// The result refers to the item inside the list, so finish with it before appending more.
const GuiText& paintText(PaintTarget& to, std::string_view text, const GuiRect& rect,
                         const TextLook& look) {
  TextLook used = look;
  if (look.shrinkToFit) used.fontSize = fittingFontSize(*to.fonts, text, rect, look);
  GuiText run = layoutText(*to.fonts, text, rect, used);
  // Intersected rather than replaced, so text never shows outside the enclosing clip.
  run.clip = look.clip ? intersect(to.clip, rect) : to.clip;
  run.transform = to.transform;
  to.list->items.emplace_back(std::move(run));
  return std::get<GuiText>(to.list->items.back());
}

namespace {

void addQuad(PaintTarget& to, const TexturePtr& texture, const GuiRect& r, float u0, float v0,
             float u1, float v1, Color color, bool blend) {
  // Drops the cells of a nine-slice whose border is zero on a side, or whose middle has shrunk
  // away.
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
  // Borders of 8 and 12 in a height of 10 give 0.5, so they are drawn 4 and 6 high with no middle
  // row. The lower bound of 1 avoids dividing by zero when one axis has no border.
  const float sy = std::min(1.0f, rect.h / std::max(1.0f, b.top + b.bottom));
  const float xs[4] = {rect.x, rect.x + b.left * sx, rect.right() - b.right * sx, rect.right()};
  const float ys[4] = {rect.y, rect.y + b.top * sy, rect.bottom() - b.bottom * sy, rect.bottom()};
  const float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
  // Taken from the unscaled borders, so a squeezed corner still shows its whole part of the
  // texture: 8 of 32 pixels ends at 0.25.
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
  // A rectangle without height gets an aspect of 1 to avoid the division; addQuad then drops it.
  const float rectAspect = rect.h > 0 ? rect.w / rect.h : 1;
  if (mode == ScaleMode::StretchToFill) {
    addQuad(to, texture, rect, 0, 0, 1, 1, color, blend);
  } else if (mode == ScaleMode::ScaleToFit) {
    GuiRect r = rect;
    // A 200 by 100 image in a 100 by 100 rectangle is limited by width: it becomes 50 high and
    // moves down 25.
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
    // The same image cropped gives du = (1 - 1 / 2) * 0.5 = 0.25, so u runs from 0.25 to 0.75 and
    // the full height is kept.
    if (imageAspect > rectAspect) {
      du = (1 - rectAspect / imageAspect) * 0.5f;
    } else {
      dv = (1 - imageAspect / rectAspect) * 0.5f;
    }
    addQuad(to, texture, rect, du, dv, 1 - du, 1 - dv, color, blend);
  }
}

}  // namespace eng
