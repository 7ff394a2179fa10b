#include "engine/gui/gl_scaled.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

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

unsigned makeTexture(int w, int h, const void* pixels) {
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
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
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  return t;
}

// The quad's part of its texture, sampled as GL would show it in w x h pixels.
unsigned copyOf(const GuiQuad& q, int w, int h) {
  const Texture& t = *q.texture;
  std::vector<std::uint8_t> shown;
  if (!t.withPixels([&](const std::uint8_t* pixels) {
        shown = sampleShown(pixels, t.width, t.height, {q.u0, q.v0, q.u1, q.v1, w, h, t.repeat});
      }))
    return 0;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  return makeTexture(w, h, shown.data());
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

ScaledCopies::ScaledCopies() = default;

ScaledCopies::~ScaledCopies() {
  for (auto& [key, e] : entries_)
    if (e.texture) glDeleteTextures(1, &e.texture);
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
  std::erase_if(resized_, [&](const auto& r) { return r.second < frame_ - kKeepFrames; });
}

ScaledCopies::Copy ScaledCopies::find(const GuiQuad& q, glm::vec2 scale) {
  if (!q.texture || q.texture->gpuOnly || q.texture->format != TextureFormat::Rgba8 ||
      turnedOrMirrored(q.transform))
    return {};
  const GuiRect b = transformedBounds(q.rect, q.transform);
  const float x0 = std::round(b.x * scale.x), x1 = std::round(b.right() * scale.x);
  const float y0 = std::round(b.y * scale.y), y1 = std::round(b.bottom() * scale.y);
  const int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return {};

  Entry& e = entries_[{q.texture.get(), w, h, q.u0, q.v0, q.u1, q.v1}];
  const bool newSize = e.source.lock() != q.texture || e.revision != q.texture->revision;
  if (newSize) {
    // New, or the pixels changed, or another texture now lives at the same address.
    if (e.texture) glDeleteTextures(1, &e.texture);
    e = Entry{q.texture, q.texture->revision, 0, 0};
  }
  const bool shownLastFrame = e.lastFrame == frame_ - 1;
  e.lastFrame = frame_;
  if (!e.texture) {
    if (!settled(q.texture.get(), newSize, shownLastFrame)) return {};
    e.texture = copyOf(q, w, h);
    if (!e.texture) return {};
  }
  return {e.texture, {x0 / scale.x, y0 / scale.y, (x1 - x0) / scale.x, (y1 - y0) / scale.y}};
}

// Whether a texture shown at a size it has no copy for holds that size: not when the texture took
// another new size in the frame before, unless this size was shown then too.
bool ScaledCopies::settled(const Texture* texture, bool newSize, bool shownLastFrame) {
  const auto it = resized_.find(texture);
  const bool resizedLastFrame = it != resized_.end() && it->second == frame_ - 1;
  if (newSize) resized_[texture] = frame_;
  return shownLastFrame || !resizedLastFrame;
}

}  // namespace eng
