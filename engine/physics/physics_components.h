#pragma once
// Scene components over the physics world: rigid bodies, colliders and constant forces on game
// objects, and the system that keeps them in step with their transforms and delivers contacts to
// behaviours.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <map>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/system.h"
#include "engine/physics/physics_world.h"

namespace eng {

class Registry;
class PhysicsSystem;
class Rigidbody;

using phys::ForceMode;

class Collider : public Component {
 public:
  ~Collider() override;
  bool isTrigger = false;
  glm::vec3 center{0.0f};
  float friction = 0.6f;
  float bounciness = 0.0f;

  void setTrigger(bool trigger);
  Rigidbody* attachedRigidbody() const;
  phys::ColliderId id() const { return id_; }
  // The shape in the object's own axes, before the object's scale.
  virtual phys::Shape shape(const glm::vec3& scale) const = 0;

 protected:
  void onActiveChanged(bool active) override;

 private:
  friend class PhysicsSystem;
  phys::ColliderId id_;
  unsigned syncedVersion_ = ~0u;
};

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};
  phys::Shape shape(const glm::vec3& scale) const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  phys::Shape shape(const glm::vec3& scale) const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 = x, 1 = y, 2 = z
  phys::Shape shape(const glm::vec3& scale) const override;
};

// Static triangles for track pieces: vertices and triangle indices in the object's own axes.
class MeshCollider : public Collider {
 public:
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;
  phys::Shape shape(const glm::vec3& scale) const override;
};

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  float maxAngularVelocity = 7.0f;  // rad/s; a ball above radius * this slides instead of rolling
  bool useGravity = true;
  bool isKinematic = false;
  glm::vec3 freezeRotation{0.0f};  // per axis, non-zero = frozen
  glm::vec3 freezePosition{0.0f};

  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(const glm::vec3& w);
  void setDrag(float d);
  void setAngularDrag(float d);
  void setMass(float m);
  void setUseGravity(bool on);
  void setKinematic(bool on);
  void wakeUp();
  void sleep();
  bool isSleeping() const;
  void addForce(const glm::vec3& f, ForceMode mode = ForceMode::Force);
  void addRelativeForce(const glm::vec3& f, ForceMode mode = ForceMode::Force);
  void addTorque(const glm::vec3& t, ForceMode mode = ForceMode::Force);
  void addExplosionForce(float strength, const glm::vec3& point, float radius, float upward = 0.0f,
                         ForceMode mode = ForceMode::Force);
  // Moves the body to a world position at once (the transform follows).
  void setPosition(const glm::vec3& p);
  glm::vec3 position() const;

  phys::BodyId id() const { return id_; }
  void checkValues() const override;

 protected:
  void onActiveChanged(bool active) override;

 private:
  friend class PhysicsSystem;
  PhysicsSystem* system() const;
  phys::BodyId id_;
  unsigned syncedVersion_ = ~0u;
};

// A force added to the object's rigid body in every physics step until changed.
class ConstantForce : public Component {
 public:
  glm::vec3 force{0.0f};
  glm::vec3 relativeForce{0.0f};
  glm::vec3 torque{0.0f};
  glm::vec3 relativeTorque{0.0f};
  void setForce(const glm::vec3& f) { force = f; }
};

struct RaycastResult {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

class PhysicsSystem : public System {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  phys::PhysicsWorld& world() { return world_; }
  void setGravity(const glm::vec3& g) { world_.setGravity(g); }
  glm::vec3 gravity() const { return world_.gravity(); }
  std::optional<RaycastResult> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = 1e9f,
                                       std::uint32_t layerMask = phys::kAllLayers);

  void componentAdded(Component& c) override;
  void componentRemoved(Component& c) override;
  void physicsStep(Engine& engine, double dt) override;

  // Builds what changed since the last step (new or switched components); called before each step
  // and before raycasts.
  void sync();
  void markDirty(Component& c);

 private:
  void build(Collider& c);
  void build(Rigidbody& b);
  void pushPoses();
  void pullPoses();
  void deliver(Engine& engine);
  void drop(Collider& c);
  void drop(Rigidbody& b);

  phys::PhysicsWorld world_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<ConstantForce*> forces_;
  std::map<std::uint32_t, Collider*> byCollider_;
  std::vector<Component*> dirty_;
};

void registerPhysicsComponents(Registry& registry);

}  // namespace eng
