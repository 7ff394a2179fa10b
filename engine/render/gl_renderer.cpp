#include "engine/render/gl_renderer.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/render/gl_shaders.h"

namespace eng {

namespace {

constexpr int kUnitMain = 0, kUnitShadow = 1, kUnitReflection = 2, kUnitSky = 3;
constexpr int kUnitGrab = 9, kUnitBump = 10;  // the sky takes units 3 to 8
constexpr int kUnitLookup = 12;

// Normal maps a refracting material bends the picture with: its pair if it has either of them,
// else the single bump map.
std::vector<const char*> bumpMaps(const Material& m) {
  std::vector<const char*> maps;
  for (const char* name : {"_NormalMap", "_NormalMap2"}) {
    if (m.hasTexture(name)) maps.push_back(name);
  }
  if (maps.empty() && m.hasTexture("_BumpMap")) maps.push_back("_BumpMap");
  return maps;
}

// In the order of GL's cube map faces: +X, -X, +Y, -Y, +Z, -Z.
const char* kSkyFaces[6] = {"_RightTex", "_LeftTex", "_UpTex", "_DownTex", "_FrontTex", "_BackTex"};

// Names of the refraction program's normal-map uniforms, by map.
const char* kBumpSampler[2] = {"u_bump0", "u_bump1"};
const char* kBumpST[2] = {"u_bump0ST", "u_bump1ST"};
const char* kBumpFlip[2] = {"u_bump0Flip", "u_bump1Flip"};

bool isLit(ShaderKind k) {
  return k == ShaderKind::Lit || k == ShaderKind::Transparent;
}

bool isBlended(ShaderKind k) {
  return k == ShaderKind::Transparent || k == ShaderKind::UnlitTransparent ||
         k == ShaderKind::Additive || k == ShaderKind::Refract;
}

void uniform(GLint l, const glm::mat4& m) {
  glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(m));
}
void uniform(GLint l, const glm::vec4& v) {
  glUniform4fv(l, 1, glm::value_ptr(v));
}
void uniform(GLint l, const glm::vec3& v) {
  glUniform3fv(l, 1, glm::value_ptr(v));
}

GLenum colorFormat(RenderTextureFormat f, GLenum* format, GLenum* type) {
  if (f == RenderTextureFormat::RGB565) {
    *format = GL_RGB;
    *type = GL_UNSIGNED_SHORT_5_6_5;
    return GL_RGB565;
  }
  *format = GL_RGBA;
  *type = GL_UNSIGNED_BYTE;
  return GL_RGBA8;
}

// From the eye to the nearest point of a mesh's box placed by the model matrix.
float nearestDistance(const DrawItem& it, const glm::vec3& eye) {
  const Bounds b = it.mesh->bounds();
  const glm::vec3 centre = glm::vec3(it.model * glm::vec4(b.center(), 1.0f));
  const glm::mat3 m(it.model);
  const glm::mat3 spread(glm::abs(m[0]), glm::abs(m[1]), glm::abs(m[2]));
  const glm::vec3 half = spread * (b.size() * 0.5f);
  return glm::length(glm::max(glm::abs(eye - centre) - half, 0.0f));
}

// Which of the item's stand-ins a camera whose nearest distance to it is d draws: the farthest
// one it is beyond (its distance times the view's scale), or -1 for the mesh.
int standInFor(const DrawItem& it, float d, float scale) {
  if (!it.far[0].mesh) return -1;
  for (int i = DrawItem::kStandIns - 1; i >= 0; --i) {
    if (it.far[i].mesh && d > it.far[i].distance * scale) return i;
  }
  return -1;
}

// How much farther than DrawItem's stand-in distances this view may draw the mesh: its focal
// length in pixels over the one they were chosen for. Size on the screen does not fall with
// distance in an orthographic view, so it keeps the distances as they are.
float standInScale(const glm::mat4& proj, int viewportHeight) {
  if (proj[3][3] != 0.0f) return 1.0f;
  return 0.5f * static_cast<float>(viewportHeight) * proj[1][1] / DrawItem::kStandInFocalPixels;
}

// Sorts ranges of indices and joins those that touch or overlap.
void joinRanges(std::vector<GlRenderer::Range>& parts) {
  std::sort(parts.begin(), parts.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<GlRenderer::Range> joined;
  for (const auto& r : parts) {
    if (!joined.empty() && joined.back().first + joined.back().count >= r.first) {
      const std::uint32_t end =
          std::max(joined.back().first + joined.back().count, r.first + r.count);
      joined.back().count = end - joined.back().first;
    } else {
      joined.push_back(r);
    }
  }
  parts = std::move(joined);
}

// Whether a ball lies wholly outside one of the view's planes (inward, of unit normal).
bool outsideView(const glm::vec4 (&planes)[6], const glm::vec3& centre, float radius) {
  for (const glm::vec4& p : planes) {
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return true;
  }
  return false;
}

bool isBlack(const glm::vec4& c) {
  return c.r == 0.0f && c.g == 0.0f && c.b == 0.0f;
}

// The mesh's owner asked for this (MeshData::dropVerticesOnUpload): only the draw items see the
// mesh as const. Its bounds are worked out first and stay, as it does not change again.
void dropVertices(const MeshData& mesh) {
  mesh.bounds();
  MeshData& m = const_cast<MeshData&>(mesh);
  std::vector<glm::vec3>().swap(m.positions);
  std::vector<glm::vec3>().swap(m.normals);
  std::vector<glm::vec2>().swap(m.uvs);
  std::vector<glm::vec4>().swap(m.colors);
}

// Whether a depth texture can be drawn into, tried on a tiny one so the check costs nothing.
bool depthRenders() {
  GLuint tex = 0, fbo = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 4, 4, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  glDeleteTextures(1, &tex);
  return ok;
}

// Whether a framebuffer with this colour format can be drawn into.
bool formatRenders(RenderTextureFormat f) {
  GLenum format, type;
  const GLenum internal = colorFormat(f, &format, &type);
  GLuint tex = 0, fbo = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, internal, 4, 4, 0, format, type, nullptr);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  glDeleteTextures(1, &tex);
  return ok;
}

}  // namespace

std::unique_ptr<Renderer> createGlRenderer(std::string* error) {
  auto r = std::make_unique<GlRenderer>();
  if (!r->init(error)) return nullptr;
  return r;
}

GlRenderer::~GlRenderer() {
  for (auto& [serial, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(4, m.vbos);
    glDeleteBuffers(1, &m.ibo);
  }
  glDeleteVertexArrays(1, &dynVao_);
  glDeleteBuffers(1, &dynVbo_);
  glDeleteBuffers(1, &dynIbo_);
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTex_);
  glDeleteTextures(1, &grabTex_);
  if (nearestLevel_[0] || nearestLevel_[1]) glDeleteSamplers(2, nearestLevel_);
  glDeleteFramebuffers(2, blitFbo_);
  for (auto& [material, cube] : skyCubes_)
    glDeleteTextures(1, &cube.texture);
}

bool GlRenderer::init(std::string* error) {
  if (epoxy_gl_version() < 33) {
    if (error) *error = "the GL context is older than 3.3 core";
    return false;
  }
  // The programs are compiled when a draw first needs them (the depth program with the shadow map).
  white_ = makeSolidTexture(1, 1, 0xffffffffu, "white");
  white_->mipmaps = false;

  glGenVertexArrays(1, &skyVao_);
  glGenVertexArrays(1, &dynVao_);
  glGenBuffers(1, &dynVbo_);
  glGenBuffers(1, &dynIbo_);
  glBindVertexArray(dynVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynIbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DynVertex),
                        (void*)offsetof(DynVertex, pos));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(DynVertex),
                        (void*)offsetof(DynVertex, uv));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(DynVertex),
                        (void*)offsetof(DynVertex, color));
  glVertexAttrib3f(1, 0, 1, 0);
  glBindVertexArray(0);

  glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
  if (!depthRenders()) {
    if (error) *error = "the GL context cannot render a shadow map";
    return false;
  }
  probeCaps();
  return true;
}

// The map and its depth program are made for the first frame that draws a shadow, so a game that
// stays on Low holds neither. False when the driver cannot compile the program (said once).
bool GlRenderer::ensureShadowMap() {
  if (shadowTex_) return depthReady_;
  std::string error;
  depthReady_ = depth_.build("depth", glsl::kDepthVertex, glsl::kDepthFragment, &error);
  if (!depthReady_) std::fprintf(stderr, "quillmere: %s\n", error.c_str());
  glGenTextures(1, &shadowTex_);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return depthReady_;
}

void GlRenderer::probeCaps() {
  caps_.formatARGB32 = formatRenders(RenderTextureFormat::ARGB32);
  caps_.formatRGB565 = formatRenders(RenderTextureFormat::RGB565);
  caps_.renderTextures = caps_.formatARGB32;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &caps_.maxTextureSize);
}

void GlRenderer::freeDestroyed() {
  for (std::uint64_t serial : takeDestroyedMeshes()) {
    auto it = meshes_.find(serial);
    if (it == meshes_.end()) continue;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(4, it->second.vbos);
    glDeleteBuffers(1, &it->second.ibo);
    meshes_.erase(it);
  }
  const std::vector<unsigned> textures = takeDestroyedTextures();
  if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
  const DestroyedTargets targets = takeDestroyedTargets();
  if (!targets.framebuffers.empty()) {
    glDeleteFramebuffers(static_cast<GLsizei>(targets.framebuffers.size()),
                         targets.framebuffers.data());
  }
  if (!targets.renderbuffers.empty()) {
    glDeleteRenderbuffers(static_cast<GLsizei>(targets.renderbuffers.size()),
                          targets.renderbuffers.data());
  }
}

void GlRenderer::beginFrame(const FrameDesc&) {
  freeDestroyed();
}

GlRenderer::GpuMesh& GlRenderer::meshFor(const MeshData& mesh) {
  GpuMesh& g = meshes_[mesh.serial()];
  if (g.revision == mesh.revision()) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(4, g.vbos);
    glGenBuffers(1, &g.ibo);
  }
  // A buffer for each attribute: arrays back to back in one buffer would be bound as one, at
  // offsets that depend on the vertex count, and llvmpipe compiles a vertex program for every
  // such layout; apart, every mesh with the same attributes shares one.
  const size_t n = mesh.positions.size();
  glBindVertexArray(g.vao);
  auto put = [&](GLuint loc, int comps, const void* data, size_t size, glm::vec4 fallback) {
    glBindBuffer(GL_ARRAY_BUFFER, g.vbos[loc]);
    if (size != n || n == 0) {
      glBufferData(GL_ARRAY_BUFFER, 0, nullptr, GL_STATIC_DRAW);
      glDisableVertexAttribArray(loc);
      glVertexAttrib4fv(loc, glm::value_ptr(fallback));
      return;
    }
    glBufferData(GL_ARRAY_BUFFER, n * comps * sizeof(float), data, GL_STATIC_DRAW);
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, comps, GL_FLOAT, GL_FALSE, 0, nullptr);
  };
  put(0, 3, mesh.positions.data(), n, glm::vec4(0.0f));
  put(1, 3, mesh.normals.data(), mesh.normals.size(), glm::vec4(0, 1, 0, 0));
  put(2, 2, mesh.uvs.data(), mesh.uvs.size(), glm::vec4(0.0f));
  put(3, 4, mesh.colors.data(), mesh.colors.size(), glm::vec4(1.0f));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(std::uint32_t),
               mesh.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  g.count = static_cast<GLsizei>(mesh.indices.size());
  g.revision = mesh.revision();
  g.colors = n > 0 && mesh.colors.size() == n;
  if (mesh.dropVerticesOnUpload) dropVertices(mesh);
  return g;
}

bool GlRenderer::ensureTarget(const RenderTexture& rt) {
  if (rt.glFramebuffer) return true;
  if (!rt.color || rt.width <= 0 || rt.height <= 0) return false;
  RenderTextureFormat f = rt.format;
  if (f == RenderTextureFormat::Default || !supportsFormat(f)) f = RenderTextureFormat::ARGB32;
  GLenum format, type;
  const GLenum internal = colorFormat(f, &format, &type);
  Texture& color = *rt.color;
  if (!color.glId) glGenTextures(1, &color.glId);
  glBindTexture(GL_TEXTURE_2D, color.glId);
  glTexImage2D(GL_TEXTURE_2D, 0, internal, rt.width, rt.height, 0, format, type, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &rt.glFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, rt.glFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.glId, 0);
  if (rt.depthBits > 0) {
    glGenRenderbuffers(1, &rt.glDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, rt.glDepth);
    glRenderbufferStorage(GL_RENDERBUFFER,
                          rt.depthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, rt.width,
                          rt.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rt.glDepth);
  }
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool GlRenderer::bindTarget(const CameraDesc& c, const glm::ivec4& vp) {
  if (c.target) {
    if (!ensureTarget(*c.target)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, c.target->glFramebuffer);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glViewport(vp.x, vp.y, vp.z, vp.w);
  return true;
}

void GlRenderer::clear(const CameraDesc& c, const glm::ivec4& vp, bool skyCovers) {
  if (c.clearFlags == ClearFlags::Nothing) return;
  // Clears only the camera's own rectangle, so split-screen cameras keep each other's pixels.
  glEnable(GL_SCISSOR_TEST);
  glScissor(vp.x, vp.y, vp.z, vp.w);
  glDepthMask(GL_TRUE);
  GLbitfield bits = GL_DEPTH_BUFFER_BIT;
  // The sky is drawn on every pixel the opaque items leave at the cleared depth, so clearing
  // the colour as well would only write the whole viewport once more.
  if (c.clearFlags != ClearFlags::DepthOnly && !skyCovers) {
    glClearColor(c.clearColor.r, c.clearColor.g, c.clearColor.b, c.clearColor.a);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  glClear(bits);
  glDisable(GL_SCISSOR_TEST);
}

int GlRenderer::mainDirectionalLight(const FrameDesc& frame) const {
  int best = -1;
  float bestPower = 0.0f;
  for (int i = 0; i < static_cast<int>(frame.lights.size()); ++i) {
    const LightDesc& l = frame.lights[i];
    const float power = l.intensity * (l.color.r + l.color.g + l.color.b);
    if (l.type == LightType::Directional && power > bestPower) {
      best = i;
      bestPower = power;
    }
  }
  return best;
}

void GlRenderer::renderShadowMap(const FrameDesc& frame, const CameraDesc& camera, View& v) {
  v.shadowLight = -1;
  v.shadows = false;
  const int li = mainDirectionalLight(frame);
  if (quality() != Quality::High || li < 0 || li >= glsl::kMaxLights ||
      !frame.lights[li].castShadows) {
    return;
  }
  CameraDesc slice = camera;
  slice.farClip = std::min(camera.farClip, shadowDistance_);
  const glm::mat4 sliceViewProj = projectionFor(slice, v.viewport.z, v.viewport.w) * v.view;
  const float behind = 100.0f;  // casters between the light and the view still cast
  const ShadowBox map =
      fitShadowBox(sliceViewProj, frame.lights[li].direction, shadowSize_, behind);
  const glm::mat4 lightVP = map.viewProj();

  const ShadowReach reach(map, v.viewProj);
  if (!ensureShadowMap()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  // Texels no pixel of this camera reads are neither cleared nor drawn: most of a map's cost is
  // filling it, and the view often covers a part of it only.
  const glm::ivec4 read = reach.readTexels(shadowSize_);
  glEnable(GL_SCISSOR_TEST);
  glScissor(read.x, read.y, read.z, read.w);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(depth_.id());
  current_ = &depth_;
  uniform(depth_.loc("u_viewProj"), lightVP);
  if (read.z > 0 && read.w > 0) drawCasters(frame, camera, reach, v);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
  const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                         glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  v.shadowMatrix = bias * lightVP;
  v.shadowLight = li;
  v.shadows = true;
}

// Into the bound map, the casters that can darken what the camera sees: items alone whole, and of
// each batch the parts of its members that can, in one call. A caster is drawn by the mesh or
// stand-in that the camera draws it with: a coarser stand-in under the shadow of the finer mesh
// round it would darken the middles of its own faces.
void GlRenderer::drawCasters(const FrameDesc& frame, const CameraDesc& camera,
                             const ShadowReach& reach, const View& v) {
  auto casts = [&](const DrawItem& it) {
    return it.mesh && it.material && it.castShadows && !it.material->isTransparent() &&
           onLayer(camera.cullingMask, it.layer);
  };
  const int nb = static_cast<int>(frame.batches.size());
  casterParts_.resize(nb);
  for (auto& parts : casterParts_)
    parts.clear();
  for (const DrawItem& it : frame.items) {
    const bool batched = it.batch >= 0 && it.batch < nb && frame.batches[it.batch].mesh;
    if (!casts(batched ? frame.batches[it.batch] : it) || !it.mesh ||
        !reach.reaches(it.model, it.mesh->bounds())) {
      continue;
    }
    const int far = standInSeen(it, v);
    if (batched) {
      if (far >= 0 && it.far[far].batchCount) {
        casterParts_[it.batch].push_back({it.far[far].batchFirst, it.far[far].batchCount});
        continue;
      }
      const auto whole = static_cast<std::uint32_t>(frame.batches[it.batch].mesh->indices.size());
      casterParts_[it.batch].push_back(it.batchCount ? Range{it.batchFirst, it.batchCount}
                                                     : Range{0, whole});
      continue;
    }
    const GpuMesh& g = meshFor(far >= 0 ? *it.far[far].mesh : *it.mesh);
    uniform(depth_.loc("u_model"), it.model);
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
  }
  for (int b = 0; b < nb; ++b) {
    if (casterParts_[b].empty()) continue;
    joinRanges(casterParts_[b]);
    uniform(depth_.loc("u_model"), frame.batches[b].model);
    glBindVertexArray(meshFor(*frame.batches[b].mesh).vao);
    drawRanges(casterParts_[b]);
  }
}

// The parts of each batch that this camera sees, in index order, and the distance to the nearest.
void GlRenderer::gatherBatchParts(const FrameDesc& frame, const std::vector<char>& visible,
                                  const View& v) {
  const int nb = static_cast<int>(frame.batches.size());
  batchParts_.resize(nb);
  for (auto& parts : batchParts_)
    parts.clear();
  batchNearest_.assign(nb, std::numeric_limits<float>::max());
  for (int i = 0; i < static_cast<int>(frame.items.size()); ++i) {
    const DrawItem& it = frame.items[i];
    if (!visible[i] || it.batch < 0 || it.batch >= nb || !frame.batches[it.batch].mesh) continue;
    const DrawItem& batch = frame.batches[it.batch];
    const float d = nearestDistance(it, v.position);
    batchNearest_[it.batch] = std::min(batchNearest_[it.batch], d);
    const int far = standInFor(it, d, v.standInScale);
    if (far >= 0 && it.far[far].batchCount) {
      batchParts_[it.batch].push_back({it.far[far].batchFirst, it.far[far].batchCount});
      continue;
    }
    const auto whole = static_cast<std::uint32_t>(batch.mesh->indices.size());
    batchParts_[it.batch].push_back(it.batchCount ? Range{it.batchFirst, it.batchCount}
                                                  : Range{0, whole});
  }
  for (auto& parts : batchParts_)
    joinRanges(parts);
}

std::vector<GlRenderer::Job> GlRenderer::collectJobs(const FrameDesc& frame,
                                                     const CameraDesc& camera,
                                                     const std::vector<char>& visible,
                                                     const View& v) {
  std::vector<Job> jobs;
  auto add = [&](int kind, int index, const Material* m, glm::vec3 centre) {
    const ShaderKind k = camera.replacementShader.value_or(m->shader());
    jobs.push_back({kind, index, m->renderQueue(), glm::length(centre - v.position), m, k});
  };
  // Opaque meshes go nearest first, by the nearest point of their box: what they hide then fails
  // the depth test before it is shaded.
  auto addMesh = [&](int kind, int index, const DrawItem& it, float nearest) {
    add(kind, index, it.material,
        glm::vec3(it.model * glm::vec4(it.mesh->bounds().center(), 1.0f)));
    if (jobs.back().queue < queue::kTransparent - 500) jobs.back().distance = nearest;
  };
  const int ni = static_cast<int>(frame.items.size()),
            np = static_cast<int>(frame.particles.size());
  // A batch draws once, the parts of it that are seen.
  gatherBatchParts(frame, visible, v);
  const int nb = static_cast<int>(frame.batches.size());
  for (int i = 0; i < ni; ++i) {
    if (!visible[i]) continue;
    const DrawItem& it = frame.items[i];
    if (it.batch < 0 || it.batch >= nb || !frame.batches[it.batch].mesh)
      addMesh(0, i, it, nearestDistance(it, v.position));
  }
  // A batch spreads over the scene: it goes where its nearest part seen does.
  for (int i = 0; i < nb; ++i) {
    const DrawItem& b = frame.batches[i];
    if (!batchParts_[i].empty() && b.material) addMesh(3, i, b, batchNearest_[i]);
  }
  for (int i = 0; i < np; ++i) {
    if (!visible[ni + i]) continue;
    const ParticleDraw& p = frame.particles[i];
    add(1, i, p.material, glm::vec3(p.model[3]));
  }
  for (int i = 0; i < static_cast<int>(frame.lines.size()); ++i) {
    if (!visible[ni + np + i]) continue;
    const LineDraw& l = frame.lines[i];
    add(2, i, l.material, l.line->bounds().center());
  }
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue >= queue::kTransparent - 500) return a.distance > b.distance;  // back to front
    return a.distance < b.distance;
  });
  return jobs;
}

GlProgram* GlRenderer::program(const ShaderVariant& variant) {
  std::unique_ptr<GlProgram>& slot = programs_[variant.key()];
  if (slot) return slot->id() ? slot.get() : nullptr;
  slot = std::make_unique<GlProgram>();
  const std::string defs = variant.defines(), light = glsl::kLightCommon, fog = glsl::kFogCommon;
  std::string error;
  bool ok = false;
  switch (variant.program) {
    case ShaderProgram::Lit:
      ok = slot->build("lit", defs + light + glsl::kLitVertex,
                       defs + light + fog + glsl::kLitFragment, &error);
      break;
    case ShaderProgram::Unlit:
      ok = slot->build("unlit", defs + glsl::kUnlitVertex, defs + fog + glsl::kUnlitFragment,
                       &error);
      break;
    case ShaderProgram::Sky:
      ok = slot->build("skybox", defs + glsl::kSkyVertex, defs + glsl::kSkyFragment, &error);
      break;
    case ShaderProgram::Refract:
      ok = slot->build("refract", defs + glsl::kRefractVertex, defs + glsl::kRefractFragment,
                       &error);
      break;
  }
  // The sources are ours and every variant is compiled by the tests, so this is a broken driver:
  // say so once and leave the draws of this variant out.
  if (!ok) std::fprintf(stderr, "quillmere: %s\n", error.c_str());
  return ok ? slot.get() : nullptr;
}

GlProgram* GlRenderer::use(const ShaderVariant& variant, const FrameDesc& frame, const View& v) {
  GlProgram* p = program(variant);
  if (!p) return nullptr;
  if (current_ != p) {
    glUseProgram(p->id());
    current_ = p;
  }
  if (p->viewStamp != v.stamp) {
    setViewUniforms(*p, variant, frame, v);
    p->viewStamp = v.stamp;
  }
  return p;
}

void GlRenderer::setViewUniforms(GlProgram& p, const ShaderVariant& variant, const FrameDesc& frame,
                                 const View& v) {
  if (variant.program == ShaderProgram::Sky) return;
  uniform(p.loc("u_viewProj"), v.viewProj);
  if (variant.program == ShaderProgram::Refract) return;
  uniform(p.loc("u_cameraPos"), v.position);
  if (variant.program == ShaderProgram::Lit) {
    setLightUniforms(p, frame, v);
    setFogUniforms(p, frame.fog, false);
  }
}

void GlRenderer::setLightUniforms(GlProgram& p, const FrameDesc& frame, const View& v) {
  const int n = static_cast<int>(v.lights.indices.size());
  glm::vec4 pos[glsl::kMaxLights];
  glm::vec3 col[glsl::kMaxLights];
  float range[glsl::kMaxLights];
  for (int i = 0; i < n; ++i) {
    const LightDesc& l = frame.lights[v.lights.indices[i]];
    pos[i] = l.type == LightType::Directional ? glm::vec4(-glm::normalize(l.direction), 0.0f)
                                              : glm::vec4(l.position, 1.0f);
    col[i] = l.color * l.intensity;
    range[i] = std::max(l.range, 1e-3f);
  }
  if (n > 0) {
    glUniform4fv(p.loc("u_lightPos"), n, glm::value_ptr(pos[0]));
    glUniform3fv(p.loc("u_lightColor"), n, glm::value_ptr(col[0]));
    glUniform1fv(p.loc("u_lightRange"), n, range);
  }
  uniform(p.loc("u_ambient"), frame.ambient);
  if (!v.shadows) return;
  uniform(p.loc("u_shadowMatrix"), v.shadowMatrix);
  glUniform2f(p.loc("u_shadowTexel"), 1.0f / shadowSize_, 1.0f / shadowSize_);
  glUniform1i(p.loc("u_shadowMap"), kUnitShadow);
  glActiveTexture(GL_TEXTURE0 + kUnitShadow);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
}

void GlRenderer::setFogUniforms(GlProgram& p, const FogDesc& fog, bool toBlack) {
  if (fog.mode == FogMode::Off) return;
  uniform(p.loc("u_fogColor"), toBlack ? glm::vec3(0.0f) : fog.color);
  if (fog.mode == FogMode::Linear) {
    const float span = std::max(fog.end - fog.start, 1e-4f);
    glUniform2f(p.loc("u_fog"), -1.0f / span, fog.end / span);
  } else {
    glUniform2f(p.loc("u_fog"), -fog.density * fog.density, 0.0f);
  }
}

ShaderVariant GlRenderer::variantFor(const Material& m, ShaderKind kind, bool receiveShadows,
                                     const FrameDesc& frame, const View& v) const {
  ShaderVariant s;
  s.textured = m.mainTexture() != nullptr;
  if (kind == ShaderKind::Refract) {
    s.program = ShaderProgram::Refract;
    s.bumps = static_cast<int>(bumpMaps(m).size());
    return s;
  }
  s.fog = frame.fog.mode;
  if (!isLit(kind)) return s;
  s.program = ShaderProgram::Lit;
  s.pixelDirectional = v.lights.pixelDirectional;
  s.pixelPoint = v.lights.pixelPoint;
  s.vertexDirectional = v.lights.vertexDirectional;
  s.vertexPoint = v.lights.vertexPoint;
  s.shadow = v.shadows && receiveShadows;
  s.reflection = m.hasTexture("_ReflectionTex");
  if (m.hasTexture("_LookupTex")) s.lookup = 1 + static_cast<int>(m.lookupMode());
  // A lookup lights every light per pixel; its "terms" mode brings its own highlight.
  const int perPixel =
      s.lookup ? static_cast<int>(v.lights.indices.size()) : s.pixelDirectional + s.pixelPoint;
  const bool ownHighlight = s.lookup && m.lookupMode() == LookupMode::Terms;
  s.specular = perPixel > 0 && !ownHighlight && !isBlack(m.colorOr("_SpecColor", glm::vec4(0.0f)));
  return s;
}

void GlRenderer::applyBlend(ShaderKind kind) {
  if (!isBlended(kind)) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return;
  }
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  if (kind == ShaderKind::Additive) {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

void GlRenderer::bindTexture(GlProgram& p, const char* sampler, const char* flip, int unit,
                             const Texture* t) {
  // A first upload binds the texture to the active unit: make that unit this one, not the
  // unit of whatever was bound last.
  glActiveTexture(GL_TEXTURE0 + unit);
  GLuint id = t ? glTextureFor(*t) : 0;
  if (!id) {
    id = glTextureFor(*white_);
    t = white_.get();
  }
  glBindTexture(GL_TEXTURE_2D, id);
  bindLevelSampler(unit, *t);
  glUniform1i(p.loc(sampler), unit);
  // CPU textures keep their top row first; render textures are GL's way up.
  if (flip) glUniform1f(p.loc(flip), t->gpuOnly ? 0.0f : 1.0f);
}

// At Low quality a mipmapped picture is read from the one mip level nearest the pixel's size
// rather than from a blend of the two round it: half the texel reads on every pixel it covers
// (the snowy and sandy grounds cover most of the screen), for seams between levels that the soft,
// tiled ground pictures hardly show. A sampler object overrides the texture's own filters on its
// unit until it is unbound.
void GlRenderer::bindLevelSampler(int unit, const Texture& t) {
  GLuint sampler = 0;
  if (quality() == Quality::Low && t.glHasMipmaps && t.bilinear) {
    GLuint& slot = nearestLevel_[t.repeat ? 1 : 0];
    if (!slot) {
      const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
      glGenSamplers(1, &slot);
      // Looks the delete call up while a context is current: the renderer may outlive its context,
      // and libepoxy cannot find a function without one.
      glDeleteSamplers(0, nullptr);
      glSamplerParameteri(slot, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
      glSamplerParameteri(slot, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glSamplerParameteri(slot, GL_TEXTURE_WRAP_S, wrap);
      glSamplerParameteri(slot, GL_TEXTURE_WRAP_T, wrap);
    }
    sampler = slot;
  }
  if (sampler) samplerUnits_ |= 1u << unit;
  if (sampler || (samplerUnits_ >> unit) & 1u) glBindSampler(unit, sampler);
  if (!sampler) samplerUnits_ &= ~(1u << unit);
}

void GlRenderer::setMaterial(GlProgram& p, const ShaderVariant& variant, const Material& m,
                             ShaderKind kind, const View& v, const FrameDesc& frame) {
  uniform(p.loc("u_color"), m.color());
  if (variant.textured) {
    const glm::vec2 s = m.mainTextureScale(), o = m.mainTextureOffset();
    glUniform4f(p.loc("u_mainST"), s.x, s.y, o.x, o.y);
    bindTexture(p, "u_mainTex", "u_mainFlip", kUnitMain, m.mainTexture().get());
  }
  if (variant.program == ShaderProgram::Refract) {
    setRefractMaterial(p, m, v);
    return;
  }
  if (variant.program == ShaderProgram::Unlit) {
    setFogUniforms(p, frame.fog, kind == ShaderKind::Additive);
    return;
  }
  // "_Illumi" is a self-illumination colour that blinks on signs and lamps; it adds to emission.
  uniform(p.loc("u_emission"), glm::vec3(m.colorOr("_EmissionColor", glm::vec4(0.0f))) +
                                   glm::vec3(m.colorOr("_Illumi", glm::vec4(0.0f))));
  if (variant.specular) {
    uniform(p.loc("u_specColor"), glm::vec3(m.colorOr("_SpecColor", glm::vec4(0.0f))));
    glUniform1f(p.loc("u_shininess"), m.floatOr("_Shininess", 0.078f));
  }
  if (variant.lookup) setLookupMaterial(p, variant, m);
  if (variant.reflection) {
    bindTexture(p, "u_reflTex", nullptr, kUnitReflection, m.texture("_ReflectionTex").get());
    glUniform1f(p.loc("u_reflStrength"), m.floatOr("_ReflectionStrength", 0.5f));
    glUniform4f(p.loc("u_viewportPx"), v.viewport.x, v.viewport.y, v.viewport.z, v.viewport.w);
  }
}

void GlRenderer::setLookupMaterial(GlProgram& p, const ShaderVariant& variant, const Material& m) {
  bindTexture(p, "u_lookupTex", "u_lookupFlip", kUnitLookup, m.texture("_LookupTex").get());
  // The lookup's own highlight is tinted by "_SpecColor", white when the material names none.
  if (variant.lookup == 1 + static_cast<int>(LookupMode::Terms)) {
    uniform(p.loc("u_specColor"), glm::vec3(m.colorOr("_SpecColor", glm::vec4(1.0f))));
  }
}

void GlRenderer::setRefractMaterial(GlProgram& p, const Material& m, const View& v) {
  glActiveTexture(GL_TEXTURE0 + kUnitGrab);
  glBindTexture(GL_TEXTURE_2D, grabTex_);
  glUniform1i(p.loc("u_grabTex"), kUnitGrab);
  glUniform4f(p.loc("u_viewportPx"), v.viewport.x, v.viewport.y, v.viewport.z, v.viewport.w);
  const std::vector<const char*> maps = bumpMaps(m);
  for (int i = 0; i < static_cast<int>(maps.size()); ++i) {
    const glm::vec2 s = m.textureScale(maps[i]), o = m.textureOffset(maps[i]);
    glUniform4f(p.loc(kBumpST[i]), s.x, s.y, o.x, o.y);
    bindTexture(p, kBumpSampler[i], kBumpFlip[i], kUnitBump + i, m.texture(maps[i]).get());
  }
  // The strength counts in grabbed pixels, so a distortion looks alike at any resolution.
  const float amount = m.floatOr("_BumpAmt", 10.0f);
  glUniform2f(p.loc("u_bumpScale"), amount / v.viewport.z, amount / v.viewport.w);
}

void GlRenderer::grabFrame(const View& v) {
  const glm::ivec2 size(v.viewport.z, v.viewport.w);
  if (!grabTex_) glGenTextures(1, &grabTex_);
  glActiveTexture(GL_TEXTURE0 + kUnitGrab);
  glBindTexture(GL_TEXTURE_2D, grabTex_);
  if (grabSize_ != size) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    grabSize_ = size;
  }
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, v.viewport.x, v.viewport.y, size.x, size.y);
}

int GlRenderer::drawMesh(const DrawItem& it, ShaderKind kind, const View& v, const FrameDesc& frame,
                         const std::vector<Range>* parts) {
  GpuMesh& g = meshFor(*it.mesh);
  ShaderVariant variant = variantFor(*it.material, kind, it.receiveShadows, frame, v);
  // Unlit draws take the vertex colours always, white for a mesh without them: particles and
  // ribbons have colours, so unlit meshes share their program for the cost of one varying.
  variant.vertexColors = g.colors || variant.program == ShaderProgram::Unlit;
  GlProgram* p = use(variant, frame, v);
  if (!p) return 0;
  setMaterial(*p, variant, *it.material, kind, v, frame);
  uniform(p->loc("u_model"), it.model);
  if (variant.program == ShaderProgram::Lit) {
    const glm::mat3 normalMat = glm::inverseTranspose(glm::mat3(it.model));
    glUniformMatrix3fv(p->loc("u_normalMat"), 1, GL_FALSE, glm::value_ptr(normalMat));
  }
  applyBlend(kind);
  glBindVertexArray(g.vao);
  // The value a disabled array reads is no part of the vertex array, and a draw with colours may
  // have left it anything.
  if (!g.colors) glVertexAttrib4f(3, 1, 1, 1, 1);
  if (!parts) {
    glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    return 1;
  }
  drawRanges(*parts);
  return 1;
}

void GlRenderer::drawRanges(const std::vector<Range>& parts) {
  partCounts_.clear();
  partOffsets_.clear();
  for (const Range& r : parts) {
    partCounts_.push_back(static_cast<GLsizei>(r.count));
    partOffsets_.push_back(reinterpret_cast<const void*>(r.first * sizeof(std::uint32_t)));
  }
  glMultiDrawElements(GL_TRIANGLES, partCounts_.data(), GL_UNSIGNED_INT, partOffsets_.data(),
                      static_cast<GLsizei>(partCounts_.size()));
}

int GlRenderer::drawDynamic(const std::vector<DynVertex>& verts,
                            const std::vector<std::uint32_t>& idx, const Material& m,
                            ShaderKind kind, const glm::mat4& model, const View& v,
                            const FrameDesc& frame) {
  if (idx.empty()) return 0;
  // Particles and ribbons are not lit: any kind but refraction draws them unlit.
  const ShaderKind drawn = kind == ShaderKind::Refract ? kind : ShaderKind::Unlit;
  ShaderVariant variant = variantFor(m, drawn, false, frame, v);
  variant.vertexColors = true;
  GlProgram* p = use(variant, frame, v);
  if (!p) return 0;
  setMaterial(*p, variant, m, kind, v, frame);
  uniform(p->loc("u_model"), model);
  applyBlend(kind);
  // Particles and ribbons face the camera, so winding says nothing about which side is front.
  glDisable(GL_CULL_FACE);
  glBindVertexArray(dynVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
  glBufferData(GL_ARRAY_BUFFER, verts.size() * sizeof(DynVertex), verts.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * sizeof(std::uint32_t), idx.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(idx.size()), GL_UNSIGNED_INT, nullptr);
  glEnable(GL_CULL_FACE);
  return 1;
}

int GlRenderer::drawParticles(const ParticleDraw& pd, ShaderKind kind, const View& v,
                              const FrameDesc& frame) {
  const ParticleSystem& sys = *pd.system;
  const bool world = sys.settings.worldSpace;
  const glm::mat4 toWorld = world ? glm::mat4(1.0f) : pd.model;
  std::vector<DynVertex>& verts = dynVerts_;
  std::vector<std::uint32_t>& idx = dynIdx_;
  verts.clear();
  idx.clear();
  for (const Particle& p : sys.particles()) {
    const glm::vec3 c = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
    const float h = p.size * 0.5f;
    glm::vec3 ax = v.right * h, ay = v.up * h, centre = c;
    const glm::vec3 vel = glm::vec3(toWorld * glm::vec4(p.velocity, 0.0f));
    const float speed = glm::length(vel);
    if (sys.settings.velocityStretch > 0.0f && speed > 1e-4f) {
      // Stretched along the motion, the head at the particle and the tail behind it.
      const glm::vec3 axis = vel / speed;
      glm::vec3 side = glm::cross(axis, v.position - c);
      side = glm::length(side) > 1e-5f ? glm::normalize(side) : v.right;
      const float len = p.size + speed * sys.settings.velocityStretch;
      ax = side * h;
      ay = axis * (len * 0.5f);
      centre = c - axis * (len * 0.5f - h);
    }
    // A quad wholly outside the view shows nothing but would cost its two triangles' set-up.
    if (outsideView(v.planes, centre, glm::length(ax + ay))) continue;
    const auto base = static_cast<std::uint32_t>(verts.size());
    verts.push_back({centre - ax - ay, {0, 0}, p.color});
    verts.push_back({centre + ax - ay, {1, 0}, p.color});
    verts.push_back({centre + ax + ay, {1, 1}, p.color});
    verts.push_back({centre - ax + ay, {0, 1}, p.color});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
      idx.push_back(base + i);
  }
  return drawDynamic(verts, idx, *pd.material, kind, glm::mat4(1.0f), v, frame);
}

int GlRenderer::drawLine(const LineDraw& ld, ShaderKind kind, const View& v,
                         const FrameDesc& frame) {
  const LineDesc& line = *ld.line;
  const glm::mat4 toWorld = line.worldSpace ? glm::mat4(1.0f) : ld.model;
  std::vector<glm::vec3> pts;
  for (const glm::vec3& p : line.points)
    pts.push_back(glm::vec3(toWorld * glm::vec4(p, 1.0f)));
  std::vector<float> along(pts.size(), 0.0f);
  for (size_t i = 1; i < pts.size(); ++i)
    along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
  const float total = std::max(along.back(), 1e-6f);
  std::vector<DynVertex>& verts = dynVerts_;
  std::vector<std::uint32_t>& idx = dynIdx_;
  verts.clear();
  idx.clear();
  for (size_t i = 0; i < pts.size(); ++i) {
    const glm::vec3 t = pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0];
    glm::vec3 side = glm::cross(t, v.position - pts[i]);
    side = glm::length(side) > 1e-6f ? glm::normalize(side) : v.up;
    const float f = along[i] / total;
    const float w = glm::mix(line.startWidth, line.endWidth, f) * 0.5f;
    const glm::vec4 col = glm::mix(line.startColor, line.endColor, f);
    verts.push_back({pts[i] - side * w, {f, 0}, col});
    verts.push_back({pts[i] + side * w, {f, 1}, col});
    if (i == 0) continue;
    const auto b = static_cast<std::uint32_t>(2 * i - 2);
    for (std::uint32_t k : {b, b + 1, b + 3, b, b + 3, b + 2})
      idx.push_back(k);
  }
  return drawDynamic(verts, idx, *ld.material, kind, glm::mat4(1.0f), v, frame);
}

void GlRenderer::gatherFace(SkyCube& cube, int face, const Texture* t, int size) {
  const GLenum target = GL_TEXTURE_CUBE_MAP_POSITIVE_X + face;
  glBindTexture(GL_TEXTURE_CUBE_MAP, cube.texture);
  const size_t bytes = static_cast<size_t>(size) * size * 4;
  if (!t || (t->width == size && t->height == size && !t->gpuOnly && t->ensurePixels())) {
    // Rows top first, as GL's cube faces expect them; a missing face shows white.
    const std::vector<std::uint8_t> white(t ? 0 : bytes, 255);
    glTexImage2D(target, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t ? t->rgba.data() : white.data());
    if (t) t->releasePixels();
    return;
  }
  // Another size or a rendered picture: scale it in on the GPU. A render texture's rows start at
  // the bottom, so it goes in upside down.
  glTexImage2D(target, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  const GLuint src = glTextureFor(*t, false);
  if (!blitFbo_[0]) glGenFramebuffers(2, blitFbo_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, blitFbo_[0]);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, src, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, blitFbo_[1]);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, cube.texture, 0);
  const int y0 = t->gpuOnly ? size : 0, y1 = t->gpuOnly ? 0 : size;
  glBlitFramebuffer(0, 0, t->width, t->height, 0, y0, size, y1, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GLuint GlRenderer::skyCube(const Material& m) {
  SkyCube& cube = skyCubes_[&m];
  const Texture* faces[6];
  bool same = cube.texture != 0 && !cube.live;
  int size = 1;
  for (int f = 0; f < 6; ++f) {
    faces[f] = m.texture(kSkyFaces[f]).get();
    if (faces[f]) size = std::max({size, faces[f]->width, faces[f]->height});
    same =
        same && faces[f] == cube.faces[f] && (!faces[f] || faces[f]->revision == cube.revisions[f]);
  }
  if (same) return cube.texture;
  if (!cube.texture) glGenTextures(1, &cube.texture);
  glActiveTexture(GL_TEXTURE0 + kUnitSky);
  glBindTexture(GL_TEXTURE_CUBE_MAP, cube.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  cube.live = false;
  for (int f = 0; f < 6; ++f) {
    gatherFace(cube, f, faces[f], size);
    cube.faces[f] = faces[f];
    cube.revisions[f] = faces[f] ? faces[f]->revision : 0;
    cube.live = cube.live || (faces[f] && faces[f]->gpuOnly);
  }
  glActiveTexture(GL_TEXTURE0 + kUnitSky);
  glBindTexture(GL_TEXTURE_CUBE_MAP, cube.texture);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
    glTexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
  return cube.texture;
}

ShaderVariant GlRenderer::skyVariant(const FrameDesc& frame, const Material& m) const {
  const glm::vec4 sun = m.colorOr("_SunColor", glm::vec4(0.0f));
  ShaderVariant variant;
  variant.program = ShaderProgram::Sky;
  variant.sixSided = m.hasTexture("_FrontTex");
  variant.sun =
      !variant.sixSided && mainDirectionalLight(frame) >= 0 && sun.a != 0.0f && !isBlack(sun);
  return variant;
}

int GlRenderer::drawSky(const FrameDesc& frame, const View& v) {
  const Material& m = *frame.skybox;
  const int li = mainDirectionalLight(frame);
  const glm::vec4 sun = m.colorOr("_SunColor", glm::vec4(0.0f));
  const ShaderVariant variant = skyVariant(frame, m);
  GlProgram* p = use(variant, frame, v);
  if (!p) return 0;
  const glm::mat4 inv = glm::inverse(v.viewProj);
  uniform(p->loc("u_invViewProj"), inv);
  const bool perspective = v.proj[3][3] == 0.0f;
  uniform(p->loc("u_eye"), glm::vec4(v.position, perspective ? 1.0f : 0.0f));
  glUniform1f(p->loc("u_raySign"), (inv * glm::vec4(0, 0, 1, 1)).w < 0.0f ? -1.0f : 1.0f);
  if (variant.sixSided) {
    const GLuint cube = skyCube(m);
    glActiveTexture(GL_TEXTURE0 + kUnitSky);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    glUniform1i(p->loc("u_cube"), kUnitSky);
    uniform(p->loc("u_tint"), m.colorOr("_Tint", glm::vec4(1.0f)));
  } else {
    uniform(p->loc("u_top"), glm::vec3(m.colorOr("_TopColor", {0.22f, 0.42f, 0.80f, 1})));
    uniform(p->loc("u_horizon"), glm::vec3(m.colorOr("_HorizonColor", {0.72f, 0.83f, 0.95f, 1})));
    uniform(p->loc("u_bottom"), glm::vec3(m.colorOr("_BottomColor", {0.36f, 0.37f, 0.40f, 1})));
    glUniform1f(p->loc("u_exponent"), m.floatOr("_Exponent", 0.6f));
  }
  if (variant.sun) {
    uniform(p->loc("u_sunDir"), -glm::normalize(frame.lights[li].direction));
    uniform(p->loc("u_sunColor"), sun);
    glUniform1f(p->loc("u_sunSize"), m.floatOr("_SunSize", 0.002f));
  }
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  return 1;
}

int GlRenderer::standInSeen(const DrawItem& it, const View& v) {
  return standInFor(it, nearestDistance(it, v.position), v.standInScale);
}

long GlRenderer::jobTriangles(const FrameDesc& frame, const Job& job, const View& v) const {
  long indices = 0;
  if (job.kind == 3) {
    for (const Range& r : batchParts_[job.index])
      indices += r.count;
  } else if (job.kind == 0) {
    const DrawItem& it = frame.items[job.index];
    const int standIn = standInSeen(it, v);
    indices = static_cast<long>((standIn < 0 ? it.mesh : it.far[standIn].mesh)->indices.size());
  }
  return indices / 3;
}

int GlRenderer::drawJob(const FrameDesc& frame, const Job& job, const View& v) {
  if (job.kind == 0) {
    const DrawItem& it = frame.items[job.index];
    const int standIn = standInSeen(it, v);
    if (standIn < 0) return drawMesh(it, job.shader, v, frame);
    DrawItem far = it;
    far.mesh = it.far[standIn].mesh;
    return drawMesh(far, job.shader, v, frame);
  }
  if (job.kind == 3) {
    return drawMesh(frame.batches[job.index], job.shader, v, frame, &batchParts_[job.index]);
  }
  if (job.kind == 1) return drawParticles(frame.particles[job.index], job.shader, v, frame);
  return drawLine(frame.lines[job.index], job.shader, v, frame);
}

int GlRenderer::drawCamera(const FrameDesc& frame, const CameraDesc& camera,
                           const std::vector<char>& visible) {
  View v;
  v.viewport = viewportPixels(camera);
  v.view = camera.view;
  v.proj = projectionFor(camera, v.viewport.z, v.viewport.w);
  v.standInScale = standInScale(v.proj, v.viewport.w);
  v.viewProj = v.proj * v.view;
  const glm::mat4 inv = glm::inverse(v.view);
  v.position = glm::vec3(inv[3]);
  v.right = glm::normalize(glm::vec3(inv[0]));
  v.up = glm::normalize(glm::vec3(inv[1]));
  const Frustum frustum = Frustum::fromMatrix(v.viewProj);
  for (int i = 0; i < 6; ++i)
    v.planes[i] = frustum.planes[i] / glm::length(glm::vec3(frustum.planes[i]));

  renderShadowMap(frame, camera, v);
  if (!bindTarget(camera, v.viewport)) return 0;
  const bool sky = camera.clearFlags == ClearFlags::Skybox && frame.skybox &&
                   program(skyVariant(frame, *frame.skybox));
  clear(camera, v.viewport, sky);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // A camera's view matrix flips z (it looks along its +Z), which turns outward-facing triangles
  // clockwise on screen; a mirrored view turns them back.
  glFrontFace(camera.invertCulling ? GL_CCW : GL_CW);

  // Programs pick up this view's uniforms when the view first draws with them.
  v.stamp = ++viewStamp_;
  v.lights = orderLights(frame.lights, quality() == Quality::High, v.shadowLight);
  current_ = nullptr;

  int calls = 0, handedOver = 0;
  bool grabbed = false;
  bool skyDrawn = false;
  for (const Job& job : collectJobs(frame, camera, visible, v)) {
    // Setting up many triangles keeps this thread busy for a while. A software rasteriser starts
    // on a frame only when it is flushed, so what is drawn so far goes to it first, to be filled
    // meanwhile instead of after.
    if (calls > handedOver && jobTriangles(frame, job, v) >= kHandOverTriangles) {
      glFlush();
      handedOver = calls;
    }
    // The sky goes after opaque things (only uncovered pixels pay for it) and before blended ones.
    if (sky && !skyDrawn && job.queue >= queue::kTransparent - 500) {
      calls += drawSky(frame, v);
      skyDrawn = true;
    }
    // Refraction sees everything drawn before the first refracting item, once per camera.
    if (job.shader == ShaderKind::Refract && !grabbed) {
      grabFrame(v);
      grabbed = true;
    }
    calls += drawJob(frame, job, v);
  }
  if (sky && !skyDrawn) calls += drawSky(frame, v);
  // Whatever draws next (the screen GUI) reads its textures by their own filters.
  for (int unit = 0; samplerUnits_ != 0; ++unit) {
    if ((samplerUnits_ >> unit) & 1u) glBindSampler(unit, 0);
    samplerUnits_ &= ~(1u << unit);
  }
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return calls;
}

std::vector<std::uint8_t> GlRenderer::readPixels(int x, int y, int w, int h,
                                                 const RenderTexture* source) {
  std::vector<std::uint8_t> out(static_cast<size_t>(std::max(w, 0)) * std::max(h, 0) * 4, 0);
  if (out.empty()) return out;
  if (source && !ensureTarget(*source)) return out;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source ? source->glFramebuffer : 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return out;
}

}  // namespace eng
