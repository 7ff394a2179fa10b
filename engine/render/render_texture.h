#pragma once
// A texture that cameras render into (colour + depth). Its colour is an ordinary Texture marked
// gpuOnly, so a material can sample it like any other texture.

#include <memory>

#include "engine/render/texture.h"

namespace eng {

enum class RenderTextureFormat { Default, ARGB32, RGB565 };

struct RenderTexture {
  int width = 0;
  int height = 0;
  RenderTextureFormat format = RenderTextureFormat::ARGB32;
  int depthBits = 24;  // 0, 16 or 24
  TexturePtr color;    // made by makeRenderTexture

  // GL side, owned by the GL backend.
  mutable unsigned glFramebuffer = 0;
  mutable unsigned glDepth = 0;

  RenderTexture() = default;
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;
  ~RenderTexture();  // hands the GL names to the backend to free
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

RenderTexturePtr makeRenderTexture(int width, int height,
                                   RenderTextureFormat format = RenderTextureFormat::ARGB32,
                                   int depthBits = 24);

// Framebuffers and renderbuffers of render textures destroyed since the last call.
struct DestroyedTargets {
  std::vector<unsigned> framebuffers;
  std::vector<unsigned> renderbuffers;
};
DestroyedTargets takeDestroyedTargets();

}  // namespace eng
