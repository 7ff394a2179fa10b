#pragma once
// Position, rotation and scale of an object, with a parent and ordered children.
// World pose = parent's world pose * local pose. Rotations are unit quaternions; Euler angles are
// degrees, applied in the order Z, X, Y (roll, then pitch, then yaw), y up, +z forward, +x right.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;
struct LifeToken;

enum class Space { Self, World };

glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& q);  // degrees, each in [0, 360)

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform();

  GameObject& gameObject() const { return *owner_; }
  const std::shared_ptr<LifeToken>& lifeToken() const;

  // Local pose, relative to the parent.
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalPosition(const glm::vec3& p);
  void setLocalRotation(const glm::quat& q);
  void setLocalScale(const glm::vec3& s);
  glm::vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
  void setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }

  // World pose.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void setPosition(const glm::vec3& p);
  void setRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }

  glm::vec3 forward() const;  // world +z of this object
  glm::vec3 right() const;    // world +x
  glm::vec3 up() const;       // world +y

  const glm::mat4& localToWorld() const;
  glm::mat4 worldToLocal() const;
  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 transformDirection(const glm::vec3& local) const;  // rotation only
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

  // Moves along world axes or this object's own axes.
  void translate(const glm::vec3& delta, Space space = Space::Self);
  // Rotates by Euler angles (degrees) about own axes (Self) or world axes (World).
  void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
  // Rotates about a world axis through a world point; moves and turns the object.
  void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // keepWorld = true keeps the world pose (the local pose is recomputed); false keeps the local
  // pose.
  void setParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int i) const { return children_.at(i); }
  Transform* root();
  bool isChildOf(const Transform* other) const;    // true also when other == this
  Transform* find(const std::string& path) const;  // "A/B" by child names

  // Bumped on every change of this transform or an ancestor; lets physics notice moved colliders.
  unsigned version() const { return version_; }

 private:
  void markDirty();
  void removeChild(Transform* c);

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 world_{1.0f};
  mutable bool worldDirty_ = true;
  unsigned version_ = 0;
};

}  // namespace eng
