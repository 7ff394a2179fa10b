#pragma once
// The loading screen: spawned just before a scene load, it covers the screen with its backdrop,
// writes "Loading..." in the lower right corner and one tip in the middle, and ends with the scene
// that the load replaces.

#include "engine/core/engine.h"
#include "engine/gui/gui.h"
#include "engine/gui/style.h"
#include "engine/render/texture.h"

namespace game {

// The tip for a draw of 0 ... 109; null outside that range.
const char* loadingTip(int draw);

class Loading : public eng::Behaviour {
 public:
  eng::TexturePtr black;
  eng::GuiSkinPtr guiskin;
  int starting = 0;
  int tip = 0;
  float scrinWidth = 0, scrinHeight = 0;
  float text_x = 0, text_y = 0, text_size_x = 0, text_size_y = 0;
  float tip_x = 0, tip_y = 0, tip_size_x = 0, tip_size_y = 0;

  // A whole number from lo up to, not including, hi. Class-wide, read by every loading screen;
  // only tests set it, to choose the draw, before they make their worlds, so resetSharedState
  // leaves it alone.
  static inline int (*randomRange)(int lo, int hi) = nullptr;

  void start() override;
  void onGui(eng::Gui& gui) override;

 private:
  eng::GuiSkinPtr skin();
  eng::GuiSkinPtr fallbackSkin_;
};

}  // namespace game
