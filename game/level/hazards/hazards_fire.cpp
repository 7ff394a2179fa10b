#include "game/level/hazards/hazards_fire.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/physics_components.h"

namespace game {

void CyclingHazard::update() {
  auto* source = getComponent<eng::AudioSource>();
  if (!source) return;
  if (flammy) {
    distance = distanceTo(*this, sphere);
    source->setVolume(distanceFade(distance, coef));
  } else {
    source->setVolume(source->getVolume() - kFadeOutPerSecond * gameDelta(*this));
  }
}

void CyclingHazard::show(bool on) {
  flammy = on;
  setEmitting(&gameObject(), on);
}

void CyclingHazard::setCollider(bool on) {
  setColliderOn(&gameObject(), on);
}

// ---------------------------------------------------------------- flame jet

void Test::start() {
  startRoutine(cycle());
}

eng::Routine Test::cycle() {
  for (;;) {
    show(true);
    co_await eng::WaitSeconds{0.2 * emitting};
    setCollider(true);
    co_await eng::WaitSeconds{emitting};
    show(false);
    setCollider(false);
    co_await eng::WaitSeconds{stopped};
  }
}

// ---------------------------------------------------------------- fan

void winder::start() {
  startRoutine(cycle());
}

eng::Routine winder::cycle() {
  for (;;) {
    show(true);
    setCollider(true);
    FanRotate::zSpeed = kRunningSpin;
    co_await eng::WaitSeconds{double(emitting)};
    show(false);
    setCollider(false);
    FanRotate::zSpeed = 0;
    co_await eng::WaitSeconds{double(stopped)};
  }
}

void FanRotate::awake() {
  // The spin is one value for the whole process. A scene's fans set it as they start; without a
  // fan in the scene the blades stand, rather than spin on at what the last level's fan left.
  zSpeed = 0;
}

void FanRotate::update() {
  transform().rotate(glm::vec3(0, 1, 0), static_cast<float>(zSpeed) * gameDelta(*this),
                     eng::Space::Self);
}

void wind::onTriggerStay(eng::Collider&) {
  if (!has(bool(sphr), "sphr")) return;
  if (auto* body = sphr->getComponent<eng::Rigidbody>())
    body->addForce(glm::vec3(float(x), float(y), float(z)), eng::ForceMode::Force);
}

}  // namespace game
