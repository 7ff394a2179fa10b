/*
 * Opens a hidden window for its GL context, then renders into a texture-backed framebuffer whose
 * pixels can be read back or saved. Construction stops at the first SDL failure, keeping the error
 * text and leaving the context null, so callers must check ok() before drawing or reading.
 */
#include "gl_context.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>

// Draws into a framebuffer object of exactly the asked size: the hidden window's own buffer may be
// smaller or absent with the offscreen driver.
OffscreenGl::OffscreenGl(int width, int height) : width_(width), height_(height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = SDL_GetError();
    return;
  }
  // SDL reads these attributes when the window and context are created, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  window_ = SDL_CreateWindow("gui", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window_) {
    error_ = SDL_GetError();
    return;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error_ = SDL_GetError();
    return;
  }
  glGenTextures(1, &colour_);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  glViewport(0, 0, width, height);
}

OffscreenGl::~OffscreenGl() {
  // A context implies that the framebuffer and texture were made too. They are deleted while it
  // still exists, and the context goes before its window.
  if (context_) {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &colour_);
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenGl::clear(float r, float g, float b) {
  // Bound again here because drawing code may have left another framebuffer bound.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

std::vector<std::uint8_t> OffscreenGl::read() const {
  std::vector<std::uint8_t> px(static_cast<size_t>(width_) * height_ * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // GL rows start at the bottom.
  std::vector<std::uint8_t> flipped(px.size());
  const size_t row = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y) {
    // Row 0 of the result is the last row GL returned: with a height of 160, y = 0 copies row 159.
    std::copy_n(&px[(height_ - 1 - y) * row], row, &flipped[y * row]);
  }
  return flipped;
}

bool OffscreenGl::savePng(const std::string& path) const {
  const auto px = read();
  return stbi_write_png(path.c_str(), width_, height_, 4, px.data(), width_ * 4) != 0;
}
