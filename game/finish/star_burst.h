#pragma once
// The star effect a finish spawns on a star time: screen stars, its children, that fly out from
// where the template anchors them, shrinking as they go, in front of the result screen; the effect
// removes itself when they are gone.

#include <glm/vec2.hpp>

#include <vector>

#include "engine/core/engine.h"
#include "engine/gui/gui_components.h"

namespace game {

class StarBurst : public eng::Behaviour {
 public:
  float size = 0.12f;     // side of a star at the start, as a fraction of the screen height
  float speed = 0.9f;     // start speed outwards, screen heights a second; slows to nothing
  float lifetime = 1.4f;  // seconds of game time

  void start() override;
  void update() override;

 private:
  void place(float scale);

  float age_ = 0;
  float travelled_ = 0;  // screen heights
  std::vector<eng::Ref<eng::ScreenTexture>> pieces_;
  std::vector<glm::vec2> directions_;
};

}  // namespace game
