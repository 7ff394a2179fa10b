#include "game/level/hazards/mechanisms_floor.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"

namespace game {

namespace {

const glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
const glm::vec3 kBelowReference{0.0f, 3.0f, 0.0f};

bool isBall(const eng::Collider& c) {
  return c.gameObject().compareTag("Player");
}

void playSourceOf(const eng::Ref<eng::GameObject>& object) {
  if (!object) return;
  if (auto* source = object->getComponent<eng::AudioSource>()) source->play();
}

// Buttons sink to a world height; x and z stay.
void sinkTo(eng::Transform& t, float y) {
  glm::vec3 p = t.position();
  p.y = y;
  t.setPosition(p);
}

// A body waiting in place: handed to the simulation, awake at once, its collider on.
void letGo(eng::Rigidbody& body) {
  body.setKinematic(false);
  body.wakeUp();
  setColliderOn(&body.gameObject(), true);
}

}  // namespace

void blastBodies(const std::vector<eng::Ref<eng::Rigidbody>>& bodies, const glm::vec3& centre,
                 float strength, eng::ForceMode mode) {
  for (const auto& body : bodies) {
    if (!body) continue;
    body->setKinematic(false);
    body->addExplosionForce(strength, centre, 0.0f, 0.0f, mode);
  }
}

// ---------------------------------------------------------------- glass floor

void Rigidi::awake() {
  // The pieces wait with their colliders off; scene files cannot say so, so the floor does.
  for (eng::Transform* piece : transform().children())
    setColliderOn(&piece->gameObject(), false);
}

void Rigidi::onTriggerEnter(eng::Collider& other) {
  if (isBall(other)) startRoutine(breakUnder());
}

eng::Routine Rigidi::breakUnder() {
  explosionPos = transform().position() + kBurstAbove;
  co_await eng::WaitSeconds{sec};
  crack();
  co_await eng::WaitSeconds{sec};
  burst();
}

void Rigidi::crack() {
  if (emity) setEmitting(ps.get(), true);
  engine().spawn(Crack, transform().position(), kNoRotation);
  for (eng::Transform* piece : transform().children()) {
    if (auto* r = piece->gameObject().getComponent<eng::MeshRenderer>()) r->setSharedMaterial(sqd1);
  }
}

void Rigidi::burst() {
  for (eng::Transform* piece : transform().children()) {
    if (auto* body = piece->gameObject().getComponent<eng::Rigidbody>()) {
      letGo(*body);
      body->addExplosionForce(kBurst, explosionPos, 0.0f, 0.0f, eng::ForceMode::Impulse);
    }
    // Once per piece, as the floor has always done: a floor without pieces keeps holding the ball.
    if (has(bool(collidi), "collidi")) setColliderOn(collidi.get(), false);
  }
  engine().spawn(Glass, transform().position(), kNoRotation);
}

// ---------------------------------------------------------------- falling rock

void Cave::awake() {
  if (rigidChild) setColliderOn(&rigidChild->gameObject(), false);
}

void Cave::onTriggerEnter(eng::Collider& other) {
  if (isBall(other)) startRoutine(release());
}

eng::Routine Cave::release() {
  sondi = true;
  if (has(bool(rigidChild), "rigidChild"))
    explosionPos = rigidChild->transform().position() + kThrowFrom;
  co_await eng::WaitSeconds{sec};
  co_await eng::WaitSeconds{sec};
  if (rigidChild) {
    letGo(*rigidChild);
    if (left) forcy_ = -kThrow;
    if (right) forcy_ = kThrow;
    rigidChild->addExplosionForce(float(forcy_), explosionPos, 0.0f, 0.0f, eng::ForceMode::Force);
  }
  if (sondi) engine().spawn(Glass, transform().position(), kNoRotation);
  sondi = false;
}

// ---------------------------------------------------------------- buttons

void button::onCollisionEnter(const eng::Collision&) {
  if (has(bool(wall), "wall")) wall->transform().setPosition({x, y, z});
}

void ButtonCount::awake() {
  button_counter = 0;
}

void ButtonCount::onCollisionEnter(const eng::Collision&) {
  ++button_counter;
  sinkTo(transform(), yPos);
  playSourceOf(Glass);
  // Each button counts once.
  setColliderOn(&gameObject(), false);
}

void ButtonObject::awake() {
  // The count outlives the scene; a scene whose reward has no counted buttons of its own must not
  // start with the last level's six presses.
  ButtonCount::button_counter = 0;
}

void ButtonObject::lateUpdate() {
  if (ButtonCount::button_counter != kPressesNeeded) return;
  // The pieces are pushed on every frame at six presses; the reward sounds once.
  if (!rewarded_) playSourceOf(won);
  rewarded_ = true;
  if (!has(bool(complete), "complete")) return;
  explosionPos = complete->transform().position() - kBelowReference;
  blastBodies(first, explosionPos, kPush, eng::ForceMode::Force);
}

void ButtonDestroy::onCollisionEnter(const eng::Collision&) {
  if (possible) return;
  if (!has(bool(complete), "complete")) return;
  explosionPos = complete->transform().position() - kBelowReference;
  sinkTo(transform(), yPos);
  blastBodies(first, explosionPos, kBlast, eng::ForceMode::Impulse);
  playSourceOf(Glass);
  possible = true;
}

}  // namespace game
