#pragma once
// Draws a GuiDrawList into the current OpenGL 3.3 context, through Dear ImGui's draw lists and its
// OpenGL 3 backend. It keeps its own ImGui context, so developer overlays that use ImGui are not
// disturbed. Create, use and destroy it with the same GL context current.

#include "engine/gui/draw_list.h"
#include "engine/gui/font.h"

#include <memory>

namespace eng {

class GuiRenderer {
 public:
  GuiRenderer();
  ~GuiRenderer();
  GuiRenderer(const GuiRenderer&) = delete;
  GuiRenderer& operator=(const GuiRenderer&) = delete;

  // Draws over what is in the framebuffer; the list's screen size maps onto the framebuffer (give a
  // larger framebuffer for high-density displays). The depth test is off while drawing.
  void render(const GuiDrawList& list, FontLibrary& fonts, int framebufferW, int framebufferH);
  void render(const GuiDrawList& list, FontLibrary& fonts) {
    render(list, fonts, list.screenWidth, list.screenHeight);
  }

  // Vertices of the last render, and the images kept at their drawn size, for figures.
  int lastVertexCount() const;
  int scaledCopyCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
