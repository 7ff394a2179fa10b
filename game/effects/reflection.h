#pragma once
// A live mirror image on flat reflective surfaces: after the frame's updates the nearest visible
// surface is mirrored by a hidden helper camera into a render texture, which the reflective
// materials show. The helper's view is the main camera's view times a reflection matrix, and its
// projection is made oblique so that its near plane lies in the mirror plane: nothing below the
// surface leaks into the reflection.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/codecs.h"
#include "engine/core/engine.h"
#include "engine/render/render_components.h"

namespace game {

enum class ReflectionRenderResolution { Low = 0, Medium = 1, High = 2 };
enum class RenderColorDepth { RGB565 = 0, ARGB32 = 1 };

// Reflection through the plane (a, b, c, d): points with a x + b y + c z + d = 0 stay put.
glm::mat4 reflectionMatrix(const glm::vec4& plane);
// The plane through `point` + `normal` * offset with that normal, in the space of `view`, facing
// the side given by `sideSign`.
glm::vec4 cameraSpacePlane(const glm::mat4& view, const glm::vec3& point, const glm::vec3& normal,
                           float sideSign, float offset);
// `projection` with its near plane moved onto `clipPlane` (given in camera space).
glm::mat4 obliqueProjection(glm::mat4 projection, const glm::vec4& clipPlane);
// Size of the reflection texture for a camera of this many pixels.
glm::ivec2 reflectionTextureSize(ReflectionRenderResolution resolution, int pixelWidth,
                                 int pixelHeight);

class CSB_ReflectionFx : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::Transform>> reflectiveObjects;
  int reflectionMask = 0;
  std::vector<eng::MaterialPtr> reflectiveMaterials;
  eng::Ref<eng::Transform> reflectiveSurfaceHeight;
  // Our renderer replaces whole shader kinds, so the tag is kept with the scene data only.
  std::optional<eng::ShaderKind> replacementShader;
  std::string ReplacementTag = "RenderType";
  ReflectionRenderResolution resolution = ReflectionRenderResolution::Medium;
  RenderColorDepth ColorDepth = RenderColorDepth::ARGB32;
  eng::Color clearColor{0, 0, 0, 1};
  std::string reflectionSampler = "_ReflectionTex";
  float clipPlaneOffset = 0.07f;
  eng::Ref<eng::Camera> reflectionCamera;
  std::map<const eng::Camera*, bool> helperCameras;  // served this frame
  std::vector<eng::TexturePtr> initialReflectionTextures;

  void start() override;
  void lateUpdate() override;
  void onDisable() override;

  void RenderHelpCameras(eng::Camera& current);
  eng::Camera* CreateReflectionCameraFor(eng::Camera& current);
  eng::RenderTexturePtr CreateTextureFor(const eng::Camera& current) const;
  void RenderReflectionFor(eng::Camera& current, eng::Camera* helper);
  static glm::mat4 CalculateReflectionMatrix(const glm::vec4& plane) {
    return reflectionMatrix(plane);
  }
  glm::vec4 CameraSpacePlane(const eng::Camera& cam, const glm::vec3& point,
                             const glm::vec3& normal, float sideSign) const {
    return cameraSpacePlane(cam.worldToCameraMatrix(), point, normal, sideSign, clipPlaneOffset);
  }
  static glm::mat4 CalculateObliqueMatrix(const glm::mat4& projection, const glm::vec4& plane) {
    return obliqueProjection(projection, plane);
  }

  // The nearest candidate that some camera sees, or null.
  eng::Transform* nearestVisibleSurface(const glm::vec3& from) const;

 private:
  eng::RenderModule* renderModule() const { return engine().system<eng::RenderModule>(); }
};

}  // namespace game

namespace eng {

// Enumerations in scene files: the value's name ("Medium") or its number (1).
template <>
struct FieldCodec<game::ReflectionRenderResolution> {
  static const char* kind() { return "Low | Medium | High"; }
  static void read(game::ReflectionRenderResolution& out, const nlohmann::json& v, FieldContext&);
};
template <>
struct FieldCodec<game::RenderColorDepth> {
  static const char* kind() { return "RGB565 | ARGB32"; }
  static void read(game::RenderColorDepth& out, const nlohmann::json& v, FieldContext&);
};

}  // namespace eng
