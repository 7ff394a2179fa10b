#pragma once
// A rigid-body world over Bullet, addressed by plain handles. It knows poses and ids only; whoever
// owns objects keeps the mapping from handles to them. See docs/physics.md for the rules the
// simulation follows (drag, contacts, triggers, seams, determinism).

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/physics/physics_types.h"

namespace eng::phys {

struct PhysicsError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void setGravity(const glm::vec3& g);
  glm::vec3 gravity() const;

  // Colliders. Throws PhysicsError on a description that cannot be built (bad size, bad mesh, layer
  // out of range, mesh on a body, unknown body).
  ColliderId addCollider(const ColliderDesc& desc);
  // Its contacts end: exits arrive with the next step's events.
  void removeCollider(ColliderId id);
  bool hasCollider(ColliderId id) const;
  void setColliderEnabled(ColliderId id, bool enabled);
  bool colliderEnabled(ColliderId id) const;
  void setColliderTrigger(ColliderId id, bool trigger);
  bool colliderTrigger(ColliderId id) const;
  void setColliderLayer(ColliderId id, int layer);
  int colliderLayer(ColliderId id) const;
  void setColliderMaterial(ColliderId id, const PhysicsMaterial& material);
  // Stand-alone: its world pose; a stand-alone collider that is given a new pose becomes kinematic
  // for good (setting the pose it already has changes nothing). On a body: its pose relative to the
  // body (change is ignored).
  void setColliderPose(ColliderId id, const Pose& pose, PoseChange change = PoseChange::Move);
  Pose colliderWorldPose(ColliderId id) const;
  BodyId colliderBody(ColliderId id) const;

  // Bodies. removeBody leaves its colliders in place as static stand-alone colliders.
  BodyId addBody(const BodyDesc& desc);
  void removeBody(BodyId id);
  bool hasBody(BodyId id) const;

  Pose bodyPose(BodyId id) const;
  void setBodyPose(BodyId id, const Pose& pose, PoseChange change = PoseChange::Move);
  glm::vec3 velocity(BodyId id) const;
  void setVelocity(BodyId id, const glm::vec3& v);
  glm::vec3 angularVelocity(BodyId id) const;
  void setAngularVelocity(BodyId id, const glm::vec3& w);

  float mass(BodyId id) const;
  void setMass(BodyId id, float mass);
  float drag(BodyId id) const;
  void setDrag(BodyId id, float drag);
  float angularDrag(BodyId id) const;
  void setAngularDrag(BodyId id, float drag);
  void setMaxAngularSpeed(BodyId id, float speed);
  bool useGravity(BodyId id) const;
  void setUseGravity(BodyId id, bool use);
  // Turning it on stops the body; turning it off hands it back to the simulation at rest.
  bool isKinematic(BodyId id) const;
  void setKinematic(BodyId id, bool kinematic);
  void setSleepAllowed(BodyId id, bool allowed);
  bool isSleeping(BodyId id) const;
  void wakeUp(BodyId id);
  void sleep(BodyId id);
  void setFreeze(BodyId id, glm::bvec3 position, glm::bvec3 rotation);
  void setContinuous(BodyId id, bool continuous);

  // Accumulated and applied at the start of the next step. Each call wakes the body. Kinematic
  // bodies ignore them.
  void addForce(BodyId id, const glm::vec3& value, ForceMode mode = ForceMode::Force);
  void addTorque(BodyId id, const glm::vec3& value, ForceMode mode = ForceMode::Force);
  // Pushes along the line from point to the body's centre (a negative strength pulls). radius > 0
  // fades the strength linearly to 0 at the radius and gives nothing beyond; radius <= 0 gives full
  // strength at any distance. upward lowers the point by that much for the direction only. A body
  // whose centre is at the point gets nothing.
  void addExplosionForce(BodyId id, float strength, const glm::vec3& point, float radius,
                         float upward = 0.0f, ForceMode mode = ForceMode::Force);
  void setConstantForce(BodyId id, const ConstantForce& force);
  ConstantForce constantForce(BodyId id) const;

  // One fixed step of dt seconds. Afterwards events() holds this step's contact events.
  void step(float dt);
  const std::vector<ContactEvent>& events() const;

  // Closest hit along the ray within maxDistance, among enabled colliders whose layer is in the
  // mask.
  std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance, std::uint32_t layerMask = kAllLayers,
                                    bool includeTriggers = false) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng::phys
