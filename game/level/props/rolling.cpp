#include "game/level/props/rolling.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"

namespace game {

RollingLevels rollingLevelsFor(int sceneIndex) {
  if (sceneIndex >= 25 && sceneIndex <= 32) return {4.0f, 0.35f};
  return {1.0f, 0.15f};
}

void updateRollingSound(eng::AudioSource& source, float velo, const RollingLevels& levels,
                        bool grounded, bool paused) {
  if (velo < 0.1f) source.stop();
  if (velo > 0.1f) {
    source.setVolume(velo / 50.0f * levels.volumeModifier);
    source.setPitch(velo / 3.0f);
    if (!source.isPlaying()) source.play();
  }
  if (source.getVolume() > levels.upperVolume) source.setVolume(levels.upperVolume);
  if (source.getPitch() > FootStep::kMaxPitch) source.setPitch(FootStep::kMaxPitch);
  if (!grounded) source.setVolume(0.0f);
  if (paused) source.setVolume(0.0f);
}

// ---------------------------------------------------------------- FootStep

void FootStep::start() {
  const RollingLevels levels = rollingLevelsFor(engine().sceneIndex());
  voulmeModifier = levels.volumeModifier;
  upperVolume = levels.upperVolume;
}

void FootStep::update() {
  auto* source = getComponent<eng::AudioSource>();
  auto* body = getComponent<eng::Rigidbody>();
  if (!has(source != nullptr, "audio source", "has no audio source on its object")) return;
  if (!has(body != nullptr, "rigid body", "has no rigid body on its object")) return;
  velo = glm::length(body->velocity());
  updateRollingSound(*source, velo, {voulmeModifier, upperVolume}, grounded,
                     engine().timeScale() == 0.0f);
}

void FootStep::onCollisionEnter(const eng::Collision& c) {
  if (!c.gameObject) return;
  if (c.gameObject->compareTag("Snow")) toPlay = 1;
  if (c.gameObject->compareTag("Metal")) toPlay = 2;
  if (toPlay == 0) return;
  // A surface with no sound of its own keeps the last snow or metal clip.
  const size_t index = static_cast<size_t>(toPlay - 1);
  if (!has(index < Steps.size(), "Steps", "has no clip for this surface")) return;
  if (auto* source = getComponent<eng::AudioSource>()) source->setClip(Steps[index]);
}

void FootStep::onCollisionStay(const eng::Collision&) {
  grounded = true;
}

void FootStep::onCollisionExit(const eng::Collision&) {
  grounded = false;
}

// ---------------------------------------------------------------- movement sounds

void MovementSound::update() {
  auto* source = getComponent<eng::AudioSource>();
  auto* body = getComponent<eng::Rigidbody>();
  if (!has(source != nullptr, "audio source", "has no audio source on its object")) return;
  if (!has(body != nullptr, "rigid body", "has no rigid body on its object")) return;
  velo = glm::length(kind_.spin ? body->angularVelocity() : body->velocity());
  source->setVolume(velo * kind_.volumePerUnit);
  if (!source->isPlaying() && velo > kStartAbove) source->play();
}

// ---------------------------------------------------------------- followers and the shadow

void Follower::update() {
  if (!has(bool(objectToFollow), "objectToFollow")) return;
  transform().setPosition(objectToFollow->transform().position() + offset);
}

namespace {

bool passesThrough(const eng::Collider& hit, const eng::GameObject* caster) {
  const eng::GameObject& o = hit.gameObject();
  if (o.layer() == kShadowIgnoreLayer) return true;
  return caster && o.transform().isChildOf(&caster->transform());
}

// How far past `entry` the ray leaves a collider it may pass: the chord through the collider's
// centre, exact for the ball and for a level's upright boxes. A ray that starts inside a shape may
// report that shape again at once (the physics ray test does so inside a sphere), so the next ray
// starts a hair beyond the far side.
float chordLength(const eng::Collider& hit, const glm::vec3& entry, const glm::vec3& dir) {
  const glm::vec3 centre = hit.transform().transformPoint(hit.center);
  return std::max(2.0f * glm::dot(centre - entry, dir), 0.0f);
}

}  // namespace

bool BlobShadow::casterHidden() const {
  if (!caster) return false;
  if (!caster->activeInHierarchy()) return true;
  // A death hides the ball's renderer while the ball itself waits for the reload.
  auto* renderer = caster->getComponent<eng::MeshRenderer>();
  return renderer && !renderer->enabled();
}

std::optional<eng::RaycastResult> BlobShadow::groundBelow(eng::PhysicsSystem& physics) const {
  const glm::vec3 dir = glm::normalize(direction);
  const glm::vec3 start = transform().position();
  glm::vec3 origin = start;
  const eng::Collider* last = nullptr;
  float hair = kHair;
  for (int pass = 0; pass < kPasses; ++pass) {
    const float left = reach - glm::length(origin - start);
    if (left <= 0.0f) break;
    auto hit = physics.raycast(origin, dir, left);
    if (!hit || !passesThrough(*hit->collider, caster.get())) return hit;
    // Reported again where the ray started: still inside it, so step on in growing steps.
    const bool stuck = hit->collider == last && hit->distance < 2.0f * hair;
    hair = stuck ? hair * 8.0f : kHair;
    last = hit->collider;
    origin = hit->point + dir * (chordLength(*hit->collider, hit->point, dir) + hair);
  }
  return std::nullopt;
}

void BlobShadow::lateUpdate() {
  if (!has(bool(shadow), "shadow")) return;
  auto* physics = engine().system<eng::PhysicsSystem>();
  const bool looks = physics && glm::length(direction) > 0.0f && !casterHidden();
  const auto hit = looks ? groundBelow(*physics) : std::nullopt;
  shadow->setActive(hit.has_value());
  if (!hit) return;
  eng::Transform& t = shadow->transform();
  t.setPosition(hit->point + hit->normal * lift);
  t.setRotation(glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), hit->normal));
}

void BlobIgnore::onTriggerStay(eng::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  if (has(bool(ignore), "ignore")) ignore->setLayer(kShadowIgnoreLayer);
}

void BlobIgnore::onTriggerExit(eng::Collider&) {
  if (has(bool(ignore), "ignore")) ignore->setLayer(0);
}

}  // namespace game
