#include "game/effects/demo_cameras.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"

namespace game {

float refractScroll(double time, float offsetSpeed) {
  const double t = time * offsetSpeed;
  return static_cast<float>(t - std::floor(t));
}

void dot3_refract::start() {
  // The material itself, not a copy: every renderer that uses it scrolls alike.
  if (auto* r = gameObject().getComponent<eng::MeshRenderer>()) {
    r->setSharedMaterial(refract_material);
  }
}

void dot3_refract::update() {
  if (!refract_material) return;
  const float r = refractScroll(engine().time().time(), offsetSpeed);
  refract_material->setTextureOffset("_NormalMap", {-r, r});
  refract_material->setTextureOffset("_NormalMap2", {r, -r});
}

void CSB_RotateScript::update() {
  if (engine().input().keyDown("r")) rotate = !rotate;
  if (!rotate || !Rotator) return;
  transform().rotateAround(Rotator->transform().position(), axis,
                           angle * engine().time().deltaTime());
}

float CSB_ScrollInScript::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

void CSB_ScrollInScript::start() {
  const glm::vec3 e = transform().eulerAngles();
  x = e.y;
  y = e.x;
  if (auto* body = gameObject().getComponent<eng::Rigidbody>()) {
    body->freezeRotation = glm::vec3(1.0f);
    body->setAngularVelocity(glm::vec3(0.0f));
  }
}

void CSB_ScrollInScript::update() {
  eng::InputState& in = engine().input();
  const float wheel = in.axis("Mouse ScrollWheel");
  if (wheel != 0) distance = std::min(std::max(distance - wheel, MinDist), MaxDist);
  if (in.keyDown("space")) rotateMe = !rotateMe;
  if (rotateMe && target) spin();
}

// Turns about the world axes round the target, then drops any roll; x and y keep the mouse's
// angles, so the next drag snaps back to them.
void CSB_ScrollInScript::spin() {
  const float dt = engine().time().deltaTime();
  const glm::vec3 centre = target->position();
  transform().rotateAround(centre, {1, 0, 0}, OnKeyRotation.x * dt);
  transform().rotateAround(centre, {0, 1, 0}, OnKeyRotation.y * dt);
  const glm::vec3 e = transform().eulerAngles();
  transform().setEulerAngles({e.x, e.y, 0});
}

void CSB_ScrollInScript::lateUpdate() {
  if (!target) return;
  eng::InputState& in = engine().input();
  const float wheel = in.axis("Mouse ScrollWheel");
  // Placed every frame until the first placement, afterwards only while dragging or scrolling.
  if (!in.mouseButton(0) && started && wheel == 0) return;
  if (!(in.mousePosition().y < engine().screenHeight() - kTopBand)) return;
  x += in.axis("Mouse X") * xSpeed * 0.02f;
  y -= in.axis("Mouse Y") * ySpeed * 0.02f;
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  const glm::quat q = eng::quatFromEuler({y, x, 0});
  transform().setRotation(q);
  transform().setPosition(q * glm::vec3(0, 0, -distance) + target->position());
  started = true;
}

}  // namespace game
