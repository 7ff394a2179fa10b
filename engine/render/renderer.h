#pragma once
// The renderer: takes one frame's worth of plain data (cameras, draw items, lights, environment)
// and draws it camera by camera. Two backends: GL (needs a current GL 3.3 core context) and null
// (headless; draws nothing but still answers which items a camera saw).

#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/render/render_texture.h"

namespace eng {

// Quality levels: LOW lights per vertex with no shadows; HIGH lights per pixel and casts the main
// directional light's shadow.
enum class Quality { Low = 0, High = 1 };

struct DrawItem {
  const MeshData* mesh = nullptr;
  const Material* material = nullptr;
  glm::mat4 model{1.0f};
  int layer = 0;         // 0..31, tested against each camera's culling mask
  std::uint64_t id = 0;  // the caller's handle, reported back in FrameResult
  bool castShadows = true;
  bool receiveShadows = true;
  // Index into FrameDesc::batches of the merged mesh that draws this item, or -1 (drawn alone),
  // and where its triangles are in it: indices batchFirst .. batchFirst + batchCount - 1 (a count
  // of 0: the whole batch). A batched item is still culled on its own; a camera draws the parts
  // of a batch that it sees in one call.
  int batch = -1;
  std::uint32_t batchFirst = 0;
  std::uint32_t batchCount = 0;
  // Coarser stand-ins drawn instead of the mesh where the nearest point of the item's box is
  // farther than their distance from the camera, so small on the screen: far[0] beyond
  // far[0].distance, and far[1], coarser still, beyond far[1].distance (the greater). The
  // distances hold for a view of kStandInFocalPixels; a perspective camera scales them by its own
  // focal length in pixels, so a smaller view switches sooner for the same error on the screen.
  // Culling uses the mesh. For a batched item, where each stand-in's triangles are in the batch's
  // mesh.
  struct StandIn {
    const MeshData* mesh = nullptr;
    float distance = 0.0f;
    std::uint32_t batchFirst = 0;
    std::uint32_t batchCount = 0;
  };
  static constexpr int kStandIns = 2;
  // A view 720 pixels tall with a vertical field of 55 degrees (the game's camera): its focal
  // length, half the height over the tangent of half the field.
  static constexpr float kStandInFocalPixels = 691.5f;
  StandIn far[kStandIns] = {};
};

struct ParticleDraw {
  const ParticleSystem* system = nullptr;
  const Material* material = nullptr;  // usually Additive or UnlitTransparent
  glm::mat4 model{1.0f};               // emitter to world (used for emitter-space particles)
  int layer = 0;
  std::uint64_t id = 0;
};

struct LineDraw {
  const LineDesc* line = nullptr;
  const Material* material = nullptr;
  glm::mat4 model{1.0f};  // used when the line is not in world space
  int layer = 0;
  std::uint64_t id = 0;
};

struct FrameDesc {
  std::vector<CameraDesc> cameras;  // rendered in order of depth (ties keep list order)
  std::vector<DrawItem> items;
  // Merged meshes of items that never move (opaque only), drawn by the parts their items give.
  // One without a mesh draws nothing.
  std::vector<DrawItem> batches;
  std::vector<ParticleDraw> particles;
  std::vector<LineDraw> lines;
  std::vector<LightDesc> lights;
  glm::vec3 ambient{0.2f};
  FogDesc fog;
  const Material* skybox = nullptr;  // a Skybox-kind material, drawn by cameras that clear to sky
};

// What culling needs of a draw item or a particle draw in a frame that is not drawn: its id, the
// box round it in its own space, that space and its layer.
struct CullBox {
  std::uint64_t id = 0;
  glm::mat4 model{1.0f};
  Bounds box;
  int layer = 0;
};

struct FrameResult {
  // Ids of draw items, particle and line draws seen by at least one camera (in the frustum and
  // on a layer of the camera's mask), sorted, each once.
  std::vector<std::uint64_t> visibleIds;
  int drawCalls = 0;

  bool sees(std::uint64_t id) const {
    return std::binary_search(visibleIds.begin(), visibleIds.end(), id);
  }
};

struct RendererCaps {
  bool renderTextures = false;
  bool formatARGB32 = false;
  bool formatRGB565 = false;
  int maxTextureSize = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual const char* backendName() const = 0;
  virtual RendererCaps caps() const = 0;
  bool supportsFormat(RenderTextureFormat f) const;

  void setQuality(Quality q) { quality_ = q; }
  Quality quality() const { return quality_; }
  // Size of the screen (default framebuffer) in pixels.
  void setScreenSize(int width, int height);
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }

  // Whether frames are drawn. One that draws nothing needs only what culling reads
  // (keepForCulling, addSeen) for the same visibility.
  virtual bool draws() const { return true; }

  // Renders every camera of the frame in depth order and remembers which ids were seen.
  const FrameResult& render(const FrameDesc& frame);
  // Renders one camera now, into its target (a camera that renders only on request). What it sees
  // is added to the current visibility.
  void renderCamera(const FrameDesc& frame, const CameraDesc& camera);
  // Stands for render() in a frame that is not drawn: keeps the cameras' views and the boxes and
  // culls them only when the visibility is first asked for, which is seldom or never. `boxes` is
  // swapped with the last such frame's, so both keep their room.
  void keepForCulling(const std::vector<CameraDesc>& cameras, std::vector<CullBox>& boxes);
  // Stands for renderCamera() without drawing: what the camera sees of the boxes now is added to
  // the current visibility.
  void addSeen(const CameraDesc& camera, const std::vector<CullBox>& boxes);
  // Whether a camera saw the id in the last render().
  bool wasVisible(std::uint64_t id) const { return lastResult().sees(id); }
  // Drops an id from the last render's visibility: its owner is gone, and a new owner may get the
  // same id before the next render.
  void forgetVisible(std::uint64_t id);
  const FrameResult& lastResult() const {
    cullKept();
    return last_;
  }

  // Pixel size of a camera's viewport in its target.
  glm::ivec4 viewportPixels(const CameraDesc& camera) const;

  // Reads RGBA pixels of the screen (or of a render texture); rows from the bottom, like GL.
  virtual std::vector<std::uint8_t> readPixels(int x, int y, int w, int h,
                                               const RenderTexture* source = nullptr) = 0;

 protected:
  virtual void beginFrame(const FrameDesc& /*frame*/) {}
  // `visible` has one flag per items, then particles, then lines of the frame; returns draw calls.
  virtual int drawCamera(const FrameDesc& frame, const CameraDesc& camera,
                         const std::vector<char>& visible) = 0;

 private:
  struct View {
    Frustum frustum;
    std::uint32_t cullingMask;
  };
  View viewOf(const CameraDesc& camera) const;
  void cullAndDraw(const FrameDesc& frame, const CameraDesc& camera, FrameResult& out);
  void cullBoxes(const View& view, const std::vector<CullBox>& boxes) const;
  void cullKept() const;       // the kept frame's visibility, when it is first needed
  void settleVisible() const;  // sorts the ids seen and drops repeats

  Quality quality_ = Quality::Low;
  int screenW_ = 1, screenH_ = 1;
  // Filled in late for a kept frame, from keptViews_ and keptBoxes_.
  mutable FrameResult last_;
  mutable bool kept_ = false;
  std::vector<View> keptViews_;
  std::vector<CullBox> keptBoxes_;
};

// Headless backend: no drawing; visibility by frustum test.
class NullRenderer : public Renderer {
 public:
  const char* backendName() const override { return "null"; }
  bool draws() const override { return false; }
  RendererCaps caps() const override;
  std::vector<std::uint8_t> readPixels(int x, int y, int w, int h,
                                       const RenderTexture* source) override;

 protected:
  int drawCamera(const FrameDesc&, const CameraDesc&, const std::vector<char>&) override {
    return 0;
  }
};

// GL 3.3 core backend. Needs a current context; returns null and sets *error when the context
// cannot run it (too old, shaders fail to compile).
std::unique_ptr<Renderer> createGlRenderer(std::string* error);

// Writes RGBA pixels (rows from the bottom, as readPixels gives them) to a PNG file.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string* error);

}  // namespace eng
