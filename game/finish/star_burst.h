#pragma once
// The star effect a finish spawns on a star time: its children fly out from the centre, spinning
// and shrinking, and the effect removes itself when they are gone.

#include <glm/vec3.hpp>

#include <vector>

#include "engine/core/engine.h"

namespace game {

class StarBurst : public eng::Behaviour {
 public:
  float spin = 360;       // degrees a second about each piece's own up axis
  float speed = 3;        // start speed outwards, units a second; slows to nothing over the life
  float lifetime = 1.2f;  // seconds of game time

  void start() override;
  void update() override;

 private:
  float age_ = 0;
  std::vector<glm::vec3> startScales_;
  std::vector<glm::vec3> directions_;
};

}  // namespace game
