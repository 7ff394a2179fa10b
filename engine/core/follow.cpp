#include "engine/core/follow.h"

#include <cmath>

#include "engine/core/codecs.h"
#include "engine/core/engine.h"

namespace eng {

void PositionFollower::start() {
  if (target) transform().setPosition(target->transform().position() + offset);
}

void PositionFollower::lateUpdate() {
  if (!target) return;
  const glm::vec3 goal = target->transform().position() + offset;
  const float dt = engine().time().deltaTime();
  if (smoothing <= 0.0f) {
    transform().setPosition(goal);
    return;
  }
  // Frame-rate independent easing: the same share of the gap closes per second at any frame rate.
  const float f = 1.0f - std::exp(-dt * 3.0f / smoothing);
  const glm::vec3 p = transform().position();
  transform().setPosition(p + (goal - p) * f);
}

void registerCoreComponents(Registry& r) {
  r.add<PositionFollower>("PositionFollower")
      .QM_FIELD(PositionFollower, target)
      .QM_FIELD(PositionFollower, offset)
      .QM_FIELD(PositionFollower, smoothing);
}

}  // namespace eng
