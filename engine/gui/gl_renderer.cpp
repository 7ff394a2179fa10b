/*
 * Turns a GuiDrawList into one ImGui draw list and submits it through drawImGuiList. render first
 * walks the text runs so their glyphs are rasterised, then adds the items in list order, later
 * ones over earlier ones. Each item pushes its own clip, adds textured quads and pops the clip
 * again. A quad shown well below its texture's size uses a ready-sized copy from ScaledCopies when
 * there is one, and its own texture otherwise. The constructor, destructor and render each switch
 * to the private ImGui context while they work.
 */
#include "engine/gui/gl_renderer.h"

#include "engine/gui/gl_scaled.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/glm.hpp>

namespace eng {

namespace {

// Clamped before scaling, so a channel of 1.5 gives 255 instead of spilling into its neighbour;
// 0.5 gives 128.
ImU32 packColor(const Color& c) {
  const auto b = [](float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

ImTextureID textureId(unsigned glName) {
  return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(glName));
}

// Whether a quad shows its texture at well under one screen pixel a texel, where sampling
// without mip levels would break up fine lines. Near 1:1, as most of the screen GUI is drawn, the
// mip levels would only cost memory.
bool minified(const Texture& t, const GuiQuad& q) {
  // The third component is 0, which drops the translation and leaves the quad's edges in screen
  // units. For 512 texels across, an edge of 400 counts as minified (512 > 500) and one of 410
  // does not (512 < 512.5).
  const glm::vec2 x = glm::vec2(q.transform * glm::vec3(q.rect.w, 0, 0));
  const glm::vec2 y = glm::vec2(q.transform * glm::vec3(0, q.rect.h, 0));
  constexpr float kSlack = 1.25f;
  return std::abs(q.u1 - q.u0) * t.width > kSlack * glm::length(x) ||
         std::abs(q.v1 - q.v0) * t.height > kSlack * glm::length(y);
}

// Our glyphs come from FontLibrary's pages: ImGui's font atlas is uploaded by its backend but never
// sampled. One glyph of its built-in font keeps it a few kilobytes instead of a whole font.
void shrinkFontAtlas() {
  // Pairs of first and last code point, ended by 0. Static because ImGui keeps the pointer rather
  // than a copy of the ranges.
  static const ImWchar kSpaceOnly[] = {0x20, 0x20, 0};
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  atlas.Flags |= ImFontAtlasFlags_NoMouseCursors | ImFontAtlasFlags_NoBakedLines;
  ImFontConfig config;
  config.GlyphRanges = kSpaceOnly;
  atlas.AddFontDefault(&config);
}

// Runs when the backend replays the list, not when it is added, so it affects just the commands
// that follow it.
void disableBlend(const ImDrawList*, const ImDrawCmd*) {
  glDisable(GL_BLEND);
}

// Switches to our ImGui context for the lifetime of the object.
class ContextScope {
 public:
  // Restoring in the destructor also covers early returns and exceptions, so the caller's context
  // comes back in every case.
  explicit ContextScope(ImGuiContext* ctx) : previous_(ImGui::GetCurrentContext()) {
    ImGui::SetCurrentContext(ctx);
  }
  ~ContextScope() { ImGui::SetCurrentContext(previous_); }

 private:
  ImGuiContext* previous_;
};

}  // namespace

struct GuiRenderer::Impl {
  ImGuiContext* context = nullptr;
  // Must stay declared before drawList, which is constructed with its address.
  ImDrawListSharedData shared;
  ImDrawList drawList{&shared};
  Texture white;
  ScaledCopies copies;
  glm::vec2 framebufferScale{1, 1};
  int vertices = 0;

  void addQuad(ImTextureID tex, const glm::mat3& m, const GuiRect& r, float u0, float v0, float u1,
               float v1, ImU32 col) {
    const auto at = [&](float x, float y) {
      const glm::vec3 p = m * glm::vec3(x, y, 1);
      return ImVec2(p.x, p.y);
    };
    drawList.AddImageQuad(tex, at(r.x, r.y), at(r.right(), r.y), at(r.right(), r.bottom()),
                          at(r.x, r.bottom()), ImVec2(u0, v0), ImVec2(u1, v0), ImVec2(u1, v1),
                          ImVec2(u0, v1), col);
  }

  // Clip rectangles are axis-aligned, so a rotated clip becomes the bounding box of its turned
  // corners, cut to the screen.
  void pushClip(const GuiRect& clip, const glm::mat3& m, float w, float h) {
    const GuiRect s = intersect(transformedBounds(clip, m), {0, 0, w, h});
    drawList.PushClipRect(ImVec2(s.x, s.y), ImVec2(s.right(), s.bottom()));
  }

  void addImage(const GuiQuad& q) {
    // A quad without a texture samples the single white texel, which leaves its plain colour.
    const Texture& t = q.texture ? *q.texture : white;
    const bool small = minified(t, q);
    const ImU32 col = packColor(q.color);
    if (small) {
      // The copy already holds the transformed, cropped picture in screen units, hence the
      // identity matrix and the full 0 to 1 range. A zero texture means no copy, and the quad
      // falls through to its own texture.
      if (const ScaledCopies::Copy c = copies.find(q, framebufferScale); c.texture) {
        addQuad(textureId(c.texture), glm::mat3(1), c.rect, 0, 0, 1, 1, col);
        return;
      }
    }
    const unsigned name = glTextureFor(t, small);
    float v0 = q.v0, v1 = q.v1;
    if (t.gpuOnly) v0 = 1 - v0, v1 = 1 - v1;  // rendered images have their first row at the bottom
    addQuad(textureId(name), q.transform, q.rect, q.u0, v0, q.u1, v1, col);
  }

  void add(const GuiQuad& q, float w, float h) {
    pushClip(q.clip, q.transform, w, h);
    // The callbacks bracket the image. Without the reset after it, blending would stay off for the
    // items that follow.
    if (!q.blend) drawList.AddCallback(disableBlend, nullptr);
    addImage(q);
    if (!q.blend) drawList.AddCallback(ImDrawCallback_ResetRenderState, nullptr);
    drawList.PopClipRect();
  }

  void add(const GuiText& run, FontLibrary& fonts, float w, float h) {
    pushClip(run.clip, run.transform, w, h);
    const ImU32 col = packColor(run.color);
    for (const GuiTextLine& line : run.lines) {
      fonts.forEachGlyph(run.face, run.fontSize, line.text, [&](const GlyphImage& g, float pen) {
        if (g.page < 0) return;
        // The pen is rounded so fractional advances do not blur glyphs: a pen of 10.4 with x0 = 1
        // on a line at 20 gives 31.
        const float x = line.x + std::round(pen) + float(g.x0);
        const float y = line.baseline + float(g.y0);
        const GuiRect r{x, y, float(g.x1 - g.x0), float(g.y1 - g.y0)};
        addQuad(textureId(glTextureFor(*fonts.pages()[g.page], false)), run.transform, r, g.u0,
                g.v0, g.u1, g.v1, col);
      });
    }
    drawList.PopClipRect();
  }
};

GuiRenderer::GuiRenderer() : impl_(std::make_unique<Impl>()) {
  impl_->context = ImGui::CreateContext();
  ContextScope scope(impl_->context);
  ImGui::GetIO().IniFilename = nullptr;
  shrinkFontAtlas();
  // The device objects are made here, after the atlas is set up, so its pixels are uploaded before
  // they are freed below.
  if (!ImGui_ImplOpenGL3_Init("#version 330 core") || !ImGui_ImplOpenGL3_CreateDeviceObjects()) {
    throw std::runtime_error("The GUI renderer could not set up OpenGL 3.3.");
  }
  // GL holds the atlas now.
  ImGui::GetIO().Fonts->ClearTexData();
  impl_->white.name = "gui white";
  impl_->white.width = impl_->white.height = 1;
  impl_->white.rgba = {255, 255, 255, 255};
  impl_->white.mipmaps = false;
  // Lets one list pass the 65536 vertices a 16-bit index can reach, by giving commands a vertex
  // offset. At four vertices a quad that limit is 16384 quads.
  impl_->shared.InitialFlags = ImDrawListFlags_AllowVtxOffset;
}

GuiRenderer::~GuiRenderer() {
  {
    // The backend shuts down for the current context. impl_ goes after this body, and its
    // ScaledCopies deletes GL textures then, so the GL context must still be current.
    ContextScope scope(impl_->context);
    ImGui_ImplOpenGL3_Shutdown();
  }
  ImGui::DestroyContext(impl_->context);
}

int GuiRenderer::lastVertexCount() const {
  return impl_->vertices;
}

int GuiRenderer::scaledCopyCount() const {
  return impl_->copies.count();
}

void GuiRenderer::render(const GuiDrawList& list, FontLibrary& fonts, int framebufferW,
                         int framebufferH) {
  ContextScope scope(impl_->context);
  const float w = float(list.screenWidth), h = float(list.screenHeight);
  // Returns before the divisions below; lastVertexCount then keeps its earlier value.
  if (w <= 0 || h <= 0) return;
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(w, h);
  ImGui_ImplOpenGL3_NewFrame();  // makes the shaders on first use
  impl_->framebufferScale = {float(framebufferW) / w, float(framebufferH) / h};
  impl_->copies.beginFrame();

  ImDrawList& dl = impl_->drawList;
  // Set before PushClipRectFullScreen, which reads it.
  impl_->shared.ClipRectFullscreen = ImVec4(0, 0, w, h);
  dl._ResetForNewFrame();
  dl.PushClipRectFullScreen();
  dl.PushTextureID(textureId(glTextureFor(impl_->white, false)));
  // Rasterise new glyphs before anything is uploaded, so each changed page is uploaded once.
  for (const GuiText* t : list.texts()) {
    // This pass also settles the pages' heights: quads take their v coordinates when added, and a
    // page growing later would leave those out of date.
    for (const GuiTextLine& line : t->lines) {
      fonts.forEachGlyph(t->face, t->fontSize, line.text, [](const GlyphImage&, float) {});
    }
  }
  for (const GuiDrawItem& item : list.items) {
    if (const auto* q = std::get_if<GuiQuad>(&item)) impl_->add(*q, w, h);
    if (const auto* t = std::get_if<GuiText>(&item)) impl_->add(*t, fonts, w, h);
  }

  impl_->vertices = dl.VtxBuffer.Size;
  drawImGuiList(dl, {w, h}, impl_->framebufferScale);
}

}  // namespace eng
