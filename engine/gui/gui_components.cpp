/*
 * Ties scene objects to the GUI system. Components report their coming and going to GuiModule,
 * which keeps plain pointers to the texture and text elements until they are removed. Its gui()
 * then runs the frame's events over the behaviours that draw GUI, refreshes each element's
 * visibility and stores the finished draw list, which describeText later turns into lines. The
 * field codecs and registerGuiComponents let scene files fill the elements directly.
 */
#include "engine/gui/gui_components.h"

#include <algorithm>
#include <sstream>
#include <unordered_map>

#include "engine/core/codecs.h"
#include "engine/core/engine.h"

namespace eng {

namespace {

template <class T>
void eraseOne(std::vector<T*>& v, T* x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// The address is unique among live behaviours, but a later one may be allocated at the same place.
// An id therefore has to be forgotten when its behaviour goes.
std::uint64_t clientId(const Behaviour& b) {
  return reinterpret_cast<std::uintptr_t>(&b);
}

}  // namespace

// Pixel rectangles in scene files: [x, y, width, height].
template <>
struct FieldCodec<GuiRect> {
  static const char* kind() { return "rect [x, y, w, h]"; }
  static void read(GuiRect& out, const nlohmann::json& v, FieldContext& ctx) {
    glm::vec4 r;
    FieldCodec<glm::vec4>::read(r, v, ctx);
    // Assigned after the vec4 read has returned, so an exception there leaves `out` as it was.
    out = {r.x, r.y, r.z, r.w};
  }
};

// Text alignment in scene files: "upper left" ... "lower right".
template <>
struct FieldCodec<Alignment> {
  static const char* kind() { return "alignment (e.g. \"upper left\", \"middle center\")"; }
  static void read(Alignment& out, const nlohmann::json& v, FieldContext&) {
    // The order must match the Alignment enum, because the index is cast to it: "middle center" is
    // entry 4, as is MiddleCenter.
    static const char* names[] = {"upper left",  "upper center",  "upper right",
                                  "middle left", "middle center", "middle right",
                                  "lower left",  "lower center",  "lower right"};
    if (v.is_string()) {
      for (int i = 0; i < 9; ++i) {
        if (v.get<std::string>() == names[i]) {
          out = static_cast<Alignment>(i);
          return;
        }
      }
    }
    // Reached for values that are not strings as well as for unknown names. The match is exact, so
    // "Middle Center" ends here too.
    throw FieldError(std::string("expected an alignment such as \"middle center\""));
  }
};

// `p` has y up from the bottom of the screen, like the element's own rectangle. The GUI's y-down
// pointer would have to be flipped first.
bool ScreenTexture::hitTest(glm::vec2 p) const {
  const Engine& e = engine();
  return element.hitTest(p, e.screenWidth(), e.screenHeight());
}

GuiModule::GuiModule(const std::string& fontDir) : gui_(fontDir) {}

void GuiModule::componentAdded(Component& c) {
  if (auto* t = dynamic_cast<ScreenTexture*>(&c)) textures_.push_back(t);
  if (auto* t = dynamic_cast<ScreenText*>(&c)) texts_.push_back(t);
}

void GuiModule::componentRemoved(Component& c) {
  if (auto* t = dynamic_cast<ScreenTexture*>(&c)) eraseOne(textures_, t);
  if (auto* t = dynamic_cast<ScreenText*>(&c)) eraseOne(texts_, t);
  // Done for every behaviour, drawing or not. Otherwise a new one at the same address would
  // inherit the old depth and held press.
  if (auto* b = dynamic_cast<Behaviour*>(&c)) gui_.forget(clientId(*b));
}

void GuiModule::gui(Engine& engine) {
  const int W = engine.screenWidth();
  const int H = engine.screenHeight();
  std::vector<std::uint64_t> ids;
  std::unordered_map<std::uint64_t, Ref<Behaviour>> clients;
  // The client list is fixed for the frame: a behaviour that starts drawing during an event is
  // first called in the next frame.
  engine.forEachBehaviour([&](Behaviour& b) {
    if (!b.drawsGui()) return;
    ids.push_back(clientId(b));
    clients[clientId(b)] = Ref<Behaviour>(&b);
  });
  gui_.beginFrame(W, H, GuiFrameInput::fromInput(engine.input(), H));
  while (gui_.nextEvent()) {
    // Asked again for each event, since a client may have changed its depth in the last one and
    // input and repaint run in opposite directions.
    for (std::uint64_t id : gui_.order(ids)) {
      Behaviour* b = clients[id].get();
      // Tested before each call because an earlier onGui in the same frame may have disabled this
      // behaviour or stopped it drawing.
      if (!b || !b->isActiveAndEnabled() || !b->drawsGui()) continue;
      gui_.call(id, [b](Gui& g) { b->onGui(g); });
    }
  }
  std::vector<const ScreenElement*> elements;
  for (ScreenTexture* t : textures_) {
    // Overwritten every frame from the component's state, so a value set on the element by hand
    // does not last.
    t->element.visible = t->isActiveAndEnabled();
    elements.push_back(&t->element);
  }
  for (ScreenText* t : texts_) {
    t->element.visible = t->isActiveAndEnabled();
    elements.push_back(&t->element);
  }
  // Cleared after the loops, so the visible flags stay current even when the elements are not
  // drawn.
  if (!drawScreenElements_) elements.clear();
  list_ = gui_.endFrame(elements);
}

void GuiModule::describeText(Engine&, std::vector<std::string>& lines) {
  std::istringstream in(dumpText(list_));
  std::string line;
  while (std::getline(in, line))
    lines.push_back(line);
}

// Each accessor returns a reference into the element, so loading writes there with no copy step.
// The codecs for GuiRect and Alignment must stay above this function, as a specialisation has to
// be declared before its first use.
void registerGuiComponents(Registry& r) {
  r.add<ScreenTexture>("ScreenTexture")
      .fieldAt<TexturePtr>("texture",
                           [](ScreenTexture& g) -> TexturePtr& { return g.element.texture; })
      .fieldAt<glm::vec2>("anchor", [](ScreenTexture& g) -> glm::vec2& { return g.element.anchor; })
      .fieldAt<Color>("color", [](ScreenTexture& g) -> Color& { return g.element.color; })
      .fieldAt<int>("depth", [](ScreenTexture& g) -> int& { return g.element.depth; })
      .fieldAt<GuiRect>("rect", [](ScreenTexture& g) -> GuiRect& { return g.element.rect; });
  r.add<ScreenText>("ScreenText")
      .fieldAt<std::string>("text", [](ScreenText& g) -> std::string& { return g.element.text; })
      .fieldAt<std::string>("font", [](ScreenText& g) -> std::string& { return g.element.font; })
      .fieldAt<int>("fontSize", [](ScreenText& g) -> int& { return g.element.fontSize; })
      .fieldAt<Color>("color", [](ScreenText& g) -> Color& { return g.element.color; })
      .fieldAt<glm::vec2>("pixelOffset",
                          [](ScreenText& g) -> glm::vec2& { return g.element.pixelOffset; })
      .fieldAt<glm::vec2>("anchor", [](ScreenText& g) -> glm::vec2& { return g.element.anchor; })
      .fieldAt<int>("depth", [](ScreenText& g) -> int& { return g.element.depth; })
      .fieldAt<glm::vec2>("fitSize", [](ScreenText& g) -> glm::vec2& { return g.element.fitSize; })
      .fieldAt<Alignment>("alignment",
                          [](ScreenText& g) -> Alignment& { return g.element.alignment; });
}

}  // namespace eng
