#pragma once
// The GL 3.3 core backend. Internal to engine/render: create it with createGlRenderer().

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "engine/render/gl_program.h"
#include "engine/render/gl_variants.h"
#include "engine/render/renderer.h"
#include "engine/render/shadow_map.h"

namespace eng {

class GlRenderer : public Renderer {
 public:
  GlRenderer() = default;
  ~GlRenderer() override;
  bool init(std::string* error);

  // A run of a mesh's indices, drawn together.
  struct Range {
    std::uint32_t first, count;
  };

  const char* backendName() const override { return "gl"; }
  RendererCaps caps() const override { return caps_; }
  std::vector<std::uint8_t> readPixels(int x, int y, int w, int h,
                                       const RenderTexture* source) override;

 protected:
  void beginFrame(const FrameDesc& frame) override;
  int drawCamera(const FrameDesc& frame, const CameraDesc& camera,
                 const std::vector<char>& visible) override;

 private:
  struct GpuMesh {
    GLuint vao = 0, ibo = 0;
    GLuint vbos[4] = {};  // positions, normals, uvs, colours: a buffer each
    GLsizei count = 0;
    int revision = -1;
    bool colors = false;  // the mesh had vertex colours (it may have dropped them since)
  };
  struct DynVertex {
    glm::vec3 pos;
    glm::vec2 uv;
    glm::vec4 color;
  };
  struct View {
    glm::mat4 view, proj, viewProj;
    glm::vec3 position, right, up;
    glm::vec4 planes[6];        // the frustum's, inward, of unit normal
    float standInScale = 1.0f;  // stand-in distances times this, for this view's size on the screen
    glm::ivec4 viewport;
    bool shadows = false;
    glm::mat4 shadowMatrix{1.0f};
    int shadowLight = -1;
    LightOrder lights;
    unsigned stamp = 0;  // tells programs which view their per-view uniforms belong to
  };
  // The six faces of a sky material gathered into one cube map.
  struct SkyCube {
    GLuint texture = 0;
    const Texture* faces[6] = {};
    int revisions[6] = {};
    bool live = false;  // a face is a render texture: gathered again every frame
  };
  // A draw of at least this many triangles first hands what is drawn so far to the rasteriser:
  // on llvmpipe their set-up takes this thread about 0.1 ms.
  static constexpr long kHandOverTriangles = 1000;
  struct Job {
    int kind;  // 0 mesh item, 1 particles, 2 line, 3 batch
    int index;
    int queue;
    float distance;
    const Material* material;
    ShaderKind shader;
  };

  void probeCaps();
  GpuMesh& meshFor(const MeshData& mesh);
  void freeDestroyed();
  bool bindTarget(const CameraDesc& camera, const glm::ivec4& vp);
  bool ensureTarget(const RenderTexture& rt);
  // `skyCovers`: the camera draws the sky, which covers every pixel left at the cleared depth.
  void clear(const CameraDesc& camera, const glm::ivec4& vp, bool skyCovers);
  int mainDirectionalLight(const FrameDesc& frame) const;
  void renderShadowMap(const FrameDesc& frame, const CameraDesc& camera, View& v);
  void drawCasters(const FrameDesc& frame, const CameraDesc& camera, const ShadowReach& reach,
                   const View& v);
  std::vector<Job> collectJobs(const FrameDesc& frame, const CameraDesc& camera,
                               const std::vector<char>& visible, const View& v);
  void gatherBatchParts(const FrameDesc& frame, const std::vector<char>& visible, const View& v);
  GlProgram* program(const ShaderVariant& variant);
  GlProgram* use(const ShaderVariant& variant, const FrameDesc& frame, const View& v);
  void setViewUniforms(GlProgram& p, const ShaderVariant& variant, const FrameDesc& frame,
                       const View& v);
  void setLightUniforms(GlProgram& p, const FrameDesc& frame, const View& v);
  void setFogUniforms(GlProgram& p, const FogDesc& fog, bool toBlack);
  ShaderVariant variantFor(const Material& m, ShaderKind kind, bool receiveShadows,
                           const FrameDesc& frame, const View& v) const;
  bool ensureShadowMap();
  GLuint skyCube(const Material& m);
  void gatherFace(SkyCube& cube, int face, const Texture* t, int size);
  void applyBlend(ShaderKind kind);
  void bindTexture(GlProgram& p, const char* sampler, const char* flip, int unit, const Texture* t);
  void bindLevelSampler(int unit, const Texture& t);
  void setMaterial(GlProgram& p, const ShaderVariant& variant, const Material& m, ShaderKind kind,
                   const View& v, const FrameDesc& frame);
  void setLookupMaterial(GlProgram& p, const ShaderVariant& variant, const Material& m);
  void setRefractMaterial(GlProgram& p, const Material& m, const View& v);
  void grabFrame(const View& v);
  int drawJob(const FrameDesc& frame, const Job& job, const View& v);
  // Which of the item's stand-ins this view draws it with, or -1 for its mesh.
  static int standInSeen(const DrawItem& it, const View& v);
  // Triangles a job sends (particles and lines: none worth counting).
  long jobTriangles(const FrameDesc& frame, const Job& job, const View& v) const;
  int drawMesh(const DrawItem& item, ShaderKind kind, const View& v, const FrameDesc& frame,
               const std::vector<Range>* parts = nullptr);
  // The ranges of the bound mesh's indices, in one call.
  void drawRanges(const std::vector<Range>& parts);
  int drawDynamic(const std::vector<DynVertex>& verts, const std::vector<std::uint32_t>& idx,
                  const Material& m, ShaderKind kind, const glm::mat4& model, const View& v,
                  const FrameDesc& frame);
  int drawParticles(const ParticleDraw& p, ShaderKind kind, const View& v, const FrameDesc& frame);
  int drawLine(const LineDraw& l, ShaderKind kind, const View& v, const FrameDesc& frame);
  ShaderVariant skyVariant(const FrameDesc& frame, const Material& sky) const;
  int drawSky(const FrameDesc& frame, const View& v);

  RendererCaps caps_;
  GlProgram depth_;
  bool depthReady_ = false;
  std::unordered_map<std::uint64_t, std::unique_ptr<GlProgram>> programs_;
  std::unordered_map<const Material*, SkyCube> skyCubes_;
  GLuint blitFbo_[2] = {0, 0};
  unsigned viewStamp_ = 0;
  TexturePtr white_;
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  GLuint dynVao_ = 0, dynVbo_ = 0, dynIbo_ = 0;
  // The quads of the particles and ribbons being drawn, kept with their room from draw to draw.
  std::vector<DynVertex> dynVerts_;
  std::vector<std::uint32_t> dynIdx_;
  GLuint skyVao_ = 0;
  // Made on the first frame that draws a shadow: LOW quality never needs its memory.
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 2048;
  float shadowDistance_ = 60.0f;
  // A copy of the camera's picture as drawn so far, for refracting materials.
  GLuint grabTex_ = 0;
  GLuint nearestLevel_[2] = {0, 0};  // samplers of one mip level: clamped, repeating
  std::uint32_t samplerUnits_ = 0;   // texture units with one bound
  glm::ivec2 grabSize_{0};
  GlProgram* current_ = nullptr;
  // Per batch of the frame, the index ranges of its items the current camera sees (each by its
  // mesh or the stand-in it is far enough for), and how near the nearest of them is.
  std::vector<std::vector<Range>> batchParts_;
  std::vector<float> batchNearest_;
  // Per batch, the index ranges of its members drawn into the shadow map.
  std::vector<std::vector<Range>> casterParts_;
  std::vector<GLsizei> partCounts_;
  std::vector<const void*> partOffsets_;
};

}  // namespace eng
