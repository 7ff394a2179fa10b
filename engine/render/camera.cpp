#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include <cmath>

namespace eng {

glm::mat4 viewFromPose(const glm::vec3& position, const glm::quat& rotation) {
  glm::mat4 pose = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
}

glm::mat4 viewLookAt(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up) {
  const glm::vec3 f = glm::normalize(target - eye);
  const glm::vec3 r = glm::normalize(glm::cross(up, f));  // +X of a +Z-forward camera
  const glm::vec3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);
  return viewFromPose(eye, glm::quat_cast(basis));
}

glm::vec3 cameraPosition(const glm::mat4& view) {
  return glm::vec3(glm::inverse(view)[3]);
}

glm::mat4 projectionFor(const CameraDesc& c, float pixelWidth, float pixelHeight) {
  if (c.projectionOverride) return *c.projectionOverride;
  float aspect = c.aspect > 0.0f ? c.aspect : pixelWidth / std::max(pixelHeight, 1.0f);
  if (c.orthographic) {
    const float h = c.orthographicSize, w = h * aspect;
    return glm::ortho(-w, w, -h, h, c.nearClip, c.farClip);
  }
  return glm::perspective(glm::radians(c.fieldOfView), aspect, c.nearClip, c.farClip);
}

Frustum Frustum::fromMatrix(const glm::mat4& m) {
  Frustum f;
  const glm::mat4 t = glm::transpose(m);  // rows of m
  f.planes[0] = t[3] + t[0];
  f.planes[1] = t[3] - t[0];
  f.planes[2] = t[3] + t[1];
  f.planes[3] = t[3] - t[1];
  f.planes[4] = t[3] + t[2];
  f.planes[5] = t[3] - t[2];
  return f;
}

// The box is its centre plus three half-edge vectors under `model`; over its corners, a plane's
// value peaks at the centre's value plus each half edge's, taken positive. Outside a plane means
// that peak is below zero: the same answer as testing all eight corners, for a fraction of the
// work.
bool Frustum::intersects(const glm::mat4& model, const glm::vec3& lo, const glm::vec3& hi) const {
  const glm::vec3 half = (hi - lo) * 0.5f;
  const glm::vec4 centre = model * glm::vec4((lo + hi) * 0.5f, 1.0f);
  const glm::vec4 ex = model[0] * half.x, ey = model[1] * half.y, ez = model[2] * half.z;
  for (const glm::vec4& plane : planes) {
    const float peak = glm::dot(plane, centre) + std::abs(glm::dot(plane, ex)) +
                       std::abs(glm::dot(plane, ey)) + std::abs(glm::dot(plane, ez));
    if (peak < 0.0f) return false;
  }
  return true;
}

}  // namespace eng
