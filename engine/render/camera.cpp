#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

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

bool Frustum::intersects(const glm::mat4& model, const glm::vec3& lo, const glm::vec3& hi) const {
  glm::vec4 corners[8];
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 p((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    corners[i] = model * glm::vec4(p, 1.0f);
  }
  for (const glm::vec4& plane : planes) {
    int outside = 0;
    for (const glm::vec4& c : corners)
      outside += glm::dot(plane, c) < 0.0f ? 1 : 0;
    if (outside == 8) return false;
  }
  return true;
}

}  // namespace eng
