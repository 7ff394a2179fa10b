/*
 * Wraps a Bullet dynamics world behind handles: calls look up a collider or body record and bring
 * the Bullet object behind it into line. Stand-alone colliders own a Bullet object, while solid
 * colliders on a body are merged into its shape and triggers on it ride along as separate objects.
 * Changes to what is attached go through rebuildBody, which takes the body out, reassembles it and
 * puts it back with its pose and, if dynamic, its velocity. Pushes are stored; step turns them
 * into velocity, runs Bullet once, applies drag and the spin limit, then gathers contact events.
 */
#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/world_impl.h"

namespace eng::phys {

namespace {

// Bullet's default sleep thresholds (0.8 m/s) would freeze a slowly rolling ball.
constexpr float kSleepSpeed = 0.02f;

// Bullet multiplies the two frictions by default; averaging makes 0.6 against 0.2 give 0.4 instead
// of 0.12. An object holds a single value, so for a body with several solids this sees just the
// first one's friction.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return 0.5f * (a->getFriction() + b->getFriction());
}

// Same rule for bounce: 1.0 against 0.0 gives 0.5, where Bullet's default product would give no
// bounce at all.
btScalar averageBounce(const btCollisionObject* a, const btCollisionObject* b) {
  return 0.5f * (a->getRestitution() + b->getRestitution());
}

// Runs for contact points on static boxes and meshes (they carry the custom-material flag).
bool onContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int /*part0*/,
                    int index0, const btCollisionObjectWrapper* w1, int part1, int index1) {
  Owner* o0 = ownerOf(w0->getCollisionObject());
  Owner* o1 = ownerOf(w1->getCollisionObject());
  if (!o0 || !o1) return false;
  PhysicsWorld::Impl* world = o0->world;
  const Collider* c0 = world->colliderAt(w0->getCollisionObject(), index0);
  const Collider* c1 = world->colliderAt(w1->getCollisionObject(), index1);
  // The index can pick out one part of a compound, so the materials of the two colliders that
  // really touch replace the per-object averages. If either lookup finds nothing, the values from
  // averageFriction and averageBounce stay.
  if (c0 && c1) {
    cp.m_combinedFriction = 0.5f * (c0->desc.material.friction + c1->desc.material.friction);
    cp.m_combinedRestitution = 0.5f * (c0->desc.material.bounciness + c1->desc.material.bounciness);
  }
  // Bullet always puts the mesh second in a convex-mesh pair.
  if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
    // Copied before the adjustment, which may turn the normal in place. The contact is reprojected
    // only if the normal did change, and reproject gets the mesh point as it was before.
    btVector3 normal = cp.m_normalWorldOnB;
    btVector3 onMesh = cp.m_positionWorldOnB;
    btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
    if (cp.m_normalWorldOnB != normal) reproject(cp, true, onMesh, w0, w0, w1);
  }
  world->smoothSeam(cp, w0, w1);
  return false;
}

// Bad values throw, while an unknown handle is normally ignored. The exception is a collider that
// names an unknown body, which addCollider refuses.
void require(bool ok, const char* what) {
  if (!ok) throw PhysicsError(std::string("physics: ") + what);
}

bool finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Bullet scales velocity changes by this factor per world axis: 0 blocks the axis, 1 leaves it
// free. Frozen y gives (1, 0, 1).
btVector3 factorOf(glm::bvec3 frozen) {
  return btVector3(frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f);
}

bool nonZero(const btVector3& v) {
  return v.length2() > 0;
}

// The moved flag picks the kinematic side over the static one. setColliderPose sets it on the
// first Move, and addStandAlone works the group out again whenever it adds the object.
int standAloneGroup(const Collider& c) {
  if (c.desc.trigger) return c.moved ? kMovingTriggerGroup : kStaticTriggerGroup;
  return c.moved ? kKinematicGroup : kStaticGroup;
}

}  // namespace

// Bullet pairs two objects only if each one's mask contains the other's group, so this table must
// stay symmetric: adding a group to one case means adding the reverse to the other. Triggers never
// pair with triggers, and static and kinematic solids never pair among themselves. Group 0 falls
// to the default and touches nothing.
int maskOf(int group) {
  switch (group) {
    case kDynamicGroup:
      return kDynamicGroup | kKinematicGroup | kStaticGroup | kStaticTriggerGroup |
             kMovingTriggerGroup;
    case kKinematicGroup:
      return kDynamicGroup | kStaticTriggerGroup | kMovingTriggerGroup;
    case kStaticGroup:
      return kDynamicGroup | kMovingTriggerGroup;
    case kStaticTriggerGroup:
      return kDynamicGroup | kKinematicGroup;
    case kMovingTriggerGroup:
      return kDynamicGroup | kKinematicGroup | kStaticGroup;
    default:
      return 0;
  }
}

PhysicsWorld::Impl::Impl() {
  // These hooks are global to Bullet rather than part of one world, so every Impl installs the
  // same functions. onContactAdded finds the Impl concerned through the owner of the touching
  // object.
  gContactAddedCallback = onContactAdded;
  gCalculateCombinedFrictionCallback = averageFriction;
  gCalculateCombinedRestitutionCallback = averageBounce;
  world.setGravity(btVector3(0, -9.81f, 0));
  // Static objects never move on their own; their boxes are updated when they are placed.
  world.setForceUpdateAllAabbs(false);
}

// The Bullet world keeps raw pointers to objects owned by the collider and body records, so
// everything is taken out before those records are destroyed.
PhysicsWorld::Impl::~Impl() {
  for (auto& [id, c] : colliders) {
    if (c->object && c->object->isInWorld()) world.removeRigidBody(c->object.get());
  }
  for (auto& [id, b] : bodies)
    removeBodyFromWorld(*b);
}

Collider* PhysicsWorld::Impl::collider(ColliderId id) const {
  auto it = colliders.find(id);
  return it == colliders.end() ? nullptr : it->second.get();
}

Body* PhysicsWorld::Impl::body(BodyId id) const {
  auto it = bodies.find(id);
  return it == bodies.end() ? nullptr : it->second.get();
}

// ---- stand-alone colliders and triggers riding on bodies ----

void PhysicsWorld::Impl::buildStandAlone(Collider& c) {
  // Zero mass makes the object immovable for the solver. There is no motion state, so its pose
  // changes only through setWorldTransform.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.shape.get());
  c.object = std::make_unique<btRigidBody>(info);
  c.object->setUserPointer(&c.owner);
  btTransform t = c.shapeFrame();
  c.object->setWorldTransform(t);
  c.object->setInterpolationWorldTransform(t);
  c.object->setFriction(c.desc.material.friction);
  c.object->setRestitution(c.desc.material.bounciness);
}

void PhysicsWorld::Impl::addStandAlone(Collider& c) {
  if (!c.desc.enabled || c.object->isInWorld()) return;
  // The same object is added again after a trigger or moved change, so flags left from its former
  // role are cleared before the new ones are set.
  int flags =
      c.object->getCollisionFlags() &
      ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
        btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  flags |= c.moved ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.desc.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (c.isStaticSolid() && (c.isBox() || c.isMesh())) {
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  }
  c.object->setCollisionFlags(flags);
  // Bullet works out a kinematic object's velocity only while it is not asleep, hence
  // DISABLE_DEACTIVATION. The force variant is needed because plain setActivationState does not
  // leave that state.
  c.object->forceActivationState(c.moved ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  int group = standAloneGroup(c);
  world.addRigidBody(c.object.get(), group, maskOf(group));
}

void PhysicsWorld::Impl::removeStandAlone(Collider& c) {
  if (c.object && c.object->isInWorld()) world.removeRigidBody(c.object.get());
}

// Going back through the inverse of the body's shapeFrame gives the body's own pose, and the
// rider's frame is then applied on top. Setting both transforms to the same value leaves no motion
// between them, and the box is refreshed by hand for the broadphase.
void PhysicsWorld::Impl::placeRider(Collider& c) {
  btTransform t = c.body->rb->getWorldTransform() * c.body->shapeFrame.inverse() * c.shapeFrame();
  c.object->setWorldTransform(t);
  c.object->setInterpolationWorldTransform(t);
  if (c.object->isInWorld()) world.updateSingleAabb(c.object.get());
}

// ---- bodies ----

Pose PhysicsWorld::Impl::poseOf(const Body& b) const {
  // The Bullet transform sits at the shape's frame, not at the body's origin. With an unrotated
  // shapeFrame shifted by (0, 0.5, 0) and Bullet's transform at (0, 1.5, 0), the body pose is (0,
  // 1, 0). Code that reads or writes the Bullet transform has to convert with shapeFrame.
  return toPose(b.rb->getWorldTransform() * b.shapeFrame.inverse());
}

void PhysicsWorld::Impl::removeBodyFromWorld(Body& b) {
  if (!b.rb) return;
  for (Collider* c : b.attached) {
    if (!c->object) continue;
    // The body stores a pointer to each rider it ignores. Clearing the entry here lets the rider's
    // object be destroyed later without leaving that pointer behind.
    b.rb->setIgnoreCollisionCheck(c->object.get(), false);
    if (c->object->isInWorld()) world.removeRigidBody(c->object.get());
  }
  if (b.rb && b.rb->isInWorld()) world.removeRigidBody(b.rb.get());
}

void PhysicsWorld::Impl::addBodyToWorld(Body& b) {
  btRigidBody& rb = *b.rb;
  int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (!b.dynamic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb.setCollisionFlags(flags);
  // Mass and flags come before addRigidBody because Bullet reads them when it files the object as
  // static, kinematic or dynamic. Mass also comes before gravity, which Bullet stores as a force
  // scaled by mass.
  if (b.dynamic()) {
    float mass = std::max(b.desc.mass, 1e-6f);
    rb.setMassProps(mass, inertiaOf(b, mass));
    rb.forceActivationState(b.desc.sleepAllowed ? ACTIVE_TAG : DISABLE_DEACTIVATION);
  } else {
    rb.setMassProps(0, btVector3(0, 0, 0));
    rb.forceActivationState(DISABLE_DEACTIVATION);
  }
  rb.updateInertiaTensor();
  rb.setDamping(0, 0);
  // Drag is ours (afterStep); gyroscopic terms are left out, as in common game engines.
  rb.setFlags(rb.getFlags() &
              ~(BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD |
                BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY));
  rb.setSleepingThresholds(kSleepSpeed, kSleepSpeed);
  rb.setLinearFactor(factorOf(b.desc.freezePosition));
  rb.setAngularFactor(factorOf(b.desc.freezeRotation));
  // The flag matters as well as the value: without it, addRigidBody and later setGravity calls on
  // the world would give the body world gravity again.
  if (b.desc.useGravity) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(world.getGravity());
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  // A Bullet object has room for one material, so the first solid's stands for the whole body.
  // setColliderMaterial follows the same choice.
  const Collider* first = b.solids.empty() ? nullptr : b.solids.front();
  rb.setFriction(first ? first->desc.material.friction : 0.6f);
  rb.setRestitution(first ? first->desc.material.bounciness : 0.0f);
  // Sweeping is limited to a single convex solid. Bullet sweeps once a step's motion exceeds the
  // threshold: with a radius of 0.5 that is 0.25 m, or more than 12.5 m/s at dt 0.02. A radius of
  // 0 makes the threshold 0, which turns sweeping off.
  bool sweep = b.desc.continuous && b.solids.size() == 1 && rb.getCollisionShape()->isConvex();
  float radius = sweep ? sweepRadius(*first) : 0.0f;
  rb.setCcdSweptSphereRadius(radius);
  rb.setCcdMotionThreshold(0.5f * radius);

  // With no enabled solid the body gets group 0 and so an empty mask: it still moves and falls but
  // collides with nothing.
  int group = b.solids.empty() ? 0 : (b.dynamic() ? kDynamicGroup : kKinematicGroup);
  world.addRigidBody(&rb, group, maskOf(group));
  b.inWorld = true;

  for (Collider* c : b.attached) {
    if (!c->desc.trigger || !c->desc.enabled) continue;
    c->object->forceActivationState(DISABLE_DEACTIVATION);
    // Dynamic and kinematic groups pair with moving triggers, so without this entry a trigger
    // would report contact with the body that carries it.
    rb.setIgnoreCollisionCheck(c->object.get(), true);
    placeRider(*c);
    world.addRigidBody(c->object.get(), kMovingTriggerGroup, maskOf(kMovingTriggerGroup));
  }
}

// Reassembles the Bullet side from attached and desc. Pose and velocity are read before anything
// changes, since shapeFrame, which poseOf needs, is about to be replaced. desc.pose counts only
// for the first build; from then on the live transform holds the pose.
void PhysicsWorld::Impl::rebuildBody(Body& b) {
  Pose pose = b.rb ? poseOf(b) : b.desc.pose;
  btVector3 v = b.rb ? b.rb->getLinearVelocity() : btVector3(0, 0, 0);
  btVector3 w = b.rb ? b.rb->getAngularVelocity() : btVector3(0, 0, 0);
  removeBodyFromWorld(b);

  b.solids.clear();
  for (Collider* c : b.attached) {
    if (c->desc.enabled && !c->desc.trigger) b.solids.push_back(c);
  }
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = b.placeholder.get();
  b.shapeFrame = btTransform::getIdentity();
  // One solid is used directly and its frame becomes shapeFrame, which puts the centre of mass at
  // that shape. Several solids go into a compound with an identity frame, so the centre of mass
  // lies at the body's origin. With none, the placeholder sphere stands in.
  if (b.solids.size() == 1) {
    shape = b.solids[0]->shape.get();
    b.shapeFrame = b.solids[0]->shapeFrame();
  } else if (b.solids.size() > 1) {
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    for (Collider* c : b.solids)
      compound->addChildShape(c->shapeFrame(), c->shape.get());
    shape = compound.get();
  }
  if (!b.rb) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape);
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserPointer(&b.owner);
  } else {
    b.rb->setCollisionShape(shape);
  }
  // Assigning here frees the former compound, so it must come after the Bullet body has been
  // pointed at the new shape.
  b.compound = std::move(compound);

  btTransform t = toBt(pose) * b.shapeFrame;
  b.rb->setWorldTransform(t);
  b.rb->setInterpolationWorldTransform(t);
  for (Collider* c : b.attached) {
    // A trigger needs an object of its own to ride with the body, while a solid is part of the
    // body's shape and gives up any object left from its time as a trigger. removeBodyFromWorld
    // has already taken that object out of the world.
    if (c->desc.trigger && !c->object) {
      buildStandAlone(*c);
      c->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                   btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    if (!c->desc.trigger && c->object) c->object.reset();
  }
  addBodyToWorld(b);
  if (b.dynamic()) {
    b.rb->setLinearVelocity(v);
    b.rb->setAngularVelocity(w);
  } else {
    b.rb->setLinearVelocity(btVector3(0, 0, 0));
    b.rb->setAngularVelocity(btVector3(0, 0, 0));
  }
}

// Turns the pushes stored since the last step into one velocity change. With mass 2 and dt 0.02, a
// value of 10 adds 0.1 m/s as Force, 5 as Impulse, 0.2 as Acceleration and 10 as VelocityChange.
// Dividing by the mass is why step calls this for dynamic bodies only.
void PhysicsWorld::Impl::applyPending(Body& b, float dt) {
  btRigidBody& rb = *b.rb;
  btQuaternion turn = toBt(poseOf(b).rotation);
  btVector3 f = toBt(b.force + b.constant.force) + quatRotate(turn, toBt(b.constant.relativeForce));
  btVector3 tq =
      toBt(b.torque + b.constant.torque) + quatRotate(turn, toBt(b.constant.relativeTorque));
  btVector3 dv = (f / rb.getMass() + toBt(b.acceleration)) * dt + toBt(b.impulse) / rb.getMass() +
                 toBt(b.velocityChange);
  btVector3 dw = rb.getInvInertiaTensorWorld() * (tq * dt + toBt(b.angularImpulse)) +
                 toBt(b.angularAcceleration) * dt + toBt(b.spinChange);
  // The one-off pushes are used up, but b.constant stays and acts again next step. While it yields
  // a velocity change, the activate call below keeps the body from staying asleep.
  b.force = b.acceleration = b.impulse = b.velocityChange = glm::vec3(0.0f);
  b.torque = b.angularAcceleration = b.angularImpulse = b.spinChange = glm::vec3(0.0f);
  if (!nonZero(dv) && !nonZero(dw)) return;
  rb.activate(true);
  // Bullet's velocity setters do not apply the freeze factors themselves, so the change is
  // multiplied by them here to leave frozen axes alone.
  rb.setLinearVelocity(rb.getLinearVelocity() + dv * rb.getLinearFactor());
  rb.setAngularVelocity(rb.getAngularVelocity() + dw * rb.getAngularFactor());
}

void PhysicsWorld::Impl::afterStep(Body& b, float dt) {
  btRigidBody& rb = *b.rb;
  if (!rb.isActive()) return;
  // With drag 0.5 and dt 0.02 the body keeps 0.99 of its speed. Large products stop at zero: drag
  // 60 would give -0.2 and reverse the motion without the max.
  float keep = std::max(0.0f, 1.0f - b.desc.drag * dt);
  float keepSpin = std::max(0.0f, 1.0f - b.desc.angularDrag * dt);
  btVector3 w = rb.getAngularVelocity() * keepSpin;
  float spin = w.length();
  // Scales the whole vector, so the axis of spin is kept: 14 rad/s with a limit of 7 is halved.
  // Angular drag has already been applied, so the limit acts on the reduced spin.
  if (spin > b.desc.maxAngularSpeed && spin > 0) w *= b.desc.maxAngularSpeed / spin;
  rb.setLinearVelocity(rb.getLinearVelocity() * keep);
  rb.setAngularVelocity(w);
}

// ---- public calls ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(const glm::vec3& g) {
  // Bullet passes the new value on to bodies, skipping those that addBodyToWorld marked with
  // BT_DISABLE_WORLD_GRAVITY.
  impl_->world.setGravity(toBt(g));
}
glm::vec3 PhysicsWorld::gravity() const {
  return toGlm(impl_->world.getGravity());
}

ColliderId PhysicsWorld::addCollider(const ColliderDesc& desc) {
  require(desc.layer >= 0 && desc.layer < kLayerCount, "layer must be 0..31");
  require(finite(desc.center) && finite(desc.pose.position), "collider pose must be finite");
  Body* b = nullptr;
  if (desc.body) {
    b = impl_->body(desc.body);
    require(b != nullptr, "collider attached to an unknown body");
    require(!std::holds_alternative<MeshShape>(desc.shape), "mesh colliders cannot ride a body");
  }
  // The checks and makeShape come before the record is stored, so a throw up to that point leaves
  // the world's colliders as they were.
  auto c = std::make_unique<Collider>();
  c->desc = desc;
  c->desc.pose.rotation = glm::normalize(desc.pose.rotation);
  c->shape = makeShape(*c);
  // Bodies and colliders draw from the same counter, so their numeric values never coincide while
  // it counts up.
  c->id = ColliderId{impl_->nextId++};
  c->body = b;
  c->owner = Owner{impl_.get(), nullptr, c.get()};
  Collider& ref = *c;
  impl_->colliders.emplace(ref.id, std::move(c));
  if (b) {
    b->attached.push_back(&ref);
    impl_->rebuildBody(*b);
  } else {
    impl_->buildStandAlone(ref);
    impl_->addStandAlone(ref);
  }
  return ref.id;
}

void PhysicsWorld::removeCollider(ColliderId id) {
  Collider* c = impl_->collider(id);
  if (!c) return;
  Body* b = c->body;
  impl_->removeStandAlone(*c);
  if (b) {
    // rebuildBody will no longer see this collider, as it is erased from attached first, so the
    // body's ignore entry has to be cleared here before the object goes.
    if (c->object) b->rb->setIgnoreCollisionCheck(c->object.get(), false);
    std::erase(b->attached, c);
    c->object.reset();
    impl_->colliders.erase(id);
    impl_->rebuildBody(*b);
    return;
  }
  impl_->colliders.erase(id);
}

bool PhysicsWorld::hasCollider(ColliderId id) const {
  return impl_->collider(id) != nullptr;
}

// On a body the solid is part of the shape, so switching it means a rebuild. A stand-alone object
// just enters or leaves the world and keeps its pose.
void PhysicsWorld::setColliderEnabled(ColliderId id, bool enabled) {
  Collider* c = impl_->collider(id);
  if (!c || c->desc.enabled == enabled) return;
  c->desc.enabled = enabled;
  if (c->body) {
    impl_->rebuildBody(*c->body);
  } else if (enabled) {
    impl_->addStandAlone(*c);
  } else {
    impl_->removeStandAlone(*c);
  }
}

bool PhysicsWorld::colliderEnabled(ColliderId id) const {
  Collider* c = impl_->collider(id);
  return c && c->desc.enabled;
}

void PhysicsWorld::setColliderTrigger(ColliderId id, bool trigger) {
  Collider* c = impl_->collider(id);
  if (!c || c->desc.trigger == trigger) return;
  c->desc.trigger = trigger;
  if (c->body) {
    impl_->rebuildBody(*c->body);
    return;
  }
  // Bullet fixes the collision group and mask when an object is added, so changing the role means
  // taking it out and adding it again. For a disabled collider both calls do nothing, and the new
  // role applies once it is enabled.
  impl_->removeStandAlone(*c);
  impl_->addStandAlone(*c);
}

bool PhysicsWorld::colliderTrigger(ColliderId id) const {
  Collider* c = impl_->collider(id);
  return c && c->desc.trigger;
}

void PhysicsWorld::setColliderLayer(ColliderId id, int layer) {
  require(layer >= 0 && layer < kLayerCount, "layer must be 0..31");
  // Only the record changes: collision groups do not depend on the layer, so nothing has to be
  // added again. The range check runs first and throws even for an unknown handle.
  if (Collider* c = impl_->collider(id)) c->desc.layer = layer;
}

int PhysicsWorld::colliderLayer(ColliderId id) const {
  Collider* c = impl_->collider(id);
  return c ? c->desc.layer : 0;
}

void PhysicsWorld::setColliderMaterial(ColliderId id, const PhysicsMaterial& material) {
  Collider* c = impl_->collider(id);
  if (!c) return;
  c->desc.material = material;
  btCollisionObject* object = c->object.get();
  // The first solid speaks for the whole body in Bullet. Later solids have no object of their own,
  // so object is null for them and the stored material alone carries the change, to be read in
  // onContactAdded.
  if (c->body && !c->body->solids.empty() && c->body->solids.front() == c) {
    object = c->body->rb.get();
  }
  if (object) {
    object->setFriction(material.friction);
    object->setRestitution(material.bounciness);
  }
}

void PhysicsWorld::setColliderPose(ColliderId id, const Pose& pose, PoseChange change) {
  Collider* c = impl_->collider(id);
  if (!c) return;
  require(finite(pose.position), "collider pose must be finite");
  Pose next{pose.position, glm::normalize(pose.rotation)};
  // Repeating the current pose costs nothing: no rebuild, no broadphase update and no waking of
  // bodies.
  if (next == c->desc.pose) return;
  c->desc.pose = next;
  if (c->body) {
    impl_->rebuildBody(*c->body);
    return;
  }
  btRigidBody& object = *c->object;
  // The old box must be taken before the transform changes, because bodies that rested on the
  // former place are found with it further down.
  btVector3 oldMin, oldMax;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), oldMin, oldMax);
  // The first Move turns a static collider into a kinematic one, which takes a new group and new
  // flags, so it is added again. The flag stays set, so later moves skip this.
  if (change == PoseChange::Move && !c->moved) {
    c->moved = true;
    impl_->removeStandAlone(*c);
    impl_->addStandAlone(*c);
  }
  btTransform t = c->shapeFrame();
  object.setWorldTransform(t);
  // Bullet derives a kinematic object's velocity from the gap between the interpolation and world
  // transforms. Move leaves the gap open: 0.1 m at dt 0.02 carries resting bodies at 5 m/s.
  // Teleport closes it, giving no velocity.
  if (change == PoseChange::Teleport) object.setInterpolationWorldTransform(t);
  if (!object.isInWorld()) return;
  impl_->world.updateSingleAabb(&object);
  if (c->moved) return;
  // A static collider that jumps: drop its old contacts and wake bodies it left or reached.
  impl_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                                   &impl_->dispatcher);
  btVector3 newMin, newMax;
  object.getCollisionShape()->getAabb(t, newMin, newMax);
  for (auto& [bid, b] : impl_->bodies) {
    btVector3 lo, hi;
    b->rb->getAabb(lo, hi);
    if (TestAabbAgainstAabb2(lo, hi, oldMin, oldMax) ||
        TestAabbAgainstAabb2(lo, hi, newMin, newMax))
      b->rb->activate(true);
  }
}

Pose PhysicsWorld::colliderWorldPose(ColliderId id) const {
  Collider* c = impl_->collider(id);
  if (!c) return {};
  if (!c->body) return c->desc.pose;
  return toPose(toBt(impl_->poseOf(*c->body)) * toBt(c->desc.pose));
}

BodyId PhysicsWorld::colliderBody(ColliderId id) const {
  Collider* c = impl_->collider(id);
  return c && c->body ? c->body->id : BodyId{};
}

BodyId PhysicsWorld::addBody(const BodyDesc& desc) {
  require(finite(desc.pose.position), "body pose must be finite");
  require(std::isfinite(desc.mass) && desc.mass > 0, "body mass must be positive");
  auto b = std::make_unique<Body>();
  b->desc = desc;
  b->desc.pose.rotation = glm::normalize(desc.pose.rotation);
  b->id = BodyId{impl_->nextId++};
  b->owner = Owner{impl_.get(), b.get(), nullptr};
  // A rigid body needs some shape even with no solids attached; this small sphere fills in, and
  // group 0 keeps it from touching anything.
  b->placeholder = std::make_unique<btSphereShape>(0.01f);
  Body& ref = *b;
  impl_->bodies.emplace(ref.id, std::move(b));
  impl_->rebuildBody(ref);
  return ref.id;
}

void PhysicsWorld::removeBody(BodyId id) {
  Body* b = impl_->body(id);
  if (!b) return;
  // Colliders outlive their body: each becomes stand-alone where it stood. With an unrotated body
  // at (0, 2, 0), a collider at (1, 0, 0) relative to it gets the world pose (1, 2, 0).
  Pose pose = impl_->poseOf(*b);
  impl_->removeBodyFromWorld(*b);
  for (Collider* c : b->attached) {
    c->desc.pose = toPose(toBt(pose) * toBt(c->desc.pose));
    c->body = nullptr;
    c->object.reset();
    impl_->buildStandAlone(*c);
    impl_->addStandAlone(*c);
  }
  impl_->bodies.erase(id);
}

bool PhysicsWorld::hasBody(BodyId id) const {
  return impl_->body(id) != nullptr;
}

Pose PhysicsWorld::bodyPose(BodyId id) const {
  Body* b = impl_->body(id);
  return b ? impl_->poseOf(*b) : Pose{};
}

void PhysicsWorld::setBodyPose(BodyId id, const Pose& pose, PoseChange change) {
  Body* b = impl_->body(id);
  if (!b) return;
  require(finite(pose.position), "body pose must be finite");
  // Converts the body pose to the shape's frame, the reverse of poseOf.
  btTransform t = toBt(Pose{pose.position, glm::normalize(pose.rotation)}) * b->shapeFrame;
  btRigidBody& rb = *b->rb;
  rb.setWorldTransform(t);
  // A kinematic Move leaves the interpolation transform behind so that Bullet sees a velocity. A
  // dynamic body keeps the velocity it has, so for it both transforms jump together.
  if (b->dynamic() || change == PoseChange::Teleport) rb.setInterpolationWorldTransform(t);
  rb.activate(true);
  if (rb.isInWorld()) impl_->world.updateSingleAabb(&rb);
}

glm::vec3 PhysicsWorld::velocity(BodyId id) const {
  Body* b = impl_->body(id);
  return b ? toGlm(b->rb->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setVelocity(BodyId id, const glm::vec3& v) {
  Body* b = impl_->body(id);
  if (!b || !b->dynamic()) return;
  // Applying the factor drops the part along frozen axes. Kinematic bodies are skipped, as their
  // velocity comes from their change of pose.
  b->rb->setLinearVelocity(toBt(v) * b->rb->getLinearFactor());
  b->rb->activate(true);
}

glm::vec3 PhysicsWorld::angularVelocity(BodyId id) const {
  Body* b = impl_->body(id);
  return b ? toGlm(b->rb->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setAngularVelocity(BodyId id, const glm::vec3& w) {
  Body* b = impl_->body(id);
  if (!b || !b->dynamic()) return;
  b->rb->setAngularVelocity(toBt(w) * b->rb->getAngularFactor());
  b->rb->activate(true);
}

float PhysicsWorld::mass(BodyId id) const {
  Body* b = impl_->body(id);
  return b ? b->desc.mass : 0.0f;
}

void PhysicsWorld::setMass(BodyId id, float mass) {
  require(std::isfinite(mass) && mass > 0, "body mass must be positive");
  Body* b = impl_->body(id);
  if (!b) return;
  b->desc.mass = mass;
  if (b->dynamic()) {
    b->rb->setMassProps(mass, inertiaOf(*b, mass));
    // setMassProps updates only the inertia in local axes; applyPending uses the world-space
    // inverse, which must be refreshed too.
    b->rb->updateInertiaTensor();
  }
}

float PhysicsWorld::drag(BodyId id) const {
  Body* b = impl_->body(id);
  return b ? b->desc.drag : 0.0f;
}

void PhysicsWorld::setDrag(BodyId id, float drag) {
  if (Body* b = impl_->body(id)) b->desc.drag = std::max(0.0f, drag);
}

float PhysicsWorld::angularDrag(BodyId id) const {
  Body* b = impl_->body(id);
  return b ? b->desc.angularDrag : 0.0f;
}

void PhysicsWorld::setAngularDrag(BodyId id, float drag) {
  if (Body* b = impl_->body(id)) b->desc.angularDrag = std::max(0.0f, drag);
}

void PhysicsWorld::setMaxAngularSpeed(BodyId id, float speed) {
  if (Body* b = impl_->body(id)) b->desc.maxAngularSpeed = std::max(0.0f, speed);
}

bool PhysicsWorld::useGravity(BodyId id) const {
  Body* b = impl_->body(id);
  return b && b->desc.useGravity;
}

void PhysicsWorld::setUseGravity(BodyId id, bool use) {
  Body* b = impl_->body(id);
  if (!b || b->desc.useGravity == use) return;
  b->desc.useGravity = use;
  // The rebuild runs addBodyToWorld again, which sets the gravity flag and value and also wakes a
  // dynamic body, so a sleeping one reacts at once.
  impl_->rebuildBody(*b);
}

bool PhysicsWorld::isKinematic(BodyId id) const {
  Body* b = impl_->body(id);
  return b && b->desc.isKinematic;
}

void PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
  Body* b = impl_->body(id);
  if (!b || b->desc.isKinematic == kinematic) return;
  b->desc.isKinematic = kinematic;
  // Waiting pushes are dropped so that they do not fire when the body turns dynamic again.
  // Velocities are zeroed before the rebuild because it would hand them on to a dynamic body. The
  // constant force is kept.
  b->force = b->acceleration = b->impulse = b->velocityChange = glm::vec3(0.0f);
  b->torque = b->angularAcceleration = b->angularImpulse = b->spinChange = glm::vec3(0.0f);
  b->rb->setLinearVelocity(btVector3(0, 0, 0));
  b->rb->setAngularVelocity(btVector3(0, 0, 0));
  impl_->rebuildBody(*b);
}

void PhysicsWorld::setSleepAllowed(BodyId id, bool allowed) {
  Body* b = impl_->body(id);
  if (!b || b->desc.sleepAllowed == allowed) return;
  b->desc.sleepAllowed = allowed;
  // Leaving DISABLE_DEACTIVATION needs the force variant. Kinematic bodies stay in that state
  // whatever is chosen here; the stored choice is applied once they are dynamic.
  if (b->dynamic()) b->rb->forceActivationState(allowed ? ACTIVE_TAG : DISABLE_DEACTIVATION);
}

bool PhysicsWorld::isSleeping(BodyId id) const {
  Body* b = impl_->body(id);
  return b && b->dynamic() && b->rb->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::wakeUp(BodyId id) {
  if (Body* b = impl_->body(id)) b->rb->activate(true);
}

// Pushes already waiting are not cleared, so the next step can wake the body again. With sleeping
// disallowed, Bullet ignores the state change and the body just stops.
void PhysicsWorld::sleep(BodyId id) {
  Body* b = impl_->body(id);
  if (!b || !b->dynamic()) return;
  b->rb->setLinearVelocity(btVector3(0, 0, 0));
  b->rb->setAngularVelocity(btVector3(0, 0, 0));
  b->rb->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::setFreeze(BodyId id, glm::bvec3 position, glm::bvec3 rotation) {
  Body* b = impl_->body(id);
  if (!b) return;
  b->desc.freezePosition = position;
  b->desc.freezeRotation = rotation;
  b->rb->setLinearFactor(factorOf(position));
  b->rb->setAngularFactor(factorOf(rotation));
  // The factors affect later changes only, so motion already present along a newly frozen axis is
  // removed here.
  b->rb->setLinearVelocity(b->rb->getLinearVelocity() * factorOf(position));
  b->rb->setAngularVelocity(b->rb->getAngularVelocity() * factorOf(rotation));
}

void PhysicsWorld::setContinuous(BodyId id, bool continuous) {
  Body* b = impl_->body(id);
  if (!b || b->desc.continuous == continuous) return;
  b->desc.continuous = continuous;
  impl_->rebuildBody(*b);
}

void PhysicsWorld::addForce(BodyId id, const glm::vec3& value, ForceMode mode) {
  Body* b = impl_->body(id);
  // A non-finite value is dropped silently: added to the sums, it would spread into the body's
  // velocity and pose.
  if (!b || !b->dynamic() || !finite(value)) return;
  switch (mode) {
    case ForceMode::Force:
      b->force += value;
      break;
    case ForceMode::Impulse:
      b->impulse += value;
      break;
    case ForceMode::VelocityChange:
      b->velocityChange += value;
      break;
    case ForceMode::Acceleration:
      b->acceleration += value;
      break;
  }
  b->rb->activate(true);
}

void PhysicsWorld::addTorque(BodyId id, const glm::vec3& value, ForceMode mode) {
  Body* b = impl_->body(id);
  if (!b || !b->dynamic() || !finite(value)) return;
  switch (mode) {
    case ForceMode::Force:
      b->torque += value;
      break;
    case ForceMode::Impulse:
      b->angularImpulse += value;
      break;
    case ForceMode::VelocityChange:
      b->spinChange += value;
      break;
    case ForceMode::Acceleration:
      b->angularAcceleration += value;
      break;
  }
  b->rb->activate(true);
}

void PhysicsWorld::addExplosionForce(BodyId id, float strength, const glm::vec3& point,
                                     float radius, float upward, ForceMode mode) {
  Body* b = impl_->body(id);
  if (!b) return;
  glm::vec3 centre = toGlm(b->rb->getCenterOfMassPosition());
  // upward lowers the apparent source to tilt the push up, while falloff uses the real point. Body
  // at (3, 0, 0), point at the origin, upward 4, radius 6, strength 100: away is (3, 4, 0) with
  // length 5, distance 3 gives scale 0.5, and the push is (30, 40, 0).
  glm::vec3 away = centre - (point - glm::vec3(0.0f, upward, 0.0f));
  float length = glm::length(away);
  // Written as a negation so that NaN also returns, as does a body exactly at the source, which
  // has no direction to be pushed in.
  if (!(length > 0.0f)) return;
  float scale = 1.0f;
  // A radius of zero or less means no falloff and no limit on reach.
  if (radius > 0.0f) {
    float distance = glm::length(centre - point);
    if (distance > radius) return;
    scale = 1.0f - distance / radius;
  }
  addForce(id, away / length * (strength * scale), mode);
}

void PhysicsWorld::setConstantForce(BodyId id, const ConstantForce& force) {
  Body* b = impl_->body(id);
  if (!b) return;
  b->constant = force;
  // A sleeping body is woken only for a force that is not all zero; clearing the force lets it
  // sleep on.
  if (b->dynamic() && !(force == ConstantForce{})) b->rb->activate(true);
}

ConstantForce PhysicsWorld::constantForce(BodyId id) const {
  Body* b = impl_->body(id);
  return b ? b->constant : ConstantForce{};
}

// The order matters: pushes become velocity first, so the recorded start-of-step velocities
// include them, and riders are placed at the body's pose before Bullet looks for contacts. Drag
// follows the solver, and events are collected last.
void PhysicsWorld::step(float dt) {
  Impl& w = *impl_;
  for (auto& [id, b] : w.bodies) {
    if (b->dynamic()) w.applyPending(*b, dt);
    b->stepVelocity = b->rb->getLinearVelocity();
    b->stepSpin = b->rb->getAngularVelocity();
    for (Collider* c : b->attached) {
      if (c->object && c->object->isInWorld()) w.placeRider(*c);
    }
  }
  // Zero substeps makes Bullet take one step of exactly dt, without saving up leftover time. Each
  // stored push was scaled for that same dt.
  w.world.stepSimulation(dt, 0, dt);
  for (auto& [id, b] : w.bodies) {
    if (b->dynamic()) w.afterStep(*b, dt);
  }
  w.collectEvents();
}

const std::vector<ContactEvent>& PhysicsWorld::events() const {
  return impl_->events;
}

}  // namespace eng::phys
