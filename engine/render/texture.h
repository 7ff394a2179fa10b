#pragma once
// A texture: pixels on the CPU side (RGBA8, rows from the top), uploaded to GL on first use.
// Shared by the 3D renderer and the screen GUI.
//
// A texture read from a file holds its pixels only while they are needed: they are decoded at the
// first upload (or the first ensurePixels()) and dropped once GL has them, so a picture is not kept
// twice. Pixels that code has changed (markChanged) are the texture's own from then on and stay.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// How the pixels are kept. Alpha8 is one byte a texel (a coverage mask such as the GUI's glyph
// pages): GL keeps a quarter of the memory and shaders read it as white with that alpha.
enum class TextureFormat { Rgba8, Alpha8 };

struct Texture {
  Texture() = default;
  // Copies share no GL name: the copy uploads its own pixels.
  Texture(const Texture& o);
  Texture& operator=(const Texture& o);
  ~Texture();  // hands the GL name to the backend to free (see takeDestroyedTextures)

  std::string name;  // file path relative to the data folder, or a made-up name
  int width = 0;
  int height = 0;
  // width * height * bytesPerPixel() bytes, first row is the top of the image. Empty while a
  // file's pixels are not decoded: read them after ensurePixels().
  mutable std::vector<std::uint8_t> rgba;
  TextureFormat format = TextureFormat::Rgba8;  // a file's pixels are always Rgba8
  int bytesPerPixel() const { return format == TextureFormat::Alpha8 ? 1 : 4; }
  // The file the pixels come from; empty for pixels made or changed in code.
  std::string source;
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

  // The pixels now differ from the file's: they are kept from here on.
  void markChanged() {
    ++revision;
    source.clear();
  }
  // Decodes the file's pixels if they are not held; false when there are none to be had.
  bool ensurePixels() const;
  // Drops the pixels of a file texture (they can be decoded again); made or changed pixels stay.
  void releasePixels() const;
  // Calls `use` with the pixels: those held, or else the file's, decoded for the call and freed
  // after it without a copy being kept. False (and no call) when there are none to be had.
  bool withPixels(const std::function<void(const std::uint8_t*)>& use) const;

  // GL side: whether the uploaded texture has its mip levels (a texture first uploaded for the
  // screen GUI has none until the 3D renderer wants them).
  mutable bool glHasMipmaps = false;
};

using TexturePtr = std::shared_ptr<Texture>;

// Opens a PNG/JPEG/TGA file: its size now, its pixels when first needed. On failure returns null
// and sets *error to a sentence naming the file.
TexturePtr loadTextureFile(const std::string& path, std::string* error);

// The next mip level of RGBA pixels (rows in either order): max(1, w/2) x max(1, h/2) texels, each
// sampled bilinearly at its centre, as GL's own mipmap generation does; where a side halves evenly
// that is the plain average of two texels. Made on the CPU because a software rasteriser compiles
// a shader for GL's generation, which costs far more than the averaging.
std::vector<std::uint8_t> halveRgba(const std::uint8_t* rgba, int w, int h, int* outW, int* outH);

// A part of a picture as it is shown on the screen: texture coordinates (u, v) from the picture's
// top-left corner (they may run backwards) spread over `width` x `height` pixels.
struct ShownPart {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  int width = 0, height = 0;
  bool repeat = true;  // what lies beyond an edge: the other side, or the edge's own texels
};

// The pixels (rows from the top) GL draws when it shows that part of RGBA pixels with the mip
// levels halveRgba makes and linear filtering within and between them: each pixel samples at its
// centre, from the two levels either side of the shrinking and blended by where it falls between
// them. Made on the CPU, so a picture shown smaller never needs its full size uploaded.
std::vector<std::uint8_t> sampleShown(const std::uint8_t* rgba, int w, int h,
                                      const ShownPart& part);

// A texture of one colour (for defaults and tests).
TexturePtr makeSolidTexture(int width, int height, std::uint32_t rgba, const std::string& name);

// GL names of textures destroyed since the last call; the GL backend deletes them.
std::vector<unsigned> takeDestroyedTextures();

// Uploads the texture if needed and returns its GL name. `mipmapped`: the use minifies the texture
// and wants its mip levels (when the texture asks for mipmaps); the screen GUI draws near 1:1 and
// does without. Needs a current GL context; defined by the GL backend
// (engine/render/gl_texture.cpp).
unsigned glTextureFor(const Texture& texture, bool mipmapped = true);

}  // namespace eng
