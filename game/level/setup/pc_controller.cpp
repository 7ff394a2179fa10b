/*
 * Steers the ball from the keyboard at each fixed step. The forces are worked out from the axes
 * before the keys change them, so a fresh key press first pushes with zero and reaches full
 * strength after a quarter of a second.
 */
#include "game/level/setup/pc_controller.h"

#include <algorithm>

#include "engine/physics/physics_components.h"

namespace game {

void PCcontroller::start() {
  vert = 0;
  horiz = 0;
}

void PCcontroller::fixedUpdate() {
  const eng::InputState& in = engine().input();
  const float dt = engine().time().deltaTime();
  forwardy = {0, 0, 1};
  sidy = {1, 0, 0};
  forwardForce = forwardy * vert * moveSpeed;
  sideForce = sidy * horiz * moveSpeed;
  auto* body = getComponent<eng::Rigidbody>();
  auto push = [body](const glm::vec3& f) {
    if (body) body->addForce(f);
  };
  // Holding both keys of a pair counts once, so it neither ramps nor pushes twice.
  auto held = [&in](const char* a, const char* b) { return in.key(a) || in.key(b); };
  auto released = [&in](const char* a, const char* b) { return in.keyUp(a) || in.keyUp(b); };
  if (held("w", "up")) {
    vert += 4 * dt;
    push(forwardForce);
  }
  // Letting go of either key clears the axis even if its twin is still held; the ramp then starts
  // again from 0.
  if (released("w", "up")) vert = 0;
  if (held("d", "right")) {
    horiz += 4 * dt;
    push(sideForce);
  }
  if (released("d", "right")) horiz = 0;
  if (held("a", "left")) {
    horiz -= 4 * dt;
    push(sideForce);
  }
  if (released("a", "left")) horiz = 0;
  if (held("s", "down")) {
    vert -= 4 * dt;
    push(forwardForce);
  }
  if (released("s", "down")) vert = 0;
  vert = std::clamp(vert, -1.0f, 1.0f);
  horiz = std::clamp(horiz, -1.0f, 1.0f);
}

}  // namespace game
