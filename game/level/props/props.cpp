/*
 * Runs the behaviour of the level's props through engine callbacks. Collision and trigger
 * callbacks set a flag or start a routine, the routine clears its flag after a timed wait, and the
 * per-frame update reads the flag to animate or move things. Components are fetched again at the
 * point of use rather than stored, and most scene references are tested with `has` before they are
 * used. Sounds and texture scrolling that depend on time are computed from the clock, so they
 * accumulate no error.
 */
#include "game/level/props/props.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/physics/physics_components.h"
#include "engine/render/animation.h"
#include "engine/render/render_components.h"

namespace game {

namespace {

glm::vec4 toVec(const eng::Color& c) {
  return {c.r, c.g, c.b, c.a};
}

}  // namespace

// ---------------------------------------------------------------- decoration

void Offset::update() {
  auto* renderer = getComponent<eng::MeshRenderer>();
  if (!has(renderer != nullptr, "renderer", "has no mesh renderer on its object")) return;
  // Derived from total game time, not added up per frame: at 10 s with a scrollSpeed of 0.5 the
  // offset is 5 in both axes.
  const float shift = static_cast<float>(gameTime(*this)) * scrollSpeed;
  renderer->material().setTextureOffset("_MainTex", glm::vec2(shift, shift));
}

void SwapColor::start() {
  auto* renderer = getComponent<eng::MeshRenderer>();
  if (!has(renderer && renderer->sharedMaterial, "renderer",
           "has no mesh renderer with a material on its object"))
    return;
  startRoutine(blink());
}

eng::Routine SwapColor::blink() {
  for (;;) {
    // Looked up at each switch: the scene may swap the renderer's material meanwhile.
    auto* renderer = getComponent<eng::MeshRenderer>();
    if (renderer && renderer->sharedMaterial)
      renderer->sharedMaterial->setColor("_Illumi", toVec(colly1));
    co_await eng::WaitSeconds{kHoldSeconds};
    renderer = getComponent<eng::MeshRenderer>();
    if (renderer && renderer->sharedMaterial)
      renderer->sharedMaterial->setColor("_Illumi", toVec(colly2));
    // This second wait matters as much as the first: without it the loop would return to colly1 at
    // once and colly2 would never be seen. A full cycle takes 1.4 s.
    co_await eng::WaitSeconds{kHoldSeconds};
  }
}

// ---------------------------------------------------------------- sound props

void OneShot::onCollisionEnter(const eng::Collision& c) {
  if (!c.gameObject || !c.gameObject->compareTag("Player")) return;
  auto* source = getComponent<eng::AudioSource>();
  if (!has(source != nullptr, "audio source", "has no audio source on its object")) return;
  if (!has(bool(clips), "clips")) return;
  source->setClip(clips);
  source->play();
}

void MovingSound::update() {
  if (!has(bool(sphere), "sphere")) return;
  distance = distanceTo(*this, sphere);
  auto* source = getComponent<eng::AudioSource>();
  if (has(source != nullptr, "audio source", "has no audio source on its object"))
    source->setVolume(distanceFade(distance, coef));
}

// Reduces x to r within one period, then folds it around `length`. With length 1, x = 1.25 gives r
// = 1.25 and a result of 0.75; x = -0.25 gives r = 1.75 and 0.25, because floor rounds downward. A
// length of 0 or less returns 0 before the division by the period.
float pingPong(double x, float length) {
  if (length <= 0.0f) return 0.0f;
  const double period = 2.0 * length;
  const double r = x - std::floor(x / period) * period;
  return static_cast<float>(length - std::abs(r - length));
}

void SpikeVolume::update() {
  auto* source = getComponent<eng::AudioSource>();
  if (has(source != nullptr, "audio source", "has no audio source on its object"))
    source->setVolume(pingPong(gameTime(*this) * speed, 1.0f));
}

void Dlayy::start() {
  auto* source = getComponent<eng::AudioSource>();
  if (has(source != nullptr, "audio source", "has no audio source on its object"))
    source->playDelayed(kDelaySamples);
}

// ---------------------------------------------------------------- animations

namespace {

// Plays the object's default clip at `speed` while `on`, else stops it.
void drive(eng::Animation* animation, bool on, int speed) {
  if (!animation) return;
  if (on) {
    animation->play();
    animation->setSpeed(kPropClip, static_cast<float>(speed));
  } else {
    animation->stop();
  }
}

}  // namespace

void AnimationRubber::onCollisionEnter(const eng::Collision&) {
  // Hits are not merged, and each starts its own routine on the same flag. With `sec` at 1 and
  // hits at 0 s and 0.6 s, `jumpy` drops at 1 s and is merely cleared again at 1.6 s.
  startRoutine(bounce());
}

eng::Routine AnimationRubber::bounce() {
  jumpy = true;
  co_await eng::WaitSeconds{sec};
  jumpy = false;
}

void AnimationRubber::update() {
  auto* animation = getComponent<eng::Animation>();
  if (!has(animation != nullptr, "animation", "has no animation on its object")) return;
  drive(animation, jumpy, spid);
}

void Animat::onTriggerEnter(eng::Collider&) {
  startRoutine(run());
}

eng::Routine Animat::run() {
  rotato = true;
  co_await eng::WaitSeconds{kRunSeconds};
  if (has(bool(sphr), "sphr")) sphr->setKinematic(true);
  rotato = false;
}

void Animat::update() {
  if (rotato) {
    thick -= gameDelta(*this);
    // The result is ignored on purpose of the loop below, which is bounded by the smaller count
    // and so still thins a short list.
    has(cili.size() >= kCords, "cili", "holds fewer than four cords");
    for (size_t i = 0; i < std::min(cili.size(), kCords); ++i) {
      if (cili[i]) setCordWidth(*cili[i], thick);
    }
  }
  // Runs outside the `if` so that the frame after `rotato` clears stops the clip. A missing
  // animation is passed over by `drive`.
  drive(getComponent<eng::Animation>(), rotato, spid);
}

void setCordWidth(eng::GameObject& cord, float width) {
  eng::Transform& t = cord.transform();
  // Clamped because a negative scale would mirror the box instead of making it vanish; the length
  // along z is kept.
  const float w = std::max(width, 0.0f);
  t.setLocalScale({w, w, t.localScale().z});
}

void Glowworms::onTriggerEnter(eng::Collider&) {
  startRoutine(fly());
}

eng::Routine Glowworms::fly() {
  if (has(bool(worm), "worm")) {
    auto* source = worm->getComponent<eng::AudioSource>();
    if (has(source != nullptr, "worm", "has no audio source for the bells")) {
      source->setClip(bells);
      source->play();
    }
  }
  moving_ = true;
  co_await eng::WaitSeconds{kMoveSeconds};
  moving_ = false;
}

void Glowworms::update() {
  if (!moving_) return;
  if (!has(bool(worm), "worm") || !has(bool(to), "to")) return;
  // A 0.02 s frame covers 2 % of the remaining way, so the worm slows as it nears `to`. The upper
  // clamp makes a frame longer than 1 s land on the target instead of passing it.
  const float f = std::clamp(gameDelta(*this), 0.0f, 1.0f);
  eng::Transform& t = worm->transform();
  t.setPosition(glm::mix(t.position(), to->transform().position(), f));
}

// `speed` acts as a time constant, so a larger value turns more slowly: dt 0.02 with speed 2 gives
// about 0.01. The test also keeps 0 out of the division.
float turnShare(float dt, int speed) {
  if (speed <= 0) return 1.0f;
  return 1.0f - std::exp(-dt / static_cast<float>(speed));
}

void FinishRotate::onTriggerEnter(eng::Collider&) {
  rotating = true;
}

void FinishRotate::update() {
  if (!rotating) return;
  if (!has(toRotate.size() >= 2, "toRotate", "needs two objects")) return;
  if (!has(chosen.size() >= 2, "chosen", "needs two angles")) return;
  const glm::quat targets[2] = {eng::quatFromEuler({0.0f, 0.0f, chosen[0]}),
                                eng::quatFromEuler({0.0f, 90.0f, chosen[1]})};
  const float share = turnShare(gameDelta(*this), speed);
  for (int i = 0; i < 2; ++i) {
    // An empty entry is skipped by itself, so the other object still turns.
    if (!toRotate[i]) continue;
    eng::Transform& t = toRotate[i]->transform();
    t.setRotation(glm::slerp(t.rotation(), targets[i], share));
  }
}

// ---------------------------------------------------------------- timed removal

void TimedRemoval::start() {
  startRoutine(removeLater());
}

eng::Routine TimedRemoval::removeLater() {
  co_await eng::WaitSeconds{seconds_};
  // Removes the whole object, not just this behaviour, so nothing may follow that touches members.
  engine().destroy(&gameObject());
}

}  // namespace game
