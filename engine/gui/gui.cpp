/*
 * Runs an immediate-mode GUI: clients' callbacks are called again for each event of a frame, and
 * the same control calls react to presses and releases in one pass and draw in another.
 * GuiSystem::beginFrame queues the pointer events with one Repaint at the end, nextEvent steps
 * through them, call runs one client with fresh Gui state, and endFrame hands out the finished
 * draw list. The pressed control, active_, outlives both events and frames, so a press can be
 * matched with a later release. runFrame shows the whole sequence in order.
 */
#include "engine/gui/gui.h"

#include "engine/gui/screen_elements.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/glm.hpp>

namespace eng {

namespace {

// glm matrices are indexed by column, so m[2] is the third column, which holds the offset.
glm::mat3 translation(glm::vec2 t) {
  glm::mat3 m(1);
  m[2] = glm::vec3(t, 1);
  return m;
}

// With y pointing down, positive angles turn clockwise on screen: at 90 degrees (1, 0) becomes (0,
// 1).
glm::mat3 rotation(float degrees) {
  const float a = glm::radians(degrees);
  glm::mat3 m(1);
  m[0] = glm::vec3(std::cos(a), std::sin(a), 0);
  m[1] = glm::vec3(-std::sin(a), std::cos(a), 0);
  return m;
}

// The array follows the order of Look's values, which are cast to the index; the two must change
// together.
const GuiStyleState& stateFor(const GuiStyle& s, int look) {
  const GuiStyleState* states[] = {&s.normal, &s.hover, &s.active, &s.onNormal};
  return *states[look];
}

}  // namespace

// ---------------------------------------------------------------- Gui

Gui::Gui(FontLibrary& fonts)
    : fonts_(fonts), defaultSkin_(makeDefaultSkin()), skin_(defaultSkin_) {}

bool Gui::keyHeld(std::string_view key) const {
  // An empty function means no key is held; calling it would throw.
  return input_.keyHeld && input_.keyHeld(key);
}

void Gui::setSkin(GuiSkinPtr skin) {
  // Null selects the default skin, so skin_ can be dereferenced without a check elsewhere.
  skin_ = skin ? std::move(skin) : defaultSkin_;
}

void Gui::rotateAroundPivot(float degrees, glm::vec2 pivot) {
  // The pivot is relative to the current group: (50, 50) in a group at (100, 0) turns about (150,
  // 50). Multiplying on the left applies this turn after those already in matrix_, so the pivot
  // itself is not moved by them.
  const glm::vec2 p = groups_.back().origin + pivot;
  matrix_ = translation(p) * rotation(degrees) * translation(-p) * matrix_;
}

void Gui::beginGroup(const GuiRect& r) {
  const GuiRect abs = absolute(r);
  // A nested group can narrow the clip but not widen it. The origin is that of the whole
  // rectangle, even where its corner is clipped away.
  groups_.push_back({{abs.x, abs.y}, intersect(groups_.back().clip, abs)});
}

void Gui::endGroup() {
  // The bottom entry covers the screen and is never popped, so groups_.back() stays valid after a
  // surplus endGroup.
  if (groups_.size() > 1) groups_.pop_back();
}

// Undoes whatever the previous client or event pass set, so colour, skin, matrix and groups do not
// leak from one call to the next. The pressed control is left alone, since it must last until the
// release.
void Gui::resetForClient(std::uint64_t client, int depth) {
  client_ = client;
  depth_ = depth;
  color_ = Color{};
  skin_ = defaultSkin_;
  matrix_ = glm::mat3(1);
  groups_.assign(1, Group{{0, 0}, {0, 0, float(width_), float(height_)}});
}

GuiRect Gui::absolute(const GuiRect& r) const {
  const glm::vec2 o = groups_.back().origin;
  return {r.x + o.x, r.y + o.y, r.w, r.h};
}

bool Gui::pointerInside(const GuiRect& abs) const {
  // Rectangles are kept unrotated, so the pointer is turned back instead. After a 90 degree turn
  // about (100, 100), a pointer at (100, 120) is tested as (120, 100).
  const glm::vec2 p = glm::vec2(glm::inverse(matrix_) * glm::vec3(pointer_, 1));
  return abs.contains(p.x, p.y) && groups_.back().clip.contains(p.x, p.y);
}

// Press inside takes the event and makes the control the pressed one; the release ends the press
// and clicks when it is inside again.
bool Gui::clickControl(const GuiRect& abs, Look* look) {
  // A control is known by its client and rectangle alone. If it moves between press and release
  // the ids differ and there is no click; two controls of one client with equal rectangles count
  // as the same one.
  const ControlId id{client_, abs};
  const bool inside = pointerInside(abs);
  switch (event_) {
    case GuiEventType::MouseDown:
      if (inside) {
        active_ = id;
        useEvent();
      }
      return false;
    case GuiEventType::MouseUp:
      // A release elsewhere still ends the press but returns false, so dragging off a button
      // cancels the click.
      if (active_ != id) return false;
      active_.reset();
      useEvent();
      return inside;
    case GuiEventType::Repaint:
      // The pressed control loses its active look while the pointer is off it, and no other
      // control shows hover during a press. look is written in this event alone, so callers set it
      // beforehand.
      if (active_ == id) {
        *look = inside && input_.pointerHeld ? Look::Active : Look::Normal;
      } else {
        *look = inside && input_.pointerOver && !active_ ? Look::Hover : Look::Normal;
      }
      return false;
    case GuiEventType::Used:
      return false;
  }
  return false;
}

PaintTarget Gui::target() {
  return {&list_, &fonts_, groups_.back().clip, matrix_};
}

TextLook Gui::textLook(const GuiStyle& style, Color color) {
  TextLook look;
  // An empty font name or a size of 0 or less in the style takes the skin's value.
  look.face = fonts_.face(style.font.empty() ? skin_->font : style.font);
  look.fontSize = style.fontSize > 0 ? style.fontSize : skin_->fontSize;
  look.color = multiply(color, color_);
  look.alignment = style.alignment;
  look.wordWrap = style.wordWrap;
  look.clip = style.clip;
  look.shrinkToFit = style.shrinkToFit;
  return look;
}

GuiRect Gui::drawControl(const GuiRect& abs, const GuiContent& c, const GuiStyle& style,
                         Look look) {
  PaintTarget to = target();
  const GuiStyleState& state = stateFor(style, static_cast<int>(look));
  TexturePtr background = state.background;
  // A selected cell without a background of its own borrows the active one, then the normal one.
  if (!background && look == Look::On) background = style.active.background;
  if (!background) background = style.normal.background;
  paintBackground(to, background, style.border, abs, color_);

  const GuiRect content = shrink(abs, style.padding);
  if (c.image && c.image->width > 0 && c.image->height > 0) {
    // Images shrink to fit the content area but are never enlarged.
    const float iw = float(c.image->width), ih = float(c.image->height);
    // A 200 x 100 image in a 100 x 100 area gets scale 0.5 and is shown at 100 x 50; the alignment
    // then shares out the 50 spare rows. Zero-sized images were excluded above, so nothing divides
    // by zero.
    const float scale = std::min({1.0f, content.w / iw, content.h / ih});
    const float w = iw * scale, h = ih * scale;
    const GuiRect r{content.x + (content.w - w) * alignX(style.alignment),
                    content.y + (content.h - h) * alignY(style.alignment), w, h};
    paintImage(to, c.image, r, ScaleMode::StretchToFill, color_);
  }
  // The empty rectangle tells addWidget that there is no ink.
  if (c.text.empty()) return {};
  const GuiText& run = paintText(to, c.text, content, textLook(style, state.textColor));
  return intersect(run.ink, run.clip);
}

void Gui::addWidget(GuiWidgetKind kind, const GuiRect& abs, const GuiContent& c,
                    const GuiRect& ink) {
  const GuiRect screen{0, 0, float(width_), float(height_)};
  // Clipped in the group's unrotated space first, then transformed and cut to the screen. A widget
  // with nothing left visible is not recorded.
  const GuiRect shown =
      intersect(transformedBounds(intersect(abs, groups_.back().clip), matrix_), screen);
  if (shown.w <= 0 || shown.h <= 0) return;
  const GuiRect inkShown =
      ink.w > 0 && ink.h > 0 ? intersect(transformedBounds(ink, matrix_), screen) : GuiRect{};
  list_.widgets.push_back({kind, c.text, c.image ? c.image->name : std::string(), shown, inkShown});
}

void Gui::label(const GuiRect& r, const GuiContent& c) {
  label(r, c, skin_->label);
}

void Gui::label(const GuiRect& r, const GuiContent& c, const GuiStyle& style) {
  if (!drawing()) return;
  const GuiRect abs = absolute(r);
  const GuiRect ink = drawControl(abs, c, style, Look::Normal);
  // An empty label may still paint a background, but it is not listed as a widget; a box is listed
  // even when empty.
  if (!c.text.empty() || c.image) addWidget(GuiWidgetKind::Label, abs, c, ink);
}

void Gui::box(const GuiRect& r, const GuiContent& c) {
  box(r, c, skin_->box);
}

void Gui::box(const GuiRect& r, const GuiContent& c, const GuiStyle& style) {
  if (!drawing()) return;
  const GuiRect abs = absolute(r);
  addWidget(GuiWidgetKind::Box, abs, c, drawControl(abs, c, style, Look::Normal));
}

bool Gui::button(const GuiRect& r, const GuiContent& c) {
  return button(r, c, skin_->button);
}

bool Gui::button(const GuiRect& r, const GuiContent& c, const GuiStyle& style) {
  const GuiRect abs = absolute(r);
  Look look = Look::Normal;
  // Runs for every event, not just when drawing. A click is returned in the release pass, which
  // comes before the frame's Repaint, so a change the caller makes in response is already visible
  // in that frame.
  const bool clicked = clickControl(abs, &look);
  if (drawing()) {
    addWidget(GuiWidgetKind::Button, abs, c, drawControl(abs, c, style, look));
  }
  return clicked;
}

void Gui::drawTexture(const GuiRect& r, const TexturePtr& texture, ScaleMode mode,
                      bool alphaBlend) {
  if (!drawing() || !texture) return;
  const GuiRect abs = absolute(r);
  PaintTarget to = target();
  paintImage(to, texture, abs, mode, color_, alphaBlend);
  addWidget(GuiWidgetKind::Texture, abs, GuiContent(texture), {});
}

int Gui::fittingFontSize(const GuiRect& r, const std::string& text, const GuiStyle& style) {
  // Takes off the same padding as drawControl, so the size found suits the area the text will
  // really get.
  return eng::fittingFontSize(fonts_, text, shrink(r, style.padding), textLook(style, Color{}));
}

int Gui::selectionGrid(const GuiRect& r, int selected, const std::vector<std::string>& texts,
                       int columns) {
  return selectionGrid(r, selected, texts, columns, skin_->button);
}

int Gui::selectionGrid(const GuiRect& r, int selected, const std::vector<std::string>& texts,
                       int columns, const GuiStyle& style) {
  if (texts.empty() || columns <= 0) return selected;
  const int n = static_cast<int>(texts.size());
  // Rounds up: 7 texts in 3 columns make (7 + 2) / 3 = 3 rows.
  const int rows = (n + columns - 1) / columns;
  // Neighbouring margins overlap rather than add up: 4 on the left and 6 on the right leave a gap
  // of 6.
  const float gapX = std::max(style.margin.left, style.margin.right);
  const float gapY = std::max(style.margin.top, style.margin.bottom);
  // Gaps lie between cells only: a width of 320 with 3 columns and gaps of 10 gives cells of 100.
  const float cellW = (r.w - gapX * float(columns - 1)) / float(columns);
  const float cellH = (r.h - gapY * float(rows - 1)) / float(rows);
  int chosen = selected;
  for (int i = 0; i < n; ++i) {
    // Cells fill row by row: with 3 columns, index 4 is column 1 of row 1.
    const GuiRect cell{r.x + float(i % columns) * (cellW + gapX),
                       r.y + float(i / columns) * (cellH + gapY), cellW, cellH};
    const GuiRect abs = absolute(cell);
    Look look = Look::Normal;
    if (clickControl(abs, &look)) chosen = i;
    if (drawing()) {
      // Hover and pressed looks win over the selected one. The caller's selected decides the
      // highlight, so a new choice shows once it is passed back in.
      if (i == selected && look == Look::Normal) look = Look::On;
      addWidget(GuiWidgetKind::GridCell, abs, texts[i], drawControl(abs, texts[i], style, look));
    }
  }
  return chosen;
}

// ---------------------------------------------------------------- GuiSystem

GuiSystem::GuiSystem(const std::string& fontDir) : fonts_(fontDir), gui_(fonts_) {}

void GuiSystem::beginFrame(int screenWidth, int screenHeight, GuiFrameInput input) {
  gui_.width_ = screenWidth;
  gui_.height_ = screenHeight;
  gui_.list_ = GuiDrawList{};
  eventTypes_.clear();
  eventPositions_.clear();
  for (const GuiPointerEvent& e : input.events) {
    if (e.kind == GuiPointerEvent::Kind::Cancel) {
      gui_.active_.reset();  // a cancelled touch clicks nothing
      continue;
    }
    eventTypes_.push_back(e.kind == GuiPointerEvent::Kind::Press ? GuiEventType::MouseDown
                                                                 : GuiEventType::MouseUp);
    eventPositions_.push_back(e.position);
  }
  // Last, so that drawing sees the outcome of all the frame's input. It uses the current pointer,
  // while each press and release keeps its own position.
  eventTypes_.push_back(GuiEventType::Repaint);
  eventPositions_.push_back(input.pointer);
  // Moved only now, because the loop and the pointer above still read it.
  gui_.input_ = std::move(input);
  eventIndex_ = -1;
}

bool GuiSystem::nextEvent() {
  // The previous event is closed before the next starts, so a release cannot leave its press
  // behind for a later event.
  if (eventIndex_ >= 0) finishEvent();
  if (eventIndex_ + 1 >= static_cast<int>(eventTypes_.size())) return false;
  ++eventIndex_;
  startEvent();
  return true;
}

void GuiSystem::startEvent() {
  gui_.event_ = eventTypes_[eventIndex_];
  gui_.pointer_ = eventPositions_[eventIndex_];
}

void GuiSystem::finishEvent() {
  // A release ends the press whether or not its control was drawn in this event.
  if (eventTypes_[eventIndex_] == GuiEventType::MouseUp) gui_.active_.reset();
}

std::vector<std::uint64_t> GuiSystem::order(const std::vector<std::uint64_t>& clients) const {
  std::vector<std::size_t> idx(clients.size());
  std::iota(idx.begin(), idx.end(), 0);
  // Lower depths are in front: Repaint goes back to front, input front to back. For A, B, C with
  // depths 0, 5, 0 that is B, A, C when painting and C, A, B for a press, so the client painted
  // last is asked first.
  const bool repaint = eventType() == GuiEventType::Repaint;
  std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
    const int da = depthOf(clients[a]), db = depthOf(clients[b]);
    if (da != db) return repaint ? da > db : da < db;
    return repaint ? a < b : a > b;
  });
  std::vector<std::uint64_t> out;
  for (std::size_t i : idx)
    out.push_back(clients[i]);
  return out;
}

void GuiSystem::call(std::uint64_t client, const std::function<void(Gui&)>& onGui) {
  gui_.resetForClient(client, depthOf(client));
  onGui(gui_);
  // Kept for later ordering: a depth set during a press already counts for that frame's Repaint,
  // one set during Repaint counts from the next frame.
  depths_[client] = gui_.depth_;
}

int GuiSystem::depthOf(std::uint64_t client) const {
  const auto it = depths_.find(client);
  return it == depths_.end() ? 0 : it->second;
}

void GuiSystem::forget(std::uint64_t client) {
  depths_.erase(client);
  // Drops a press held by this client, so a later client with the same id cannot receive its
  // click.
  if (gui_.active_ && gui_.active_->client == client) gui_.active_.reset();
}

GuiDrawList GuiSystem::endFrame(const std::vector<const ScreenElement*>& elements) {
  GuiDrawList out;
  out.screenWidth = gui_.width_;
  out.screenHeight = gui_.height_;
  // Added first, so the clients' items are painted over the screen elements.
  drawScreenElements(elements, gui_.width_, gui_.height_, fonts_, &out);
  for (GuiDrawItem& item : gui_.list_.items)
    out.items.push_back(std::move(item));
  for (GuiWidget& w : gui_.list_.widgets)
    out.widgets.push_back(std::move(w));
  gui_.list_ = GuiDrawList{};
  eventIndex_ = -1;
  return out;
}

GuiDrawList GuiSystem::runFrame(int screenWidth, int screenHeight, GuiFrameInput input,
                                const std::vector<GuiClient>& clients,
                                const std::vector<const ScreenElement*>& elements) {
  std::vector<std::uint64_t> ids;
  for (const GuiClient& c : clients)
    ids.push_back(c.id);
  beginFrame(screenWidth, screenHeight, std::move(input));
  while (nextEvent()) {
    // Ordered anew for each event, since direction and depths can change between them.
    for (std::uint64_t id : order(ids)) {
      // The ids come from clients, so a match is certain. Ids should be unique, as the first match
      // is the one called.
      const auto it = std::find_if(clients.begin(), clients.end(),
                                   [id](const GuiClient& c) { return c.id == id; });
      call(id, it->onGui);
    }
  }
  return endFrame(elements);
}

}  // namespace eng
