#pragma once
// The immediate-mode GUI. Screens (clients) are functions called on every GUI event of a frame;
// each call issues controls in rectangles measured in pixels from the top-left corner of the screen
// (y down): buttons answer true in the event in which they are clicked, labels, boxes and textures
// just draw. See docs/gui.md for the events of a frame and the order of clients.
//
//   GuiSystem gui(fontDir);
//   gui.beginFrame(w, h, GuiFrameInput::fromInput(input, h));
//   while (gui.nextEvent())
//     for (auto id : gui.order(clientIds)) gui.call(id, onGuiOf(id));
//   GuiDrawList list = gui.endFrame(screenElements);

#include "engine/gui/draw_list.h"
#include "engine/gui/font.h"
#include "engine/gui/gui_input.h"
#include "engine/gui/painter.h"
#include "engine/gui/style.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class ScreenElement;

enum class GuiEventType {
  MouseDown,  // the pointer was pressed (mouse button 0 or the first finger)
  MouseUp,    // it was released
  Repaint,    // draw; the last event of every frame
  Used        // a control has taken this event: later controls ignore it
};

// A control's content: a text, an image, or both.
struct GuiContent {
  std::string text;
  TexturePtr image;

  GuiContent() = default;
  GuiContent(const char* t) : text(t) {}
  GuiContent(std::string t) : text(std::move(t)) {}
  GuiContent(std::string_view t) : text(t) {}
  GuiContent(TexturePtr i) : image(std::move(i)) {}
};

class Gui {
 public:
  // ---- the current event ----
  GuiEventType eventType() const { return event_; }
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  // The key is held during this frame (names as in engine/input/input.h).
  bool keyHeld(std::string_view key) const;
  // Where the pointer is for this event, in pixels from the top-left corner.
  glm::vec2 pointer() const { return pointer_; }

  // ---- state; skin, colour, matrix and groups start afresh at each client call ----
  // Lower depth draws in front and gets input first. A client's last set depth orders it in the
  // events that follow.
  void setDepth(int depth) { depth_ = depth; }
  int depth() const { return depth_; }
  // Tint applied to everything drawn (background, text and images).
  void setColor(Color c) { color_ = c; }
  Color color() const { return color_; }
  // null makes the default skin current.
  void setSkin(GuiSkinPtr skin);
  GuiSkin& skin() { return *skin_; }
  // Map from GUI space to the screen; applies to drawing and hit tests alike.
  void setMatrix(const glm::mat3& m) { matrix_ = m; }
  const glm::mat3& matrix() const { return matrix_; }
  // Turns what follows by `degrees` (clockwise on screen) about `pivot`, given in the current
  // group's coordinates.
  void rotateAroundPivot(float degrees, glm::vec2 pivot);
  // Following rectangles are measured from `r`'s corner and cut at its edges, until endGroup.
  void beginGroup(const GuiRect& r);
  void endGroup();

  // ---- controls ----
  void label(const GuiRect& r, const GuiContent& c);
  void label(const GuiRect& r, const GuiContent& c, const GuiStyle& style);
  void box(const GuiRect& r, const GuiContent& c);
  void box(const GuiRect& r, const GuiContent& c, const GuiStyle& style);
  // True in the event of a release inside the rectangle where the press began.
  bool button(const GuiRect& r, const GuiContent& c);
  bool button(const GuiRect& r, const GuiContent& c, const GuiStyle& style);
  void drawTexture(const GuiRect& r, const TexturePtr& texture,
                   ScaleMode mode = ScaleMode::StretchToFill, bool alphaBlend = true);
  // The largest size up to the style's at which the text fits inside the rectangle's padding, so
  // that a row of controls can share the size the longest of them needs.
  int fittingFontSize(const GuiRect& r, const std::string& text, const GuiStyle& style);
  // Cells of the texts in rows of `columns`; returns the chosen cell (the clicked one, else
  // `selected`).
  int selectionGrid(const GuiRect& r, int selected, const std::vector<std::string>& texts,
                    int columns);
  int selectionGrid(const GuiRect& r, int selected, const std::vector<std::string>& texts,
                    int columns, const GuiStyle& style);

 private:
  friend class GuiSystem;
  struct Group {
    glm::vec2 origin{0};
    GuiRect clip;
  };
  struct ControlId {
    std::uint64_t client = 0;
    GuiRect rect;
    bool operator==(const ControlId&) const = default;
  };
  enum class Look { Normal, Hover, Active, On };

  explicit Gui(FontLibrary& fonts);
  GuiRect absolute(const GuiRect& r) const;
  bool pointerInside(const GuiRect& abs) const;
  bool clickControl(const GuiRect& abs, Look* look);
  // Returns the visible ink of the control's text (before the matrix); empty without text.
  GuiRect drawControl(const GuiRect& abs, const GuiContent& c, const GuiStyle& style, Look look);
  void addWidget(GuiWidgetKind kind, const GuiRect& abs, const GuiContent& c, const GuiRect& ink);
  PaintTarget target();
  TextLook textLook(const GuiStyle& style, Color color);
  bool drawing() const { return event_ == GuiEventType::Repaint; }
  void useEvent() { event_ = GuiEventType::Used; }
  void resetForClient(std::uint64_t client, int depth);

  FontLibrary& fonts_;
  GuiSkinPtr defaultSkin_;
  GuiFrameInput input_;
  int width_ = 0, height_ = 0;
  GuiEventType event_ = GuiEventType::Repaint;
  glm::vec2 pointer_{-1};
  std::optional<ControlId> active_;
  GuiDrawList list_;

  std::uint64_t client_ = 0;
  int depth_ = 0;
  Color color_;
  GuiSkinPtr skin_;
  glm::mat3 matrix_{1};
  std::vector<Group> groups_;
};

struct GuiClient {
  std::uint64_t id =
      0;  // stable for the client's life: its depth and pressed button are kept by it
  std::function<void(Gui&)> onGui;
};

class GuiSystem {
 public:
  explicit GuiSystem(const std::string& fontDir);

  void beginFrame(int screenWidth, int screenHeight, GuiFrameInput input);
  // Moves to the frame's next event; false once the repaint event has been delivered.
  bool nextEvent();
  GuiEventType eventType() const {
    return eventIndex_ < 0 ? GuiEventType::Repaint : eventTypes_[eventIndex_];
  }
  // The clients in calling order for the current event: front to back (lowest depth first) for
  // input events, back to front for repaint. Equal depths keep the given order for repaint (later
  // on top) and are reversed for input.
  std::vector<std::uint64_t> order(const std::vector<std::uint64_t>& clients) const;
  void call(std::uint64_t client, const std::function<void(Gui&)>& onGui);
  // The frame's drawing: screen elements first (under everything), then the GUI.
  GuiDrawList endFrame(const std::vector<const ScreenElement*>& elements = {});
  // A client that is gone: drops its depth and any press it holds.
  void forget(std::uint64_t client);
  int depthOf(std::uint64_t client) const;

  // All of the above for one frame.
  GuiDrawList runFrame(int screenWidth, int screenHeight, GuiFrameInput input,
                       const std::vector<GuiClient>& clients,
                       const std::vector<const ScreenElement*>& elements = {});

  FontLibrary& fonts() { return fonts_; }

 private:
  void startEvent();
  void finishEvent();

  FontLibrary fonts_;
  Gui gui_;
  std::vector<GuiEventType> eventTypes_;
  std::vector<glm::vec2> eventPositions_;
  int eventIndex_ = -1;
  std::unordered_map<std::uint64_t, int> depths_;
};

}  // namespace eng
