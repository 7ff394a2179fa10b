#include "engine/render/texture.h"

#include <stb/stb_image.h>

#include <cstring>
#include <mutex>
#include <utility>

namespace eng {

namespace {
std::mutex destroyedMutex;
std::vector<unsigned> destroyed;
}  // namespace

Texture::Texture(const Texture& o)
    : name(o.name),
      width(o.width),
      height(o.height),
      rgba(o.rgba),
      mipmaps(o.mipmaps),
      bilinear(o.bilinear),
      repeat(o.repeat),
      revision(o.revision),
      gpuOnly(o.gpuOnly) {}

Texture& Texture::operator=(const Texture& o) {
  name = o.name;
  width = o.width;
  height = o.height;
  rgba = o.rgba;
  mipmaps = o.mipmaps;
  bilinear = o.bilinear;
  repeat = o.repeat;
  gpuOnly = o.gpuOnly;
  markChanged();
  return *this;
}

Texture::~Texture() {
  if (glId == 0) return;
  std::lock_guard<std::mutex> lock(destroyedMutex);
  destroyed.push_back(glId);
}

std::vector<unsigned> takeDestroyedTextures() {
  std::lock_guard<std::mutex> lock(destroyedMutex);
  return std::exchange(destroyed, {});
}

TexturePtr loadTextureFile(const std::string& path, std::string* error) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    if (error) *error = "cannot read texture '" + path + "': " + stbi_failure_reason();
    return nullptr;
  }
  auto tex = std::make_shared<Texture>();
  tex->name = path;
  tex->width = w;
  tex->height = h;
  tex->rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return tex;
}

TexturePtr makeSolidTexture(int width, int height, std::uint32_t rgba, const std::string& name) {
  auto tex = std::make_shared<Texture>();
  tex->name = name;
  tex->width = width;
  tex->height = height;
  tex->rgba.resize(static_cast<size_t>(width) * height * 4);
  const std::uint8_t px[4] = {
      static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
      static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
  for (size_t i = 0; i < tex->rgba.size(); i += 4)
    std::memcpy(&tex->rgba[i], px, 4);
  return tex;
}

}  // namespace eng
