#include "game/level/deaths/deaths.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/physics_components.h"
#include "engine/render/animation.h"
#include "engine/render/particle_components.h"
#include "engine/render/render_components.h"
#include "game/common/progress.h"

namespace game {

namespace {

const glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

bool isBall(const eng::GameObject* o) {
  return o && o->compareTag("Player");
}

// The ball a death acts on: the one the hazard found, else whatever the player's collider hangs
// on.
eng::GameObject* ballOf(const eng::Ref<eng::GameObject>& found, eng::GameObject* entering) {
  return found ? found.get() : entering;
}

void playClip(eng::Behaviour& hazard, const eng::ClipPtr& clip) {
  if (auto* source = hazard.getComponent<eng::AudioSource>()) {
    source->setClip(clip);
    source->play();
  }
}

void moveTo(const eng::Ref<eng::GameObject>& object, const glm::vec3& where) {
  if (object) object->transform().setPosition(where);
}

}  // namespace

void hideBall(eng::GameObject* ball) {
  if (!ball) return;
  if (auto* renderer = ball->getComponent<eng::MeshRenderer>()) renderer->setEnabled(false);
  for (eng::Collider* c : ball->getComponents<eng::Collider>())
    c->setEnabled(false);
  if (auto* body = ball->getComponent<eng::Rigidbody>()) body->setKinematic(true);
}

void reloadLevel(eng::Engine& engine) {
  engine.loadScene(engine.sceneIndex());
}

int countDeath(eng::Engine& engine, const char* key) {
  const int value = readKey(engine, key) + 1;
  writeKey(engine, key, value);
  return value;
}

void switchEmitterOn(eng::GameObject* object) {
  if (!object) return;
  if (auto* emitter = object->getComponent<eng::ParticleEmitter>()) {
    emitter->setEnabled(true);
    emitter->setEmit(true);
  }
}

// ---------------------------------------------------------------- TriggerDeath

void TriggerDeath::start() {
  destro = false;
  sphere.reset(engine().find("Sphere"));
  destroyed.reset(engine().find("SphereDestroyed"));
}

void TriggerDeath::onTriggerEnter(eng::Collider& other) {
  startRoutine(die(eng::Ref<eng::GameObject>(&other.gameObject())));
}

void TriggerDeath::countEntry() {
  if (gameObject().compareTag("flame")) flameCounter = countDeath(engine(), keys::FlameCounter);
  if (gameObject().compareTag("guil")) guilCounter = countDeath(engine(), keys::GuilCounter);
}

bool TriggerDeath::effectDue() const {
  const int flames = readKey(engine(), keys::FlameCounter);
  const int guils = readKey(engine(), keys::GuilCounter);
  return ((flames == 20 || flames == 50) && fired) || (guils == 20 && guiled);
}

eng::Routine TriggerDeath::die(eng::Ref<eng::GameObject> entering) {
  const bool player = isBall(entering.get());
  auto* source = getComponent<eng::AudioSource>();
  // A flame jet's roar plays on this same source: a fire death sounds over it instead of taking
  // its place, so the jet goes on roaring while the level waits to start over.
  if (player && source && !fired) source->setClip(regularDeath);
  countEntry();
  if (effectDue()) engine().spawn(unlockFlame, transform().position(), kNoRotation);
  if (!player) co_return;

  eng::GameObject* ball = ballOf(sphere, entering.get());
  const glm::vec3 where = ball->transform().position();
  if (source && fired) source->playOneShot(regularDeath);
  if (source && !fired) source->play();
  if (!fired) {
    moveTo(destroyed, where);
    destro = true;
  } else {
    moveTo(explode, where);
    switchEmitterOn(explode.get());
  }
  hideBall(ball);
  co_await eng::WaitSeconds{kReloadWait};
  reloadLevel(engine());
}

// ---------------------------------------------------------------- Miny

void Miny::start() {
  sphere.reset(engine().find("Sphere"));
  explosion.reset(engine().find("Explosion"));
}

void Miny::onTriggerEnter(eng::Collider& other) {
  startRoutine(blow(eng::Ref<eng::GameObject>(&other.gameObject())));
}

eng::Routine Miny::blow(eng::Ref<eng::GameObject> entering) {
  if (gameObject().compareTag("mine")) mineCounter = countDeath(engine(), keys::MineCounter);
  const int mines = readKey(engine(), keys::MineCounter);
  if (mines == 20 || mines == 50) engine().spawn(unlockMine, transform().position(), kNoRotation);
  if (!isBall(entering.get())) co_return;

  playClip(*this, exply);
  // The mine's body is its children; the mine's own object keeps its trigger.
  for (eng::Transform* child : transform().children()) {
    if (auto* r = child->gameObject().getComponent<eng::MeshRenderer>()) r->setEnabled(false);
  }
  moveTo(explosion, transform().position());
  switchEmitterOn(explosion.get());
  hideBall(ballOf(sphere, entering.get()));
  co_await eng::WaitSeconds{kReloadWait};
  reloadLevel(engine());
}

// ---------------------------------------------------------------- Mine

void Mine::onTriggerEnter(eng::Collider&) {
  startRoutine(blow());
}

eng::Routine Mine::blow() {
  // Fully hidden, as in every other death: an unseen ball that still collides could roll on into
  // the finish or into a second hazard while the level waits to reload.
  hideBall(sphere.get());
  playClip(*this, explode);
  if (auto* r = getComponent<eng::MeshRenderer>()) r->setEnabled(false);
  switchEmitterOn(ps.get());
  co_await eng::WaitSeconds{sec};
  reloadLevel(engine());
}

// ---------------------------------------------------------------- the shell trap

void OysterDeath::start() {
  sphere.reset(engine().find("Sphere"));
  destroyed.reset(engine().find("SphereDestroyed"));
}

void OysterDeath::onTriggerEnter(eng::Collider& other) {
  if (isBall(&other.gameObject())) startRoutine(swallow());
}

eng::Routine OysterDeath::swallow() {
  if (sphere) moveTo(destroyed, sphere->transform().position());
  // The shattered ball bursts here as in an ordinary death; left whole it would sit in the oyster
  // as a second, unmoving ball.
  TriggerDeath::destro = true;
  hideBall(sphere.get());
  co_await eng::WaitSeconds{kReloadWait};
  reloadLevel(engine());
}

// The closing moves the shell's upper half, so the clip may sit on that part rather than on the
// trap's own object.
eng::Animation* Shells::shellAnimation() {
  if (auto* own = getComponent<eng::Animation>()) return own;
  for (eng::Transform* child : transform().children()) {
    if (auto* a = child->gameObject().getComponent<eng::Animation>()) return a;
  }
  return nullptr;
}

void Shells::onTriggerEnter(eng::Collider&) {
  startRoutine(snap());
}

eng::Routine Shells::snap() {
  sphere.reset(engine().find("Sphere"));
  if (eng::Animation* closing = shellAnimation()) closing->play();
  co_await eng::WaitSeconds{0.1};
  if (auto* own = getComponent<eng::Collider>()) own->setEnabled(false);
  co_await eng::WaitSeconds{1.8};
  const glm::vec3 where = sphere ? sphere->transform().position() : transform().position();
  engine().spawn(oyster, where, kNoRotation);
  if (cols) {
    // Scene files cannot switch a single component off, so the closing wall may also wait as an
    // inactive object.
    cols->setActive(true);
    if (auto* c = cols->getComponent<eng::Collider>()) c->setEnabled(true);
  }
}

void ShellDeath::onCollisionEnter(const eng::Collision&) {
  onCollisionStay({});
}

void ShellDeath::onCollisionStay(const eng::Collision&) {
  dead = true;
  // Every step of contact would start its own 2 s wait; the first of them reloads, so one is
  // enough.
  if (pending_) return;
  pending_ = true;
  startRoutine(reloadLater());
}

void ShellDeath::onCollisionExit(const eng::Collision&) {
  dead = false;
}

eng::Routine ShellDeath::reloadLater() {
  co_await eng::WaitSeconds{kReloadWait};
  reloadLevel(engine());
}

}  // namespace game
