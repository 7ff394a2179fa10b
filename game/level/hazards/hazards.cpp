/*
 * Moves hazards by two kinds of timekeeping. The shakers, the pendulum and the height hold take a
 * value from absolute game time, while the saws, the rotator and the circling objects advance by
 * the delta from where they stand. The spawner, the jolting shaker and the gear run endless
 * routines begun in start.
 */
#include "game/level/hazards/hazards.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"

namespace game {

float shakeZ(double t, float speed) {
  return static_cast<float>(std::sin(t * speed));
}

// Feeds on its own last result: only z is set anew, and the division rescales w, x and y. From no
// rotation with the sine at 1, z = 0.4 is divided by 1.077 and becomes about 0.371, with w about
// 0.928.
glm::quat pendulumSwing(const glm::quat& current, double t, float speed) {
  const float z = 0.4f * static_cast<float>(std::sin(t * speed));
  const glm::quat swung(current.w, current.x, current.y, z);
  const float length = glm::length(swung);
  // Only a rotation whose x, y and w are all 0 can get here, at a moment when the sine is 0.
  if (!(length > 1e-6f)) return current;
  return swung / length;
}

namespace {

void setLocalZ(eng::Transform& t, float z) {
  glm::vec3 p = t.localPosition();
  p.z = z;
  t.setLocalPosition(p);
}

}  // namespace

// ---------------------------------------------------------------- saws

void SawCreate::start() {
  // With no wait between spawns the spawner would make a saw every frame, without end.
  if (!has(sec > 0.0f, "sec", "must be above 0") || !has(saw != nullptr, "saw")) return;
  startRoutine(spawnSaws());
}

eng::Routine SawCreate::spawnSaws() {
  for (;;) {
    // The wait comes first, so the first saw appears `sec` seconds after start.
    co_await eng::WaitSeconds{sec};
    engine().spawn(saw, transform().position(), transform().rotation());
  }
}

void MoveSaw::update() {
  // The direction is not normalised, so its length scales the speed: (0, 0, 2) at speed 3 gives 6
  // units a second along the saw's own z.
  transform().translate(direction * gameDelta(*this) * speed, eng::Space::Self);
}

// ---------------------------------------------------------------- shakers and swings

void SawShake::start() {
  startRoutine(jolt());
}

// Samples the same sine as Shake, but about once a second, and holds z in between: at speed 1,
// roughly 0.84 at t = 1 and 0.91 at t = 2.
eng::Routine SawShake::jolt() {
  for (;;) {
    co_await eng::WaitSeconds{1.0};
    setLocalZ(transform(), shakeZ(gameTime(*this), speed));
  }
}

void Shake::update() {
  setLocalZ(transform(), shakeZ(gameTime(*this), speed));
}

void Pendulum::update() {
  transform().setLocalRotation(pendulumSwing(transform().localRotation(), gameTime(*this), speed));
}

void rotater::fixedUpdate() {
  const float dt = gameDelta(*this);
  eng::Transform& t = transform();
  // Turning about its own position leaves the object in place. The order x, y, z matters, since
  // turns about different axes do not commute.
  t.rotateAround(t.position(), {1, 0, 0}, ySpeed * dt);
  t.rotateAround(t.position(), {0, 1, 0}, xSpeed * dt);
  t.rotateAround(t.position(), {0, 0, 1}, zSpeed * dt);
}

// ---------------------------------------------------------------- circling

void Orbity::start() {
  if (!has(bool(target), "target")) return;
  relativeDistance = transform().position() - target->transform().position();
}

void Orbity::lateUpdate() {
  if (!has(bool(target), "target")) return;
  const glm::vec3 centre = target->transform().position();
  transform().setPosition(centre + relativeDistance);
  transform().rotateAround(centre, {0, 1, 0}, orbitDegreesPerSec * gameDelta(*this));
  // The turned offset is kept for the next frame; without this the object would stay one step away
  // from its starting angle.
  relativeDistance = transform().position() - centre;
}

void Wisp::lateUpdate() {
  if (!has(bool(sphere), "sphere")) return;
  const glm::vec3 ball = sphere->transform().position();
  glm::vec3 p = transform().position();
  // Only the height is matched to the ball. No offset is stored, so the circle's radius changes as
  // the ball moves nearer or away.
  p.y = ball.y;
  transform().setPosition(p);
  transform().rotateAround(ball, {0, 1, 0}, static_cast<float>(speed) * gameDelta(*this));
}

// ---------------------------------------------------------------- machinery

void Gear::start() {
  startRoutine(run());
}

eng::Routine Gear::run() {
  // Looked up at each step: the routine outlives any one frame.
  auto source = [this] { return getComponent<eng::AudioSource>(); };
  auto animation = [this] { return getComponent<ClipAnimation>(); };
  if (auto* s = source()) s->setClip(chain);
  co_await eng::WaitSeconds{kLeadIn};
  for (;;) {
    if (auto* a = animation()) a->play();
    if (auto* s = source()) s->playOneShot(chain);
    co_await eng::WaitSeconds{kRunSeconds};
    if (auto* s = source()) s->stop();
    if (auto* a = animation()) a->stop();
    co_await eng::WaitSeconds{kRestSeconds};
    co_await eng::WaitSeconds{kLeadIn};
  }
}

void Guillotine::update() {
  glm::vec3 p = transform().position();
  p.y = static_cast<float>(std::clamp(gameTime(*this), 1.0, 3.0));
  transform().setPosition(p);
}

}  // namespace game
