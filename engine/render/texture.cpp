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
      rgba((o.ensurePixels(), o.rgba)),
      source(o.source),
      mipmaps(o.mipmaps),
      bilinear(o.bilinear),
      repeat(o.repeat),
      revision(o.revision),
      gpuOnly(o.gpuOnly) {}

Texture& Texture::operator=(const Texture& o) {
  o.ensurePixels();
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

bool Texture::ensurePixels() const {
  const size_t bytes = static_cast<size_t>(width) * height * 4;
  if (rgba.size() >= bytes && bytes > 0) return true;
  if (source.empty()) return false;
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(source.c_str(), &w, &h, &channels, 4);
  // A file changed under a running game keeps the size it was opened with, or shows nothing.
  if (pixels && w == width && h == height) rgba.assign(pixels, pixels + bytes);
  stbi_image_free(pixels);
  return rgba.size() >= bytes;
}

void Texture::releasePixels() const {
  if (!source.empty()) std::vector<std::uint8_t>().swap(rgba);
}

TexturePtr loadTextureFile(const std::string& path, std::string* error) {
  int w = 0, h = 0, channels = 0;
  if (!stbi_info(path.c_str(), &w, &h, &channels) || w <= 0 || h <= 0) {
    if (error) *error = "cannot read texture '" + path + "': " + stbi_failure_reason();
    return nullptr;
  }
  auto tex = std::make_shared<Texture>();
  tex->name = path;
  tex->width = w;
  tex->height = h;
  tex->source = path;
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
