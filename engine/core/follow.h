#pragma once
// Keeps an object at a target's position plus an offset, eased by `smoothing` (0 = at once). Camera
// rigs use it so a pivot rides along with what it watches while the pivot's own rotation stays
// free.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {

class Registry;

class PositionFollower : public Behaviour {
 public:
  Ref<GameObject> target;
  glm::vec3 offset{0.0f};
  float smoothing = 0.0f;  // seconds to close most of the gap

  void start() override;
  void lateUpdate() override;
};

void registerCoreComponents(Registry& registry);

}  // namespace eng
