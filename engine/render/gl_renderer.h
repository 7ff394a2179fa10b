#pragma once
// The GL 3.3 core backend. Internal to engine/render: create it with createGlRenderer().

#include <epoxy/gl.h>

#include <unordered_map>

#include "engine/render/gl_program.h"
#include "engine/render/renderer.h"

namespace eng {

class GlRenderer : public Renderer {
 public:
  GlRenderer() = default;
  ~GlRenderer() override;
  bool init(std::string* error);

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
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    int revision = -1;
  };
  struct DynVertex {
    glm::vec3 pos;
    glm::vec2 uv;
    glm::vec4 color;
  };
  struct View {
    glm::mat4 view, proj, viewProj;
    glm::vec3 position, right, up;
    glm::ivec4 viewport;
    bool shadows = false;
    glm::mat4 shadowMatrix{1.0f};
    int shadowLight = -1;
  };
  struct Job {
    int kind;  // 0 mesh item, 1 particles, 2 line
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
  void clear(const CameraDesc& camera, const glm::ivec4& vp);
  int mainDirectionalLight(const FrameDesc& frame) const;
  void renderShadowMap(const FrameDesc& frame, const CameraDesc& camera, View& v);
  std::vector<Job> collectJobs(const FrameDesc& frame, const CameraDesc& camera,
                               const std::vector<char>& visible, const View& v) const;
  void setLightUniforms(const FrameDesc& frame, const View& v);
  void setFogUniforms(GlProgram& p, const FogDesc& fog, bool toBlack);
  void applyBlend(ShaderKind kind);
  void bindTexture(GlProgram& p, const char* sampler, const char* flip, int unit, const Texture* t);
  void setMaterial(GlProgram& p, const Material& m, ShaderKind kind, const View& v,
                   const FrameDesc& frame);
  void setRefractMaterial(const Material& m, const View& v);
  void grabFrame(const View& v);
  GlProgram& programFor(ShaderKind kind);
  int drawJob(const FrameDesc& frame, const Job& job, const View& v);
  int drawMesh(const DrawItem& item, ShaderKind kind, const View& v, const FrameDesc& frame);
  int drawDynamic(const std::vector<DynVertex>& verts, const std::vector<std::uint32_t>& idx,
                  const Material& m, ShaderKind kind, const glm::mat4& model, const View& v,
                  const FrameDesc& frame);
  int drawParticles(const ParticleDraw& p, ShaderKind kind, const View& v, const FrameDesc& frame);
  int drawLine(const LineDraw& l, ShaderKind kind, const View& v, const FrameDesc& frame);
  int drawSky(const FrameDesc& frame, const View& v);

  RendererCaps caps_;
  GlProgram lit_, unlit_, sky_, depth_, refract_;
  TexturePtr white_;
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  GLuint dynVao_ = 0, dynVbo_ = 0, dynIbo_ = 0;
  GLuint skyVao_ = 0;
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 2048;
  float shadowDistance_ = 60.0f;
  // A copy of the camera's picture as drawn so far, for refracting materials.
  GLuint grabTex_ = 0;
  glm::ivec2 grabSize_{0};
  GlProgram* current_ = nullptr;
};

}  // namespace eng
