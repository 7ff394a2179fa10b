/*
 * Keeps a physics world in step with the scene's collider, body and constant-force components.
 * Colliders and bodies hold their settings and a world id that is empty until the system builds
 * them; setters such as setDrag() store the field and, once there is an id, pass the value on to
 * the world. Components that need building wait in dirty_ until sync() handles them, bodies before
 * colliders. A physics step then sends moved transforms to the world, advances it, copies
 * simulated poses back and reports contacts to behaviours. The transform version kept in
 * syncedVersion_ tells a move made by game code from a pose already exchanged with the world.
 */
#include "engine/physics/physics_components.h"

#include <algorithm>

#include "engine/core/codecs.h"
#include "engine/core/data_error.h"
#include "engine/core/engine.h"

namespace eng {

namespace {

PhysicsSystem* systemOf(const Component& c) {
  return c.engine().system<PhysicsSystem>();
}

phys::Pose worldPose(const Transform& t) {
  return {t.position(), t.rotation()};
}

template <class T>
void eraseOne(std::vector<T*>& v, T* x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

}  // namespace

// ---------------------------------------------------------------- colliders

Collider::~Collider() = default;

// The field is stored even when nothing is built yet, because build() reads it later.
void Collider::setTrigger(bool trigger) {
  isTrigger = trigger;
  if (PhysicsSystem* s = systemOf(*this); s && id_) s->world().setColliderTrigger(id_, trigger);
}

// Asks the collider's own object, so the body and the collider share one transform. That is why
// build() passes no separate pose for a collider that hangs on a body.
Rigidbody* Collider::attachedRigidbody() const {
  return gameObject().getComponent<Rigidbody>();
}

// A built collider is switched on or off in place and keeps its id, so its entry in byCollider_
// stays valid. One that was never built is queued on activation; deactivating it needs no work.
void Collider::onActiveChanged(bool active) {
  PhysicsSystem* s = systemOf(*this);
  if (!s) return;
  if (id_) {
    s->world().setColliderEnabled(id_, active);
  } else if (active) {
    s->markDirty(*this);
  }
}

// The world takes half extents, and abs() keeps them positive under mirrored scale: size (2, 1, 1)
// with scale (-3, 1, 1) gives (3, 0.5, 0.5).
phys::Shape BoxCollider::shape(const glm::vec3& scale) const {
  return phys::BoxShape{glm::abs(size * scale) * 0.5f};
}

// A sphere can't be stretched, so the largest scale wins: radius 0.5 with scale (1, -4, 2) gives
// 2.
phys::Shape SphereCollider::shape(const glm::vec3& scale) const {
  const glm::vec3 s = glm::abs(scale);
  return phys::SphereShape{radius * std::max({s.x, s.y, s.z})};
}

// The length follows the scale along the capsule's axis, the radius the larger of the other two.
// The height includes both round ends, so it is held to at least twice the radius. With radius
// 0.5, height 2, direction 1 and scale (2, 1, 3), the radius becomes 1.5 and the height is raised
// from 2 to 3.
phys::Shape CapsuleCollider::shape(const glm::vec3& scale) const {
  const glm::vec3 s = glm::abs(scale);
  const int axis = std::clamp(direction, 0, 2);
  float across = 0;
  for (int i = 0; i < 3; ++i) {
    if (i != axis) across = std::max(across, s[i]);
  }
  const float r = radius * across;
  return phys::CapsuleShape{r, std::max(height * s[axis], 2 * r), static_cast<phys::Axis>(axis)};
}

// The sign of the scale is kept here, so a negative scale mirrors the vertices.
phys::Shape MeshCollider::shape(const glm::vec3& scale) const {
  phys::MeshShape m;
  for (const glm::vec3& v : vertices)
    m.vertices.push_back(v * scale);
  // Negative indices become 0 before the cast; -1 would otherwise wrap round to 4294967295.
  for (int i : triangles)
    m.indices.push_back(static_cast<std::uint32_t>(std::max(i, 0)));
  return m;
}

// ---------------------------------------------------------------- rigid bodies

Rigidbody::~Rigidbody() = default;

PhysicsSystem* Rigidbody::system() const {
  return systemOf(*this);
}

// Both directions are queued. build() drops the old body first and stops there if the component is
// inactive, so one path serves for switching on and off.
void Rigidbody::onActiveChanged(bool /*active*/) {
  PhysicsSystem* s = system();
  if (s) s->markDirty(*this);
}

// Without a built body this reads as zero. An id is handed out by PhysicsSystem::build(), so
// system() is not checked again once id_ is set.
glm::vec3 Rigidbody::velocity() const {
  return id_ ? system()->world().velocity(id_) : glm::vec3(0.0f);
}
// Velocity has no field behind it: set before the body is built, it is dropped, and a rebuilt body
// doesn't take over the old one's velocity.
void Rigidbody::setVelocity(const glm::vec3& v) {
  if (id_) system()->world().setVelocity(id_, v);
}
glm::vec3 Rigidbody::angularVelocity() const {
  return id_ ? system()->world().angularVelocity(id_) : glm::vec3(0.0f);
}
void Rigidbody::setAngularVelocity(const glm::vec3& w) {
  if (id_) system()->world().setAngularVelocity(id_, w);
}
void Rigidbody::setDrag(float d) {
  drag = d;
  if (id_) system()->world().setDrag(id_, d);
}
void Rigidbody::setAngularDrag(float d) {
  angularDrag = d;
  if (id_) system()->world().setAngularDrag(id_, d);
}
// Throws at the first bad value, naming its field. The mass test is a negated comparison so that
// NaN fails as well as 0; the other three may be 0.
void Rigidbody::checkValues() const {
  // The physics world takes no body without a positive mass, and negative drag would speed it up.
  if (!(mass > 0)) throw BadFieldValue("mass", "must be more than 0");
  if (drag < 0) throw BadFieldValue("drag", "must be 0 or more");
  if (angularDrag < 0) throw BadFieldValue("angularDrag", "must be 0 or more");
  if (maxAngularVelocity < 0) throw BadFieldValue("maxAngularVelocity", "must be 0 or more");
}

void Rigidbody::setMass(float m) {
  mass = m;
  if (id_) system()->world().setMass(id_, m);
}
void Rigidbody::setUseGravity(bool on) {
  useGravity = on;
  if (id_) system()->world().setUseGravity(id_, on);
}
void Rigidbody::setKinematic(bool on) {
  isKinematic = on;
  if (id_) system()->world().setKinematic(id_, on);
}
void Rigidbody::wakeUp() {
  if (id_) system()->world().wakeUp(id_);
}
void Rigidbody::sleep() {
  if (id_) system()->world().sleep(id_);
}
bool Rigidbody::isSleeping() const {
  return id_ && system()->world().isSleeping(id_);
}
void Rigidbody::addForce(const glm::vec3& f, ForceMode mode) {
  if (id_) system()->world().addForce(id_, f, mode);
}
// Turns the force from the object's own axes into world axes, then takes the same path as
// addForce().
void Rigidbody::addRelativeForce(const glm::vec3& f, ForceMode mode) {
  addForce(transform().rotation() * f, mode);
}
void Rigidbody::addTorque(const glm::vec3& t, ForceMode mode) {
  if (id_) system()->world().addTorque(id_, t, mode);
}
void Rigidbody::addExplosionForce(float strength, const glm::vec3& point, float radius,
                                  float upward, ForceMode mode) {
  if (id_) system()->world().addExplosionForce(id_, strength, point, radius, upward, mode);
}
// Teleports at once, kinematic bodies included. Recording the version afterwards matters:
// pushPoses() would otherwise see a moved transform and send a kinematic body there again as a
// Move, sweeping it over the step.
void Rigidbody::setPosition(const glm::vec3& p) {
  transform().setPosition(p);
  if (id_) {
    system()->world().setBodyPose(id_, worldPose(transform()), phys::PoseChange::Teleport);
    syncedVersion_ = transform().version();
  }
}
glm::vec3 Rigidbody::position() const {
  return transform().position();
}

// ---------------------------------------------------------------- the system

PhysicsSystem::PhysicsSystem() {
  world_.setGravity({0.0f, -9.81f, 0.0f});
}
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::componentAdded(Component& c) {
  if (auto* col = dynamic_cast<Collider*>(&c)) colliders_.push_back(col);
  if (auto* b = dynamic_cast<Rigidbody*>(&c)) bodies_.push_back(b);
  if (auto* f = dynamic_cast<ConstantForce*>(&c)) forces_.push_back(f);
}

// The pointer leaves dirty_ first, so a later sync() can't reach a component that is gone.
void PhysicsSystem::componentRemoved(Component& c) {
  dirty_.erase(std::remove(dirty_.begin(), dirty_.end(), &c), dirty_.end());
  if (auto* col = dynamic_cast<Collider*>(&c)) {
    drop(*col);
    eraseOne(colliders_, col);
  }
  if (auto* b = dynamic_cast<Rigidbody*>(&c)) {
    drop(*b);
    eraseOne(bodies_, b);
    for (Collider* col : c.gameObject().getComponents<Collider>())
      markDirty(*col);
  }
  if (auto* f = dynamic_cast<ConstantForce*>(&c)) eraseOne(forces_, f);
}

// Keeps one entry per component, however often it is marked before the next sync().
void PhysicsSystem::markDirty(Component& c) {
  if (std::find(dirty_.begin(), dirty_.end(), &c) == dirty_.end()) dirty_.push_back(&c);
}

// Clearing the id makes a second drop harmless. With the map entry gone, deliver() also skips
// events that still name this collider.
void PhysicsSystem::drop(Collider& c) {
  if (!c.id_) return;
  byCollider_.erase(c.id_.value);
  world_.removeCollider(c.id_);
  c.id_ = {};
}

void PhysicsSystem::drop(Rigidbody& b) {
  if (!b.id_) return;
  world_.removeBody(b.id_);
  b.id_ = {};
}

// Rebuilds from the component's fields, so it serves for a first build as well as a later one.
void PhysicsSystem::build(Rigidbody& b) {
  drop(b);
  if (!b.isActiveAndEnabled()) return;
  phys::BodyDesc d;
  d.pose = worldPose(b.transform());
  d.mass = b.mass;
  d.drag = b.drag;
  d.angularDrag = b.angularDrag;
  d.maxAngularSpeed = b.maxAngularVelocity;
  d.useGravity = b.useGravity;
  d.isKinematic = b.isKinematic;
  // Any non-zero component freezes its axis: (0, 1, 0) becomes (false, true, false).
  d.freezeRotation = glm::notEqual(b.freezeRotation, glm::vec3(0.0f));
  d.freezePosition = glm::notEqual(b.freezePosition, glm::vec3(0.0f));
  try {
    b.id_ = world_.addBody(d);
  } catch (const phys::PhysicsError& e) {
    // Scene files are checked when read; this is a pose that went out of range at run time.
    b.engine().log("body on '" + b.gameObject().name() + "' can't be built: " + e.what());
    // The id stays empty after a failure, so pushes, pulls and setters pass this body by until it
    // is queued and built again.
    return;
  }
  // The world already has this pose; without the recorded version the next pushPoses() would send
  // it again.
  b.syncedVersion_ = b.transform().version();
  // Colliders of the object now hang on the body.
  for (Collider* c : b.gameObject().getComponents<Collider>())
    build(*c);
}

void PhysicsSystem::build(Collider& c) {
  drop(c);
  if (!c.isActiveAndEnabled()) return;
  phys::ColliderDesc d;
  const Transform& t = c.transform();
  d.shape = c.shape(t.lossyScale());
  d.center = c.center * t.lossyScale();
  d.trigger = c.isTrigger;
  // Ray queries shift a layer mask by this number, so it has to stay within the range of layers.
  d.layer = std::clamp(c.gameObject().layer(), 0, phys::kLayerCount - 1);
  d.material = {c.friction, c.bounciness};
  // An inactive or failed body has no id, in which case the collider is placed in the world on its
  // own with the object's pose.
  Rigidbody* body = c.attachedRigidbody();
  if (body && body->id_) {
    d.body = body->id_;
  } else {
    d.pose = worldPose(t);
  }
  try {
    c.id_ = world_.addCollider(d);
  } catch (const phys::PhysicsError& e) {
    c.engine().warn("collider on '" + c.gameObject().name() + "' can't be built: " + e.what());
    return;
  }
  byCollider_[c.id_.value] = &c;
  c.syncedVersion_ = t.version();
}

// Brings the world up to date with the queued components. The queue is taken out first, so
// anything marked while it is being worked through waits for the next call.
void PhysicsSystem::sync() {
  auto dirty = std::move(dirty_);
  dirty_.clear();
  // Bodies first, so colliders built next hang on them.
  for (Component* c : dirty) {
    if (auto* b = dynamic_cast<Rigidbody*>(c); b && b->alive()) build(*b);
  }
  for (Component* c : dirty) {
    auto* col = dynamic_cast<Collider*>(c);
    if (!col || !col->alive()) continue;
    Rigidbody* body = col->attachedRigidbody();
    // A collider already riding on the right body, often because build() for that body has just
    // made it, needs only its enabled state refreshed. One with no id, or tied to a different
    // body, is built anew.
    if (col->id_ && (!body || body->id_ == world_.colliderBody(col->id_))) {
      world_.setColliderEnabled(col->id_, col->isActiveAndEnabled());
    } else {
      build(*col);
    }
  }
}

// Sends transforms changed since the last exchange. It has to follow sync(), which gives new
// components their ids.
void PhysicsSystem::pushPoses() {
  for (Rigidbody* b : bodies_) {
    if (!b->id_ || b->transform().version() == b->syncedVersion_) continue;
    // A kinematic body travels to its new pose over the step and carries what rests on it; a moved
    // dynamic body jumps there.
    world_.setBodyPose(b->id_, worldPose(b->transform()),
                       b->isKinematic ? phys::PoseChange::Move : phys::PoseChange::Teleport);
    b->syncedVersion_ = b->transform().version();
  }
  for (Collider* c : colliders_) {
    // The version first: most colliders are scenery that never moves, and asking the world
    // which body a collider rides on is a lookup.
    if (!c->id_ || c->transform().version() == c->syncedVersion_) continue;
    // A collider on a body moves with that body, so sending its own pose too would be wrong.
    if (world_.colliderBody(c->id_)) continue;
    world_.setColliderPose(c->id_, worldPose(c->transform()), phys::PoseChange::Move);
    c->syncedVersion_ = c->transform().version();
  }
  for (ConstantForce* f : forces_) {
    Rigidbody* b = f->gameObject().getComponent<Rigidbody>();
    if (!b || !b->id_) continue;
    phys::ConstantForce cf;
    // An inactive component sends a default-constructed force, which replaces what was set in an
    // earlier step.
    if (f->isActiveAndEnabled()) cf = {f->force, f->relativeForce, f->torque, f->relativeTorque};
    world_.setConstantForce(b->id_, cf);
  }
}

// Kinematic bodies are skipped because their transform drives the world, not the other way round.
void PhysicsSystem::pullPoses() {
  for (Rigidbody* b : bodies_) {
    if (!b->id_ || b->isKinematic) continue;
    const phys::Pose p = world_.bodyPose(b->id_);
    Transform& t = b->transform();
    t.setPosition(p.position);
    t.setRotation(p.rotation);
    // Read after both writes, so that pushPoses() doesn't take the simulation's own result for a
    // move by game code and teleport the body.
    b->syncedVersion_ = t.version();
  }
}

void PhysicsSystem::deliver(Engine& engine) {
  // A copy, so the list being walked stays the same whatever the handlers do to the world.
  const std::vector<phys::ContactEvent> events = world_.events();
  for (const phys::ContactEvent& e : events) {
    // Looked up afresh for each event, since a handler of an earlier one may have had a collider
    // dropped.
    auto ia = byCollider_.find(e.a.value);
    auto ib = byCollider_.find(e.b.value);
    if (ia == byCollider_.end() || ib == byCollider_.end()) continue;  // one side is gone
    Collider* a = ia->second;
    Collider* b = ib->second;
    if (e.trigger) {
      auto call = [&e](Behaviour& beh, Collider& other) {
        switch (e.phase) {
          case phys::ContactPhase::Enter:
            beh.onTriggerEnter(other);
            break;
          case phys::ContactPhase::Stay:
            beh.onTriggerStay(other);
            break;
          case phys::ContactPhase::Exit:
            beh.onTriggerExit(other);
            break;
        }
      };
      engine.forEachBehaviourOn(a->gameObject(), [&](Behaviour& beh) { call(beh, *b); });
      // The first side's handlers may have destroyed either object, so both are checked before the
      // other side is told.
      if (a->alive() && b->alive()) {
        engine.forEachBehaviourOn(b->gameObject(), [&](Behaviour& beh) { call(beh, *a); });
      }
      continue;
    }
    auto call = [&e](Behaviour& beh, const Collision& c) {
      switch (e.phase) {
        case phys::ContactPhase::Enter:
          beh.onCollisionEnter(c);
          break;
        case phys::ContactPhase::Stay:
          beh.onCollisionStay(c);
          break;
        case phys::ContactPhase::Exit:
          beh.onCollisionExit(c);
          break;
      }
    };
    // The normal points from b towards a, and the velocity is that of a minus that of b; the other
    // side gets both negated. A ball as a, falling at 5 onto a still floor, sees normal (0, 1, 0)
    // and velocity (0, -5, 0), while the floor sees (0, -1, 0) and (0, 5, 0).
    const Collision onA{b, &b->gameObject(), e.point, e.normal, e.relativeVelocity};
    const Collision onB{a, &a->gameObject(), e.point, -e.normal, -e.relativeVelocity};
    engine.forEachBehaviourOn(a->gameObject(), [&](Behaviour& beh) { call(beh, onA); });
    if (a->alive() && b->alive()) {
      engine.forEachBehaviourOn(b->gameObject(), [&](Behaviour& beh) { call(beh, onB); });
    }
  }
}

// The order matters: ids must exist before poses are pushed, poses must be in before the step, and
// transforms must hold the results before handlers read them.
void PhysicsSystem::physicsStep(Engine& engine, double dt) {
  sync();
  pushPoses();
  world_.step(static_cast<float>(dt));
  pullPoses();
  deliver(engine);
}

// Syncs and pushes poses first, so the ray meets objects created or moved since the last step.
// Triggers are left out by the final argument of the world's raycast.
std::optional<RaycastResult> PhysicsSystem::raycast(const glm::vec3& origin,
                                                    const glm::vec3& direction, float maxDistance,
                                                    std::uint32_t layerMask) {
  sync();
  pushPoses();
  auto hit = world_.raycast(origin, direction, maxDistance, layerMask, false);
  if (!hit) return std::nullopt;
  auto it = byCollider_.find(hit->collider.value);
  if (it == byCollider_.end()) return std::nullopt;
  return RaycastResult{it->second, hit->point, hit->normal, hit->distance};
}

void registerPhysicsComponents(Registry& r) {
  r.add<Rigidbody>("Rigidbody")
      .QM_FIELD(Rigidbody, mass)
      .QM_FIELD(Rigidbody, drag)
      .QM_FIELD(Rigidbody, angularDrag)
      .QM_FIELD(Rigidbody, maxAngularVelocity)
      .QM_FIELD(Rigidbody, useGravity)
      .QM_FIELD(Rigidbody, isKinematic)
      .QM_FIELD(Rigidbody, freezeRotation)
      .QM_FIELD(Rigidbody, freezePosition);
  // Adds the fields shared by the collider types. C is the concrete class taken from the builder,
  // and the builder is returned so that each type can chain its own fields.
  auto common = [](auto builder) {
    using C = typename decltype(builder)::Class;
    builder.QM_FIELD(C, isTrigger)
        .QM_FIELD(C, center)
        .QM_FIELD(C, friction)
        .QM_FIELD(C, bounciness);
    return builder;
  };
  common(r.add<BoxCollider>("BoxCollider")).QM_FIELD(BoxCollider, size);
  common(r.add<SphereCollider>("SphereCollider")).QM_FIELD(SphereCollider, radius);
  common(r.add<CapsuleCollider>("CapsuleCollider"))
      .QM_FIELD(CapsuleCollider, radius)
      .QM_FIELD(CapsuleCollider, height)
      .QM_FIELD(CapsuleCollider, direction);
  common(r.add<MeshCollider>("MeshCollider"))
      .QM_FIELD(MeshCollider, vertices)
      .QM_FIELD(MeshCollider, triangles);
  r.add<ConstantForce>("ConstantForce")
      .QM_FIELD(ConstantForce, force)
      .QM_FIELD(ConstantForce, relativeForce)
      .QM_FIELD(ConstantForce, torque)
      .QM_FIELD(ConstantForce, relativeTorque);
}

}  // namespace eng
