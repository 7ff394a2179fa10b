/*
 * Culls and orders a frame for whichever backend is in use, and holds the visible ids that callers
 * ask about afterwards. render() sorts the cameras by depth, and cullAndDraw() turns each camera's
 * view into one flag per draw for the backend's drawCamera(). A frame that is not drawn goes
 * through keepForCulling() instead, and its culling waits until a query or a later camera needs
 * it. Both paths write to last_, which settleVisible() leaves sorted and without repeats so that
 * it can be searched. Render textures are also made here, and their GL names queue under a mutex
 * until collected.
 */
#include "engine/render/renderer.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace eng {

namespace {

std::mutex targetsMutex;
DestroyedTargets destroyedTargets;

}  // namespace

RenderTexture::~RenderTexture() {
  // A texture can die wherever its last shared pointer goes, perhaps with no GL context current,
  // so its names are only queued. A name of 0 means there is nothing to free.
  std::lock_guard<std::mutex> lock(targetsMutex);
  if (glFramebuffer) destroyedTargets.framebuffers.push_back(glFramebuffer);
  if (glDepth) destroyedTargets.renderbuffers.push_back(glDepth);
}

DestroyedTargets takeDestroyedTargets() {
  std::lock_guard<std::mutex> lock(targetsMutex);
  // Swapping in an empty list under the lock hands out each queued name once.
  return std::exchange(destroyedTargets, {});
}

// Makes no GL call: glFramebuffer and glDepth stay 0 here, and a texture destroyed in that state
// queues nothing.
RenderTexturePtr makeRenderTexture(int width, int height, RenderTextureFormat format,
                                   int depthBits) {
  auto rt = std::make_shared<RenderTexture>();
  rt->width = width;
  rt->height = height;
  rt->format = format;
  rt->depthBits = depthBits;
  rt->color = std::make_shared<Texture>();
  rt->color->name = "render texture";
  rt->color->width = width;
  rt->color->height = height;
  rt->color->gpuOnly = true;
  rt->color->mipmaps = false;
  rt->color->repeat = false;
  return rt;
}

bool Renderer::supportsFormat(RenderTextureFormat f) const {
  const RendererCaps c = caps();
  // Default is answered as ARGB32.
  if (f == RenderTextureFormat::RGB565) return c.formatRGB565;
  return c.formatARGB32;
}

void Renderer::setScreenSize(int width, int height) {
  // A 0 by 0 screen is held as 1 by 1, which keeps width over height finite.
  screenW_ = std::max(width, 1);
  screenH_ = std::max(height, 1);
}

glm::ivec4 Renderer::viewportPixels(const CameraDesc& c) const {
  const int tw = c.target ? c.target->width : screenW_;
  const int th = c.target ? c.target->height : screenH_;
  const glm::vec4 v = glm::clamp(c.viewport, glm::vec4(0.0f), glm::vec4(1.0f));
  const int x = static_cast<int>(v.x * tw), y = static_cast<int>(v.y * th);
  // The size is cut to what is left past the corner, then held to at least one pixel. On a 1280 by
  // 720 target, a viewport of (0.75, 0, 0.5, 1) starts at x 960 and gets min(0.5, 0.25) * 1280 =
  // 320 pixels, not 640.
  const int w = std::max(1, static_cast<int>(std::min(v.z, 1.0f - v.x) * tw));
  const int h = std::max(1, static_cast<int>(std::min(v.w, 1.0f - v.y) * th));
  return {x, y, w, h};
}

Renderer::View Renderer::viewOf(const CameraDesc& camera) const {
  const glm::ivec4 vp = viewportPixels(camera);
  const glm::mat4 viewProj = projectionFor(camera, vp.z, vp.w) * camera.view;
  return {Frustum::fromMatrix(viewProj), camera.cullingMask};
}

void Renderer::cullAndDraw(const FrameDesc& frame, const CameraDesc& camera, FrameResult& out) {
  const View view = viewOf(camera);
  const Frustum& frustum = view.frustum;
  std::vector<char> visible;
  visible.reserve(frame.items.size() + frame.particles.size() + frame.lines.size());
  auto note = [&](bool seen, std::uint64_t id) {
    // A flag is pushed even for a skipped entry, since the backend finds flags by position: with 3
    // items and 2 particle draws, the second particle draw is flag 4 and the first line flag 5.
    visible.push_back(seen ? 1 : 0);
    if (seen) out.visibleIds.push_back(id);
  };
  for (const DrawItem& it : frame.items) {
    bool seen = it.mesh && it.material && onLayer(camera.cullingMask, it.layer);
    if (seen) {
      const Bounds b = it.mesh->bounds();
      seen = frustum.intersects(it.model, b.min, b.max);
    }
    note(seen, it.id);
  }
  for (const ParticleDraw& p : frame.particles) {
    bool seen =
        p.system && p.material && p.system->count() > 0 && onLayer(camera.cullingMask, p.layer);
    if (seen) {
      const Bounds b = p.system->bounds();
      // World-space particles already have world bounds, so the emitter's matrix would move them a
      // second time.
      seen = frustum.intersects(p.system->settings.worldSpace ? glm::mat4(1.0f) : p.model, b.min,
                                b.max);
    }
    note(seen, p.id);
  }
  for (const LineDraw& l : frame.lines) {
    bool seen =
        l.line && l.material && l.line->points.size() >= 2 && onLayer(camera.cullingMask, l.layer);
    if (seen) {
      const Bounds b = l.line->bounds();
      seen = frustum.intersects(l.line->worldSpace ? glm::mat4(1.0f) : l.model, b.min, b.max);
    }
    note(seen, l.id);
  }
  out.drawCalls += drawCamera(frame, camera, visible);
}

void Renderer::cullBoxes(const View& view, const std::vector<CullBox>& boxes) const {
  for (const CullBox& b : boxes) {
    if (onLayer(view.cullingMask, b.layer) &&
        view.frustum.intersects(b.model, b.box.min, b.box.max))
      last_.visibleIds.push_back(b.id);
  }
}

const FrameResult& Renderer::render(const FrameDesc& frame) {
  // Drops a kept frame not yet culled; left set, its old ids would join this frame's result at the
  // next query.
  kept_ = false;
  beginFrame(frame);
  std::vector<const CameraDesc*> order;
  for (const CameraDesc& c : frame.cameras)
    order.push_back(&c);
  std::stable_sort(order.begin(), order.end(),
                   [](const CameraDesc* a, const CameraDesc* b) { return a->depth < b->depth; });
  last_.visibleIds.clear();  // kept, with its room, from frame to frame
  last_.drawCalls = 0;
  for (const CameraDesc* c : order)
    cullAndDraw(frame, *c, last_);
  settleVisible();
  return last_;
}

// Adds to last_, draw calls included, instead of clearing it, so the result covers the last frame
// and the cameras asked for since.
void Renderer::renderCamera(const FrameDesc& frame, const CameraDesc& camera) {
  cullKept();
  beginFrame(frame);
  cullAndDraw(frame, camera, last_);
  settleVisible();
}

void Renderer::keepForCulling(const std::vector<CameraDesc>& cameras, std::vector<CullBox>& boxes) {
  keptViews_.clear();
  // Views are worked out now, so a later change of screen size cannot alter what this frame saw.
  for (const CameraDesc& c : cameras)
    keptViews_.push_back(viewOf(c));
  // The caller gets the previous kept boxes back, still filled, and must clear them before
  // gathering again.
  keptBoxes_.swap(boxes);
  last_.visibleIds.clear();
  last_.drawCalls = 0;
  kept_ = true;
}

void Renderer::addSeen(const CameraDesc& camera, const std::vector<CullBox>& boxes) {
  cullKept();
  cullBoxes(viewOf(camera), boxes);
  settleVisible();
}

void Renderer::cullKept() const {
  if (!kept_) return;
  // Cleared first, so the kept boxes are culled once and later queries read last_ directly.
  kept_ = false;
  for (const View& v : keptViews_)
    cullBoxes(v, keptBoxes_);
  settleVisible();
}

void Renderer::settleVisible() const {
  std::vector<std::uint64_t>& ids = last_.visibleIds;
  // Two cameras that saw id 7 may leave [7, 3, 7], which becomes [3, 7]. unique() drops only
  // neighbours, hence the sort before it.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

void Renderer::forgetVisible(std::uint64_t id) {
  // A kept frame must be culled before the id is removed, or the late culling would put it back.
  cullKept();
  std::vector<std::uint64_t>& ids = last_.visibleIds;
  const auto it = std::lower_bound(ids.begin(), ids.end(), id);
  if (it != ids.end() && *it == id) ids.erase(it);
}

RendererCaps NullRenderer::caps() const {
  RendererCaps c;
  c.renderTextures = true;
  c.formatARGB32 = true;
  c.formatRGB565 = true;
  c.maxTextureSize = 4096;
  return c;
}

std::vector<std::uint8_t> NullRenderer::readPixels(int, int, int w, int h, const RenderTexture*) {
  // Four zero bytes per pixel: 2 by 3 gives 24 bytes, and a negative size gives an empty vector.
  return std::vector<std::uint8_t>(static_cast<size_t>(std::max(w, 0)) * std::max(h, 0) * 4, 0);
}

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string* error) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    if (error) *error = "cannot write '" + path + "': the image has no pixels";
    return false;
  }
  // GL rows start at the bottom; PNG rows start at the top.
  stbi_flip_vertically_on_write(1);
  const int ok = stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4);
  // The flip is a global switch in stb, so it is put back for other writers.
  stbi_flip_vertically_on_write(0);
  if (!ok) {
    if (error) *error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace eng
