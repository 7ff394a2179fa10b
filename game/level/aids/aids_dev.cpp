/*
 * Small independent helpers for trying out a level: a speed readout, a click-to-place tool, a
 * position recorder and a log line. They share no state; each works from its own object's
 * components or from the references set on it.
 */
#include "game/level/aids/aids_dev.h"

#include <glm/gtx/quaternion.hpp>

#include <charconv>
#include <cstdio>

#include "engine/gui/gui.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"

namespace game {

// Nothing is terminated in the buffer, so the string is built from the end pointer; 32 characters
// are more than any float needs in this form. For example, 0.1f gives "0.1".
std::string speedText(float n) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
  return std::string(buffer, result.ptr);
}

// ---------------------------------------------------------------- speed label

void Speed::onGui(eng::Gui& gui) {
  gui.setColor({1.0f, 0.0f, 0.0f, 1.0f});
  const auto* body = getComponent<eng::Rigidbody>();
  // Without a rigid body the label shows 0 instead of disappearing.
  n = body ? glm::length(body->velocity()) : 0.0f;
  gui.label({200, 200, 200, 200}, speedText(n));
}

// ---------------------------------------------------------------- template at the pointer

void PrefabAtPoint::update() {
  eng::Engine& e = engine();
  const double now = e.time().time();
  if (!e.input().mouseButton(0) || !(now > nextCopy)) return;
  // The slot is taken before the checks and the ray, so a click that hits nothing also waits. With
  // `rate` 0.5, a try at 10.0 s blocks further ones until the time is past 10.5 s.
  nextCopy = static_cast<float>(now + rate);
  auto* camera = getComponent<eng::Camera>();
  auto* physics = e.system<eng::PhysicsSystem>();
  if (!has(bool(object), "object") ||
      !has(camera != nullptr, "Camera", "is missing on the object") || !physics) {
    return;
  }
  glm::vec3 origin, direction;
  camera->screenRay(e.input().mousePosition(), &origin, &direction);
  const auto hit = physics->raycast(origin, direction);
  if (!hit) return;
  // glm::rotation expects unit vectors, hence the normalize. It turns the template's up axis onto
  // the normal, so a level floor leaves it unrotated.
  e.spawn(object, hit->point, glm::rotation(glm::vec3(0, 1, 0), glm::normalize(hit->normal)));
}

// ---------------------------------------------------------------- position recorder

void Ghost::awake() {
  array = {};
}

void Ghost::start() {
  array.clear();
}

void Ghost::fixedUpdate() {
  if (!has(bool(sphere), "sphere")) return;
  pos = sphere->transform().position();
  array.push_back(pos);
  // One position is added per step, so dropping one from the front is enough to hold the limit.
  if (array.size() > kMaxPositions) array.pop_front();
  char line[128];
  std::snprintf(line, sizeof line, "Ghost: %zu positions, newest (%g, %g, %g)", array.size(), pos.x,
                pos.y, pos.z);
  engine().log(line);
  // The whole record is applied in each step, along the object's own axes: with (1, 0, 0) and (2,
  // 0, 0) stored, this step moves it by 3 along its local x.
  for (const glm::vec3& p : array)
    transform().translate(p, eng::Space::Self);
}

// ---------------------------------------------------------------- first-pass test

void dev::Test::myfunc() {
  engine().log("Test: myfunc called");
}

}  // namespace game
