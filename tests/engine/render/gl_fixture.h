#pragma once
// Opens a real GL context (offscreen driver, or the display when there is one) and a GL renderer.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/host/sdl_window.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace eng::testing {

class GlTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override {
    std::string error;
    if (!window_.open({kWidth, kHeight, false, "render test"}, &error)) {
      GTEST_SKIP() << "no GL context on this machine: " << error;
    }
    // Texture names an earlier test's context freed mean other textures in this one.
    takeDestroyedTextures();
    renderer_ = createGlRenderer(&error);
    ASSERT_TRUE(renderer_) << error;
    renderer_->setScreenSize(window_.drawableWidth(), window_.drawableHeight());
  }

  // RGBA of one pixel, counted from the bottom-left corner.
  glm::ivec4 pixel(int x, int y, const RenderTexture* source = nullptr) {
    auto p = renderer_->readPixels(x, y, 1, 1, source);
    return {p[0], p[1], p[2], p[3]};
  }

  // Screen pixel of a world point seen by the camera.
  glm::ivec2 project(const CameraDesc& c, const glm::vec3& world) const {
    const glm::ivec4 vp = renderer_->viewportPixels(c);
    const glm::vec4 clip = projectionFor(c, vp.z, vp.w) * c.view * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {vp.x + (ndc.x * 0.5f + 0.5f) * vp.z, vp.y + (ndc.y * 0.5f + 0.5f) * vp.w};
  }

  static int brightness(const glm::ivec4& p) { return p.r + p.g + p.b; }

  SdlWindow window_;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace eng::testing
