/*
 * Keeps an object's local position, rotation and scale, and derives its world pose from the chain
 * of parents. Setters store local values and mark the whole subtree dirty; the world matrix is
 * then rebuilt on the next read and cached. World setters convert into the parent's space and end
 * in the local setters, so changes made through them invalidate the caches. Parent and child links
 * are kept in step on both sides by setParent and the destructor.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace eng {

// Angles are in degrees. The product turns a vector about Z first, then X, then Y; eulerFromQuat
// relies on this order.
glm::quat quatFromEuler(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

namespace {
float wrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360 in float, which would break the range
  // [0, 360). Ordinary case: -30 becomes 330.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}
}  // namespace

glm::vec3 eulerFromQuat(const glm::quat& q) {
  // Inverse of quatFromEuler (Y * X * Z order).
  const glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]
  const float sx = -m[2][1];
  float x, y, z;
  if (std::abs(sx) < 0.99999f) {
    x = std::asin(std::clamp(sx, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With X at ±90 degrees, Y and Z turn about the same axis and only their combination is known.
    // Z is set to 0 and Y takes it all: (90, 30, 10) comes back as (90, 20, 0), the same rotation.
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

const std::shared_ptr<LifeToken>& Transform::lifeToken() const {
  return owner_->lifeToken();
}

Transform::~Transform() {
  // The owner detaches children and parent before destruction; this is a guard only.
  if (parent_) parent_->removeChild(this);
  for (Transform* c : children_) {
    // Children outlive this parent as roots, without a pointer to freed memory.
    c->parent_ = nullptr;
    c->owner_->refreshActiveInHierarchy();
  }
}

// Descendants are marked too, because localToWorld trusts a clean flag without looking at its
// ancestors.
void Transform::markDirty() {
  worldDirty_ = true;
  ++version_;
  for (Transform* c : children_)
    c->markDirty();
}

void Transform::setLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  markDirty();
}

void Transform::setLocalRotation(const glm::quat& q) {
  // Normalizing here stops rounding errors from building up over repeated rotate calls.
  localRotation_ = glm::normalize(q);
  markDirty();
}

void Transform::setLocalScale(const glm::vec3& s) {
  localScale_ = s;
  markDirty();
}

const glm::mat4& Transform::localToWorld() const {
  if (worldDirty_) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    world_ = parent_ ? parent_->localToWorld() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

glm::mat4 Transform::worldToLocal() const {
  return glm::inverse(localToWorld());
}

glm::vec3 Transform::position() const {
  return glm::vec3(localToWorld()[3]);
}

glm::quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplies scales per axis and ignores rotations between the levels, so it is only approximate
// when a rotated child sits under a non-uniformly scaled parent.
glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const glm::vec3& p) {
  setLocalPosition(parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(p, 1.0f)) : p);
}

void Transform::setRotation(const glm::quat& q) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorld() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::transformDirection(const glm::vec3& d) const {
  return rotation() * d;
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocal() * glm::vec4(p, 1.0f));
}

void Transform::translate(const glm::vec3& delta, Space space) {
  // A Self delta is rotated but not scaled, so its length stays in world units.
  const glm::vec3 worldDelta = space == Space::Self ? rotation() * delta : delta;
  setPosition(position() + worldDelta);
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat q = quatFromEuler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world axes.
    setLocalRotation(localRotation_ * q);
  } else {
    setRotation(q * rotation());
  }
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
  // A zero axis cannot be normalized and would give NaN.
  if (glm::length(axis) == 0.0f) return;
  const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (space == Space::Self) {
    setLocalRotation(localRotation_ * q);
  } else {
    setRotation(q * rotation());
  }
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  if (glm::length(axis) == 0.0f) return;
  const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Swings the position around the point, then turns the object by the same angle. Around the
  // origin, 90 degrees about Y takes (1, 0, 0) to (0, 0, -1).
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  // The left-handed variant points +Z at the target, matching forward().
  setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void Transform::removeChild(Transform* c) {
  children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->isChildOf(this)) return;  // would make a cycle
  // The world pose must be read before the parent changes, since it is computed through the
  // parent.
  const glm::vec3 wp = position();
  const glm::quat wr = rotation();
  const glm::vec3 ws = lossyScale();
  if (parent_) parent_->removeChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  owner_->refreshActiveInHierarchy();
  if (keepWorld) {
    if (parent_) {
      const glm::vec3 ps = parent_->lossyScale();
      // World scale 6 under a parent of scale 2 gives local scale 3. An axis where the parent's
      // scale is 0 takes the world value to avoid dividing by zero.
      localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                              ps.z != 0 ? ws.z / ps.z : ws.z);
    } else {
      localScale_ = ws;
    }
    markDirty();
    setRotation(wr);
    setPosition(wp);
  } else {
    markDirty();
  }
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_)
    t = t->parent_;
  return t;
}

// Also true for the transform itself.
bool Transform::isChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == other) return true;
  }
  return false;
}

// Walks one level of children per path part: "arm/hand" looks for "arm" among the direct children,
// then "hand" among its children. The first child with a matching name wins, and a missing part
// gives null.
Transform* Transform::find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (const Transform* c : cur->children_) {
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

}  // namespace eng
