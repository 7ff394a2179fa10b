#pragma once
// Scene components over the renderer: mesh renderers, cameras and lights on game objects, material
// files, and the system that gathers them into a frame each render phase.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/core/system.h"
#include "engine/render/renderer.h"
#include "engine/render/static_batches.h"

namespace eng {

class Assets;
class ParticleEmitter;

// A mesh reference in scene files: "box", "sphere", "cylinder", "capsule", "plane", "quad", "wedge"
// (unit primitives, sized by the object's scale; the round ones take a detail, "sphere:12x8" for
// 12 segments round and 8 rings, "cylinder:12", "capsule:12x4", where fewer triangles do) or a path
// to an OBJ file under the data folder.
template <>
struct FieldCodec<MeshPtr> {
  static const char* kind() { return "mesh"; }
  static void read(MeshPtr& out, const nlohmann::json& v, FieldContext& ctx);
};

// A shader kind in scene files: "lit", "unlit", "transparent", ... or null for none (a camera's
// replacement shader).
template <>
struct FieldCodec<std::optional<ShaderKind>> {
  static const char* kind() { return "shader"; }
  static void read(std::optional<ShaderKind>& out, const nlohmann::json& v, FieldContext& ctx);
};

class MeshRenderer : public Component {
 public:
  MeshPtr mesh;
  MaterialPtr sharedMaterial;
  bool castShadows = true;
  bool receiveShadows = true;
  // Drawn instead of the mesh by a camera farther than farDistance from it (a coarser stand-in
  // for where it is small on the screen); none: the mesh at every distance. fartherMesh, coarser
  // still, is drawn instead of farMesh beyond fartherDistance. The distances are for a view 720
  // pixels tall with a 55-degree field; cameras scale them by their own size on the screen.
  MeshPtr farMesh;
  float farDistance = 0.0f;
  MeshPtr fartherMesh;
  float fartherDistance = 0.0f;

  // The renderer's own material: a copy of the shared one made on first use, so changes stay here.
  Material& material();
  void setSharedMaterial(MaterialPtr m) {
    sharedMaterial = std::move(m);
    own_.reset();
  }
  const Material* drawnMaterial() const;
  // Whether any camera saw it in the last rendered frame.
  bool isVisible() const;
  void checkValues() const override;

 private:
  MaterialPtr own_;
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;
  std::string clearFlags = "skybox";  // "skybox", "color", "depth", "nothing"
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  int cullingMask = -1;
  float depth = 0.0f;
  glm::vec4 viewport{0, 0, 1, 1};

  RenderTexturePtr targetTexture;  // null = the screen

  CameraDesc describe() const;
  // A ray from the camera through a screen point (pixels from the bottom-left).
  void screenRay(glm::vec2 screenPos, glm::vec3* origin, glm::vec3* direction) const;

  // Pixel size of the camera's viewport in its target (its render texture, else the screen).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const { return static_cast<float>(pixelWidth()) / pixelHeight(); }

  // World-to-camera and projection matrices: from the pose and the lens settings unless set.
  glm::mat4 worldToCameraMatrix() const;
  void setWorldToCameraMatrix(const glm::mat4& m) { viewOverride_ = m; }
  void resetWorldToCameraMatrix() { viewOverride_.reset(); }
  glm::mat4 projectionMatrix() const;
  void setProjectionMatrix(const glm::mat4& m) { projectionOverride_ = m; }
  void resetProjectionMatrix() { projectionOverride_.reset(); }

  // Renders this camera now into its target, switched off or not: a camera that only renders when
  // asked (a mirror's helper). With a replacement every object is drawn with that shader kind.
  void render(std::optional<ShaderKind> replacement = std::nullopt);

 private:
  std::optional<glm::mat4> viewOverride_;
  std::optional<glm::mat4> projectionOverride_;
};

class Light : public Component {
 public:
  std::string type = "directional";  // or "point"
  Color color;
  float intensity = 1.0f;
  float range = 10.0f;
  bool forcePixel = false;
  bool shadows = true;

  LightDesc describe() const;
  void checkValues() const override;
};

// Gathers the scene's renderers, cameras and lights into a frame. The scene file's "settings" give
// "ambient" [r, g, b], "fog" {"mode": "linear"|"exp2", "color", "density", "start", "end"} and
// "skybox" (a material path).
class RenderModule : public System {
 public:
  explicit RenderModule(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {}
  Renderer& renderer() { return *renderer_; }
  // The sky drawn by cameras that clear to the skybox; a scene's settings set it at each load.
  void setSkybox(MaterialPtr m) { skybox_ = std::move(m); }
  const MaterialPtr& skybox() const { return skybox_; }
  // The first enabled camera on an object tagged "MainCamera", else the first enabled camera.
  Camera* mainCamera() const;
  // Swaps front and back faces for the cameras described from now on, until set back: a view
  // through a reflection matrix turns every triangle's winding round.
  void setInvertCulling(bool on) { invertCulling_ = on; }
  bool invertCulling() const { return invertCulling_; }
  // What the device can render into.
  bool supportsRenderTextures() const { return renderer_->caps().renderTextures; }
  bool supportsRenderTextureFormat(RenderTextureFormat f) const {
    return renderer_->supportsFormat(f);
  }
  // Draws one camera now, with the scene as it stands (Camera::render).
  void renderCamera(Engine& engine, const Camera& camera,
                    std::optional<ShaderKind> replacement = std::nullopt);

  void componentAdded(Component& c) override;
  void componentRemoved(Component& c) override;
  void sceneLoaded(Engine& engine) override;
  // Particle emitters move on by the frame's game time.
  void afterUpdate(Engine& engine) override;
  void render(Engine& engine) override;

  // The frame as drawn; the batches are brought up to date first.
  FrameDesc buildFrame(Engine& engine);
  // Scenery merged into few draws (static_batches.h); brought up to date before each render, and
  // here when asked, since a renderer that draws nothing has no use for them.
  const StaticBatches& batches() {
    batches_.update(renderers_);
    return batches_;
  }

 private:
  // What culling needs of the renderers and emitters that would be drawn, for a renderer that
  // draws nothing.
  void gatherBoxes(std::vector<CullBox>& boxes) const;

  std::unique_ptr<Renderer> renderer_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<ParticleEmitter*> emitters_;
  glm::vec3 ambient_{0.25f};
  FogDesc fog_;
  MaterialPtr skybox_;
  bool invertCulling_ = false;
  StaticBatches batches_;
  std::vector<CameraDesc> cullCameras_;  // kept with their room from frame to frame
  std::vector<CullBox> cullBoxes_;
};

// Also registers the particle emitter.
void registerRenderComponents(Registry& registry);
// Teaches the asset catalog to load textures, material files (.json) and OBJ meshes.
void registerRenderAssets(Assets& assets);

}  // namespace eng
