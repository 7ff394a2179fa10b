#pragma once
// Hint overlays: the sliding hint icon on its strip, the trigger volume that shows it to players
// who have not finished level 1 yet, and the full-screen fade drawn over everything.

#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/gui/gui_components.h"
#include "engine/render/texture.h"
#include "game/level/hazards/hazards_common.h"

namespace game {

// An icon that slides right along a thin strip while both fade in and then out. The slide and the
// fade step once per frame; only the two waits run on game time, so the overlay stays up while the
// game is frozen.
class Tip : public SceneChecked {
 public:
  eng::Ref<eng::ScreenTexture> tip;
  eng::Ref<eng::ScreenTexture> strip;
  float tip_x = 0, tip_y = 0, tip_size = 0;
  float strip_size_x = 0, strip_size_y = 0;
  float speed = 0;
  eng::Color opaque;
  float alphy = 0;
  bool op = false;

  static constexpr float kFadeStep = 0.05f;  // opacity change per frame
  static constexpr double kFadeInSeconds = 0.75;
  static constexpr double kFadeOutSeconds = 1.55;

  void start() override;
  void update() override;

 private:
  eng::Routine show();
  void layout();
};

// A volume that puts a hint up each time something enters it, until level 1 has been finished.
class Instancy : public SceneChecked {
 public:
  eng::TemplateRef tip;

  // Where the hint copy goes: the first level's hint spot.
  static constexpr glm::vec3 kSpawnPoint{-461.777f, -102.0798f, 287.2981f};

  void onTriggerEnter(eng::Collider& other) override;
};

// A texture stretched over the whole screen whose opacity runs from 1 to 0 (fade in) or back up
// (fade out) at a fixed rate of game time. It steps on every GUI event, so a frame with a click
// steps it more than once.
class Fadeinout : public SceneChecked {
 public:
  eng::TexturePtr fadeOutTexture;
  float fadeSpeed = 0.3f;
  int drawDepth = -1000;
  float alpha = 1.0f;
  int fadeDir = -1;

  void start() override;
  void onGui(eng::Gui& gui) override;
  void fadeIn() { fadeDir = -1; }
  void fadeOut() { fadeDir = 1; }
};

}  // namespace game
