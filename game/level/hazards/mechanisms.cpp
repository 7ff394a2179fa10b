/*
 * Contact and trigger callbacks that act on the ball through the scene's reference to it. Carriers
 * reparent it, the portal repositions it, and pads and lift work through its physics components. A
 * pad's collision starts a routine that raises a flag for a second, and update turns that flag
 * into animation and effects.
 */
#include "game/level/hazards/mechanisms.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/physics/physics_components.h"

namespace game {

// Speed is close to swings per second: at 0.2, t = 1.25 gives a phase of 1.57 and so nearly the
// full amplitude. The phase stays in double to keep its precision as t grows.
glm::vec3 swingOffset(const glm::vec3& worldDirection, float amplitude, float speed, double t) {
  const double phase = static_cast<double>(speed) * moving::kTwoPiAsWritten * t;
  return (amplitude * worldDirection) * static_cast<float>(std::sin(phase));
}

// ---------------------------------------------------------------- carriers

void Carrier::onCollisionStay(const eng::Collision&) {
  if (!has(bool(sphere), "sphere")) return;
  sphere->transform().setParent(&transform(), true);
}

// If another contact goes on, its next stay callback attaches the ball again.
void Carrier::onCollisionExit(const eng::Collision&) {
  if (!has(bool(sphere), "sphere")) return;
  // Only a ball that hangs on this carrier is let go; one another carrier holds stays there.
  if (sphere->transform().parent() == &transform()) sphere->transform().setParent(nullptr, true);
}

void moving::start() {
  p0_ = transform().position();
}

void moving::fixedUpdate() {
  const glm::vec3 w = transform().rotation() * direction;
  // Set from the fixed start point rather than added to the last position, so the platform cannot
  // drift.
  transform().setPosition(p0_ + swingOffset(w, amplitude, speed, gameTime(*this)));
  distance = distanceTo(*this, sphere);
  if (auto* source = getComponent<eng::AudioSource>())
    source->setVolume(distanceFade(distance, coef));
}

// ---------------------------------------------------------------- portal

void portal::onTriggerEnter(eng::Collider&) {
  if (auto* source = getComponent<eng::AudioSource>()) {
    source->setClip(chpok);
    source->play();
  }
  // Moving the transform teleports the body and keeps its velocity.
  if (has(bool(sphere), "sphere")) sphere->transform().setPosition(sphere_position);
}

// ---------------------------------------------------------------- bounce pads

void BouncePad::onCollisionEnter(const eng::Collision&) {
  startRoutine(bounce());
}

eng::Routine BouncePad::bounce() {
  bounceEffects();
  if (has(bool(sphr), "sphr")) {
    if (auto* body = sphr->getComponent<eng::Rigidbody>())
      body->addForce(glm::vec3(float(x), float(y), float(z)), eng::ForceMode::Force);
  }
  jumpy = true;
  co_await eng::WaitSeconds{kBounceSeconds};
  jumpy = false;
}

// Runs each frame and relies on play ignoring a clip already under way. While the flag is down,
// stop keeps the pad at its resting pose.
void BouncePad::update() {
  if (auto* animation = getComponent<ClipAnimation>()) {
    if (jumpy) {
      animation->play();
    } else {
      animation->stop();
    }
  }
  showEffects(jumpy);
}

void MushRoom::bounceEffects() {
  if (auto* source = getComponent<eng::AudioSource>()) {
    source->setClip(puff);
    source->play();
  }
}

void MushRoom::showEffects(bool on) {
  // An unset `party` arrives as null, which setEmitting ignores.
  setEmitting(party.get(), on);
}

// ---------------------------------------------------------------- lift

void Bubbles::onTriggerStay(eng::Collider&) {
  if (!has(bool(sphr), "sphr")) return;
  // Replaces the whole force, so x and z become 0. A ball without a ConstantForce is left alone.
  if (auto* force = sphr->getComponent<eng::ConstantForce>())
    force->setForce(glm::vec3(0.0f, float(y), 0.0f));
}

}  // namespace game
