#pragma once
// Scene components over the renderer: mesh renderers, cameras and lights on game objects, material
// files, and the system that gathers them into a frame each render phase.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/core/system.h"
#include "engine/render/renderer.h"

namespace eng {

class Assets;
class ParticleEmitter;

// A mesh reference in scene files: "box", "sphere", "cylinder", "capsule", "plane", "quad", "wedge"
// (unit primitives, sized by the object's scale) or a path to an OBJ file under the data folder.
template <>
struct FieldCodec<MeshPtr> {
  static const char* kind() { return "mesh"; }
  static void read(MeshPtr& out, const nlohmann::json& v, FieldContext& ctx);
};

class MeshRenderer : public Component {
 public:
  MeshPtr mesh;
  MaterialPtr sharedMaterial;
  bool castShadows = true;
  bool receiveShadows = true;

  // The renderer's own material: a copy of the shared one made on first use, so changes stay here.
  Material& material();
  void setSharedMaterial(MaterialPtr m) {
    sharedMaterial = std::move(m);
    own_.reset();
  }
  const Material* drawnMaterial() const;
  // Whether any camera saw it in the last rendered frame.
  bool isVisible() const;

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

  CameraDesc describe() const;
  // A ray from the camera through a screen point (pixels from the bottom-left).
  void screenRay(glm::vec2 screenPos, glm::vec3* origin, glm::vec3* direction) const;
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

  void componentAdded(Component& c) override;
  void componentRemoved(Component& c) override;
  void sceneLoaded(Engine& engine) override;
  // Particle emitters move on by the frame's game time.
  void afterUpdate(Engine& engine) override;
  void render(Engine& engine) override;

  FrameDesc buildFrame(Engine& engine) const;

 private:
  std::unique_ptr<Renderer> renderer_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<ParticleEmitter*> emitters_;
  glm::vec3 ambient_{0.25f};
  FogDesc fog_;
  MaterialPtr skybox_;
};

// Also registers the particle emitter.
void registerRenderComponents(Registry& registry);
// Teaches the asset catalog to load textures, material files (.json) and OBJ meshes.
void registerRenderAssets(Assets& assets);

}  // namespace eng
