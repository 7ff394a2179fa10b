#pragma once
// Screen GUI on scene objects: texture and text elements as components (shown while the component
// is enabled and its object active), behaviours' onGui calls, and the system that runs a frame's
// GUI events and keeps the frame's draw list for the host to draw.

#include <glm/vec2.hpp>

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/core/system.h"
#include "engine/gui/draw_list.h"
#include "engine/gui/gui.h"
#include "engine/gui/screen_elements.h"
#include "engine/gui/style.h"

namespace eng {

class Assets;

class ScreenTexture : public Component {
 public:
  TextureElement element;
  // Geometry only: a hidden element answers too (screens test whether it is shown themselves).
  bool hitTest(glm::vec2 screenPos) const;
};

class ScreenText : public Component {
 public:
  TextElement element;
};

class GuiModule : public System {
 public:
  explicit GuiModule(const std::string& fontDir);
  GuiSystem& gui() { return gui_; }
  // The draw list of the last GUI phase (screen elements, then the immediate-mode GUI).
  const GuiDrawList& drawList() const { return list_; }
  // Whether the screen elements go into the draw list (the default). A headless run that shows
  // nothing and prints no texts has no use for them, and laying out every text element every frame
  // is a tenth of such a run.
  void setDrawScreenElements(bool on) { drawScreenElements_ = on; }

  void componentAdded(Component& c) override;
  void componentRemoved(Component& c) override;
  void gui(Engine& engine) override;
  void describeText(Engine& engine, std::vector<std::string>& lines) override;

 private:
  GuiSystem gui_;
  GuiDrawList list_;
  bool drawScreenElements_ = true;
  std::vector<ScreenTexture*> textures_;
  std::vector<ScreenText*> texts_;
};

void registerGuiComponents(Registry& registry);

}  // namespace eng
