#pragma once
// A texture: pixels kept on the CPU side (RGBA8, rows from the top), uploaded to GL on first use.
// Shared by the 3D renderer and the screen GUI.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct Texture {
  Texture() = default;
  // Copies share no GL name: the copy uploads its own pixels.
  Texture(const Texture& o);
  Texture& operator=(const Texture& o);
  ~Texture();  // hands the GL name to the backend to free (see takeDestroyedTextures)

  std::string name;  // file path relative to the data folder, or a made-up name
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, first row is the top of the image
  bool mipmaps = true;
  bool bilinear = true;
  bool repeat = true;

  // GL side, owned by the GL backend; 0 until uploaded. Bump `revision` after changing pixels so
  // the backend uploads them again.
  mutable unsigned glId = 0;
  mutable int uploadedRevision = -1;
  int revision = 0;
  // The pixels live on the GPU only (the colour of a render texture): never uploaded from `rgba`.
  bool gpuOnly = false;

  void markChanged() { ++revision; }
};

using TexturePtr = std::shared_ptr<Texture>;

// Loads a PNG/JPEG/TGA file. On failure returns null and sets *error to a sentence naming the file.
TexturePtr loadTextureFile(const std::string& path, std::string* error);

// A texture of one colour (for defaults and tests).
TexturePtr makeSolidTexture(int width, int height, std::uint32_t rgba, const std::string& name);

// GL names of textures destroyed since the last call; the GL backend deletes them.
std::vector<unsigned> takeDestroyedTextures();

// Uploads the texture if needed and returns its GL name. Needs a current GL context; defined by the
// GL backend (engine/render/gl_texture.cpp).
unsigned glTextureFor(const Texture& texture);

}  // namespace eng
