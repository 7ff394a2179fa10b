#include "engine/gui/gl_scaled.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_internal.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace eng {

namespace {

// Frames a copy is kept after it was last shown: a page left and opened again soon finds it.
constexpr long kKeepFrames = 120;
constexpr int kMaxSide = 4096;

bool turnedOrMirrored(const glm::mat3& m) {
  return m[0][1] != 0 || m[1][0] != 0 || m[0][0] <= 0 || m[1][1] <= 0;
}

void noBlend(const ImDrawList*, const ImDrawCmd*) {
  glDisable(GL_BLEND);
}

ImTextureID imguiTexture(unsigned name) {
  return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(name));
}

unsigned makeTexture(int w, int h, const void* pixels) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // Shown texel for pixel, so the nearest texel is the exact one.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

}  // namespace

void drawImGuiList(ImDrawList& list, glm::vec2 size, glm::vec2 framebufferScale) {
  ImDrawList* lists[] = {&list};
  ImDrawData data;
  data.Valid = true;
  data.CmdLists = lists;
  data.CmdListsCount = 1;
  data.TotalVtxCount = list.VtxBuffer.Size;
  data.TotalIdxCount = list.IdxBuffer.Size;
  data.DisplayPos = ImVec2(0, 0);
  data.DisplaySize = ImVec2(size.x, size.y);
  data.FramebufferScale = ImVec2(framebufferScale.x, framebufferScale.y);
  ImGui_ImplOpenGL3_RenderDrawData(&data);
}

struct ScaledCopies::Shared {
  ImDrawListSharedData data;
  ImDrawList list{&data};
};

ScaledCopies::ScaledCopies() : shared_(std::make_unique<Shared>()) {
  shared_->data.InitialFlags = ImDrawListFlags_AllowVtxOffset;
}

ScaledCopies::~ScaledCopies() {
  for (auto& [key, e] : entries_)
    if (e.texture) glDeleteTextures(1, &e.texture);
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
}

int ScaledCopies::count() const {
  int n = 0;
  for (const auto& [key, e] : entries_)
    n += e.texture != 0;
  return n;
}

void ScaledCopies::beginFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.lastFrame >= frame_ - kKeepFrames) {
      ++it;
      continue;
    }
    if (it->second.texture) glDeleteTextures(1, &it->second.texture);
    it = entries_.erase(it);
  }
}

ScaledCopies::Copy ScaledCopies::find(const GuiQuad& q, unsigned source, glm::vec2 scale) {
  if (!q.texture || q.texture->gpuOnly || turnedOrMirrored(q.transform)) return {};
  const GuiRect b = transformedBounds(q.rect, q.transform);
  const float x0 = std::round(b.x * scale.x), x1 = std::round(b.right() * scale.x);
  const float y0 = std::round(b.y * scale.y), y1 = std::round(b.bottom() * scale.y);
  const int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return {};

  Entry& e = entries_[{q.texture.get(), w, h, q.u0, q.v0, q.u1, q.v1}];
  if (e.source.lock() != q.texture || e.revision != q.texture->revision) {
    // New, or the pixels changed, or another texture now lives at the same address.
    if (e.texture) glDeleteTextures(1, &e.texture);
    e = Entry{q.texture, q.texture->revision, 0, frame_};
    return {};
  }
  if (e.lastFrame < frame_ - 1) {
    e.lastFrame = frame_;
    return {};
  }
  e.lastFrame = frame_;
  if (!e.texture) e.texture = draw(q, source, w, h);
  return {e.texture, {x0 / scale.x, y0 / scale.y, (x1 - x0) / scale.x, (y1 - y0) / scale.y}};
}

// Draws the quad's part of its texture, untinted and unblended, into w x h pixels, with the same
// sampling the quad itself would get on the screen, and returns a new texture holding them. The
// pixels pass through the CPU once: with a texture that had been drawn into, every frame that read
// it waited on Mesa's software rasteriser, at half the frame rate with its threads.
unsigned ScaledCopies::draw(const GuiQuad& q, unsigned source, int w, int h) {
  GLint drawn = 0, read = 0, bound = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  GLuint target = makeTexture(w, h, nullptr);
  if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
  drawQuad(q, source, float(w), float(h));
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glDeleteTextures(1, &target);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const unsigned texture = makeTexture(w, h, pixels.data());
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  return texture;
}

void ScaledCopies::drawQuad(const GuiQuad& q, unsigned source, float w, float h) {
  ImDrawList& dl = shared_->list;
  shared_->data.ClipRectFullscreen = ImVec4(0, 0, w, h);
  dl._ResetForNewFrame();
  dl.PushClipRectFullScreen();
  dl.PushTextureID(imguiTexture(source));
  dl.AddCallback(noBlend, nullptr);
  dl.AddImageQuad(imguiTexture(source), ImVec2(0, 0), ImVec2(w, 0), ImVec2(w, h), ImVec2(0, h),
                  ImVec2(q.u0, q.v0), ImVec2(q.u1, q.v0), ImVec2(q.u1, q.v1), ImVec2(q.u0, q.v1),
                  IM_COL32_WHITE);
  drawImGuiList(dl, {w, h}, {1, 1});
}

}  // namespace eng
