#pragma once
// Plain values exchanged with the physics world: handles, poses, shape and body descriptions,
// contact events and ray hits. No Bullet type appears here, so any layer may include it.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <compare>
#include <cstdint>
#include <variant>
#include <vector>

namespace eng::phys {

// Handles. A default-constructed handle is empty; handles are never reused, so a handle of a
// removed collider or body stays unknown for good. Calls with an unknown handle do nothing and
// reads return defaults.
struct ColliderId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  auto operator<=>(const ColliderId&) const = default;
};

struct BodyId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  auto operator<=>(const BodyId&) const = default;
};

// World space, y up, metres. Rotations are unit quaternions.
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool operator==(const Pose&) const = default;
};

enum class Axis { X, Y, Z };

struct BoxShape {
  glm::vec3 halfExtents{0.5f};
};
struct SphereShape {
  float radius = 0.5f;
};
struct CapsuleShape {
  float radius = 0.5f;
  float height = 2.0f;  // tip to tip along the axis; at least 2 * radius
  Axis axis = Axis::Y;
};
// Triangles (three indices each) over the vertices, in the collider's own axes. Stand-alone only.
struct MeshShape {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
};
using Shape = std::variant<BoxShape, SphereShape, CapsuleShape, MeshShape>;

// Two touching colliders use the average of their frictions and of their bouncinesses.
struct PhysicsMaterial {
  float friction = 0.6f;
  float bounciness = 0.0f;  // 0 = no bounce, 1 = full bounce
};

constexpr int kLayerCount = 32;
constexpr std::uint32_t kAllLayers = 0xffffffffu;

struct ColliderDesc {
  Shape shape = BoxShape{};
  glm::vec3 center{0.0f};  // offset of the shape in the collider's own axes
  bool trigger = false;
  bool enabled = true;
  int layer = 0;  // 0 .. kLayerCount - 1, matched by raycast layer masks
  PhysicsMaterial material;
  BodyId body;  // empty: a stand-alone collider
  // Stand-alone: the world pose. On a body: the pose relative to the body.
  Pose pose;
};

struct BodyDesc {
  Pose pose;
  float mass = 1.0f;
  float drag = 0.0f;             // per step: v *= max(0, 1 - drag * dt)
  float angularDrag = 0.05f;     // per step: w *= max(0, 1 - angularDrag * dt)
  float maxAngularSpeed = 7.0f;  // rad/s; the spin is held below it after each step
  bool useGravity = true;
  bool isKinematic = false;
  bool sleepAllowed = true;
  bool continuous = true;  // sweep fast motion so the body cannot pass through thin colliders
  glm::bvec3 freezePosition{false};  // per world axis
  glm::bvec3 freezeRotation{false};  // per world axis
};

// How an acceleration-like value given to addForce/addTorque changes the body's velocity.
enum class ForceMode {
  Force,           // newtons, over the next step: dv = F / m * dt
  Impulse,         // newton-seconds, at once: dv = J / m
  VelocityChange,  // dv = value, whatever the mass
  Acceleration,    // m/s^2 over the next step, whatever the mass: dv = a * dt
};

// Added as a Force on every step until it is changed. The relative parts are in the body's own
// axes.
struct ConstantForce {
  glm::vec3 force{0.0f};
  glm::vec3 relativeForce{0.0f};
  glm::vec3 torque{0.0f};
  glm::vec3 relativeTorque{0.0f};
  bool operator==(const ConstantForce&) const = default;
};

// Move: a kinematic body or a moved stand-alone collider travels to the pose over the next step,
// so what rests on it is carried by friction. Teleport: it jumps there with no velocity.
// A dynamic body always jumps (its velocity is kept).
enum class PoseChange { Move, Teleport };

enum class ContactPhase { Enter, Stay, Exit };

// One event per touching pair per step, a < b. For a trigger pair the contact data are those of the
// deepest overlap point. normal points from b towards a (the way a is pushed); relativeVelocity is
// the velocity of a minus that of b at the point, taken at the start of the step. Exit events carry
// the data of the last step the pair touched.
struct ContactEvent {
  ContactPhase phase = ContactPhase::Enter;
  bool trigger = false;
  ColliderId a;
  ColliderId b;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  glm::vec3 relativeVelocity{0.0f};
};

struct RaycastHit {
  ColliderId collider;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

}  // namespace eng::phys
