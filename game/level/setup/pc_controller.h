#pragma once
// Keyboard steering of the ball: the pads' ramp and push, with a fixed mapping (w/up forward along
// +z, d/right along +x) that ignores the camera's quarter turns.

#include <glm/vec3.hpp>

#include "engine/core/engine.h"

namespace game {

class PCcontroller : public eng::Behaviour {
 public:
  float vert = 0, horiz = 0;
  glm::vec3 forwardy{0, 0, 1}, sidy{1, 0, 0};
  float moveSpeed = 0;
  glm::vec3 forwardForce{0}, sideForce{0};

  void start() override;
  void fixedUpdate() override;
};

}  // namespace game
