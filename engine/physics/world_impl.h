#pragma once
// Inside of PhysicsWorld, shared by its source files. Not for use outside engine/physics.

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/physics_world.h"

namespace eng::phys {

struct Body;
struct Collider;

// Broadphase groups. The masks decide which pairs Bullet looks at; pairs that no rule reports and
// that do not push each other (static against static, kinematic against static, trigger against
// trigger) are never paired.
enum Group : int {
  kDynamicGroup = 1,
  kKinematicGroup = 2,
  kStaticGroup = 4,
  kStaticTriggerGroup = 8,
  kMovingTriggerGroup = 16,
};
int maskOf(int group);

// What each Bullet object's user pointer leads to: a body's own object, or a collider's own object
// (a stand-alone collider, or a trigger that rides on a body).
struct Owner {
  PhysicsWorld::Impl* world = nullptr;
  Body* body = nullptr;
  Collider* collider = nullptr;
};

struct MeshData {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  btTriangleInfoMap edges;
};

struct Collider {
  ColliderId id;
  ColliderDesc desc;               // desc.shape holds no mesh data once built; see mesh
  std::unique_ptr<MeshData> mesh;  // before shape: the shape reads it
  std::unique_ptr<btCollisionShape> shape;
  Body* body = nullptr;
  bool moved = false;  // a stand-alone collider given a new pose: kinematic from then on
  std::unique_ptr<btRigidBody> object;  // stand-alone, or a trigger riding on its body
  Owner owner;

  bool isBox() const { return std::holds_alternative<BoxShape>(desc.shape); }
  bool isMesh() const { return static_cast<bool>(mesh); }
  bool isStaticSolid() const { return !body && !moved && !desc.trigger && desc.enabled; }
  btTransform shapeFrame() const;  // desc.pose then the centre offset
};

struct Body {
  BodyId id;
  BodyDesc desc;  // desc.pose is not kept up to date; the Bullet object holds the pose
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;  // the shape while no solid collider is enabled
  std::vector<Collider*> attached;             // every collider on the body, by id
  std::vector<Collider*> solids;  // enabled solid colliders, in the order of the Bullet shape
  btTransform shapeFrame = btTransform::getIdentity();  // Bullet transform = pose * shapeFrame
  bool inWorld = false;
  Owner owner;

  glm::vec3 force{0.0f}, acceleration{0.0f}, impulse{0.0f}, velocityChange{0.0f};
  glm::vec3 torque{0.0f}, angularAcceleration{0.0f}, angularImpulse{0.0f}, spinChange{0.0f};
  ConstantForce constant;

  btVector3 stepVelocity{0, 0, 0};  // velocities at the start of the step, for contact reports
  btVector3 stepSpin{0, 0, 0};

  bool dynamic() const { return !desc.isKinematic; }
};

struct PairKey {
  ColliderId a, b;
  auto operator<=>(const PairKey&) const = default;
};

struct PairState {
  bool trigger = false;
  float depth = 0.0f;  // Bullet distance of the deepest point; negative when overlapping
  glm::vec3 point{0.0f}, normal{0.0f}, relativeVelocity{0.0f};
};

// Bullet reserves room for 4096 contact manifolds and as many collision algorithms up front,
// about 4 MB; a level touches a few dozen pairs at once, and Bullet takes more from the heap when a
// pool runs out.
inline btDefaultCollisionConstructionInfo smallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  btDefaultCollisionConfiguration config{smallPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::uint32_t nextId = 1;
  std::map<ColliderId, std::unique_ptr<Collider>> colliders;
  std::map<BodyId, std::unique_ptr<Body>> bodies;
  std::map<PairKey, PairState> touching;
  std::vector<ContactEvent> events;

  Collider* collider(ColliderId id) const;
  Body* body(BodyId id) const;

  // Colliders (physics_world.cpp).
  void buildStandAlone(Collider& c);
  void addStandAlone(Collider& c);
  void removeStandAlone(Collider& c);
  void placeRider(Collider& c);
  // Bodies.
  void rebuildBody(Body& b);
  void addBodyToWorld(Body& b);
  void removeBodyFromWorld(Body& b);
  Pose poseOf(const Body& b) const;
  void applyPending(Body& b, float dt);
  void afterStep(Body& b, float dt);

  // Contacts (contacts.cpp).
  Collider* colliderAt(const btCollisionObject* object, int childIndex) const;
  void collectEvents();
  void smoothSeam(btManifoldPoint& cp, const btCollisionObjectWrapper* w0,
                  const btCollisionObjectWrapper* w1);
  bool staticSurfaceAt(const btVector3& point, const btVector3& normal) const;
};

void reproject(btManifoldPoint& cp, bool staticIsB, const btVector3& onStatic,
               const btCollisionObjectWrapper* mover, const btCollisionObjectWrapper* w0,
               const btCollisionObjectWrapper* w1);

// Shapes (shapes.cpp).
std::unique_ptr<btCollisionShape> makeShape(Collider& c);
btVector3 inertiaOf(const Body& b, float mass);
float sweepRadius(const Collider& c);

inline btVector3 toBt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline glm::vec3 toGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline glm::quat toGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform toBt(const Pose& p) {
  return btTransform(toBt(p.rotation), toBt(p.position));
}
inline Pose toPose(const btTransform& t) {
  return {toGlm(t.getOrigin()), toGlm(t.getRotation())};
}

inline Owner* ownerOf(const btCollisionObject* o) {
  return static_cast<Owner*>(o->getUserPointer());
}

}  // namespace eng::phys
