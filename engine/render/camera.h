#pragma once
// Cameras as plain data, and the matrix conventions of the renderer.
//
// World: y up; an object's forward is its +Z and its right is +X (the transforms' convention).
// View space: GL's, x right, y up, the camera looking down -Z. A camera object looks along its own
// +Z, so its view matrix is diag(1, 1, -1) x inverse(camera pose); such a view matrix has a
// negative determinant, and the renderer's front faces are chosen for it. A mirrored view (a
// reflection matrix applied) flips that, which is what CameraDesc::invertCulling is for.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/material.h"

namespace eng {

struct RenderTexture;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

enum class ClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

struct CameraDesc {
  std::string name;
  glm::mat4 view{1.0f};       // world to camera; see viewFromPose
  float fieldOfView = 60.0f;  // vertical, degrees
  float aspect = 0.0f;        // width / height; 0 = from the viewport's pixel size
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;                // half the view height, world units
  std::optional<glm::mat4> projectionOverride;  // used as is when set (e.g. an oblique mirror)
  ClearFlags clearFlags = ClearFlags::Skybox;
  glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  std::uint32_t cullingMask = 0xffffffffu;      // bit n set = layer n drawn
  float depth = 0.0f;                           // smaller depths render first
  glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};   // x, y, width, height as fractions of the target
  RenderTexturePtr target;                      // null = the screen
  bool invertCulling = false;                   // swap front and back faces (mirrored views)
  std::optional<ShaderKind> replacementShader;  // draw everything with this shader kind
};

// Whether a camera with `cullingMask` draws things on `layer`; layers outside 0..31 never are.
inline bool onLayer(std::uint32_t cullingMask, int layer) {
  return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u;
}

// World-to-camera matrix of a camera at `position` with `rotation`, looking along its +Z.
glm::mat4 viewFromPose(const glm::vec3& position, const glm::quat& rotation);
// The same for a camera at `eye` looking at `target`.
glm::mat4 viewLookAt(const glm::vec3& eye, const glm::vec3& target,
                     const glm::vec3& up = glm::vec3(0, 1, 0));
// World position of a camera from its view matrix.
glm::vec3 cameraPosition(const glm::mat4& view);

// Projection for a camera drawn into a viewport of the given pixel size (GL clip space, z in
// -1..1).
glm::mat4 projectionFor(const CameraDesc& camera, float pixelWidth, float pixelHeight);

// Frustum planes (inward normals, xyz·p + w >= 0 inside) from a view-projection matrix.
struct Frustum {
  glm::vec4 planes[6];
  static Frustum fromMatrix(const glm::mat4& viewProjection);
  // False only when the box (local bounds under `model`) lies wholly outside one plane.
  bool intersects(const glm::mat4& model, const glm::vec3& localMin,
                  const glm::vec3& localMax) const;
};

}  // namespace eng
