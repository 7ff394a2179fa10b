/*
 * Shared helpers for time, distance, switching and field checks, followed by a small clip player.
 * The player records its resting pose in awake, advances a clock in update and derives the whole
 * pose from that clock, so nothing accumulates from frame to frame.
 */
#include "game/level/hazards/hazards_common.h"

#include <cmath>

#include "engine/physics/physics_components.h"
#include "engine/render/particle_components.h"

namespace game {

double gameTime(const eng::Component& c) {
  return c.engine().time().time();
}

float gameDelta(const eng::Component& c) {
  return c.engine().time().deltaTime();
}

// Falls in a straight line and goes negative past `coef`: with coef 20, distance 5 gives 0.75 and
// distance 30 gives -0.5.
float distanceFade(float distance, float coef) {
  return 1.0f - distance / coef;
}

float distanceTo(const eng::Component& c, const eng::Ref<eng::GameObject>& ball) {
  if (!ball) return 0.0f;
  return glm::length(c.transform().position() - ball->transform().position());
}

void setEmitting(eng::GameObject* object, bool on) {
  if (!object) return;
  if (auto* emitter = object->getComponent<eng::ParticleEmitter>()) emitter->setEmit(on);
}

void setColliderOn(eng::GameObject* object, bool on) {
  if (!object) return;
  if (auto* collider = object->getComponent<eng::Collider>()) collider->setEnabled(on);
}

bool SceneChecked::has(bool present, const char* field, const char* problem) {
  // A present field returns true without touching the set. The key is the field name alone, so a
  // second problem with the same field is not logged.
  if (present || !reported_.insert(field).second) return present;
  engine().warn("scene " + std::to_string(engine().sceneIndex()) + ": object '" +
               gameObject().name() + "': component '" + typeName() + "': field '" + field + "' " +
               problem);
  return false;
}

// ---------------------------------------------------------------- ClipAnimation

void ClipAnimation::awake() {
  // Must be read before any pose is applied, or a swung pose would become the resting one.
  restPosition_ = transform().localPosition();
  restRotation_ = transform().localRotation();
  restScale_ = transform().localScale();
}

void ClipAnimation::start() {
  if (playAutomatically) play();
}

void ClipAnimation::play() {
  if (playing_) return;
  playing_ = true;
  time_ = 0.0f;
  pose();
}

void ClipAnimation::stop() {
  playing_ = false;
  time_ = 0.0f;
  pose();
}

void ClipAnimation::update() {
  if (!playing_) return;
  time_ += gameDelta(*this);
  if (time_ >= length) {
    if (loop && length > 0.0f) {
      // Keeps the overshoot so the loop holds its rhythm: with length 1, a time of 1.05 becomes
      // 0.05.
      time_ = std::fmod(time_, length);
    } else {
      stop();
      return;
    }
  }
  pose();
}

void ClipAnimation::pose() {
  const float phase = length > 0.0f ? time_ / length : 0.0f;
  // Move and squash peak at half time and return, but the turn grows evenly: at phase 0.25 the
  // swing is 0.707, while a 90 degree turn has reached 22.5.
  const float swing = std::sin(phase * 3.14159265f);
  eng::Transform& t = transform();
  t.setLocalPosition(restPosition_ + move * swing);
  t.setLocalScale(restScale_ * (glm::vec3(1.0f) + squash * swing));
  t.setLocalRotation(restRotation_ * eng::quatFromEuler(turn * phase));
}

}  // namespace game
