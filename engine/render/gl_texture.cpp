#include <epoxy/gl.h>

#include "engine/render/texture.h"

namespace eng {

namespace {

void setFilters(const Texture& t) {
  const GLint mag = t.bilinear ? GL_LINEAR : GL_NEAREST;
  GLint min = mag;
  if (t.glHasMipmaps) min = t.bilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
}

void uploadLevel0(const Texture& t, const std::uint8_t* pixels) {
  if (t.format == TextureFormat::Rgba8) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels);
    return;
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.width, t.height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  const GLint whiteWithAlpha[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithAlpha);
}

// Levels 1 and down, made on the CPU from level 0's pixels.
void uploadMipLevels(const Texture& t, const std::uint8_t* pixels) {
  std::vector<std::uint8_t> level;
  int w = t.width, h = t.height;
  for (int n = 1; w > 1 || h > 1; ++n) {
    level = halveRgba(pixels, w, h, &w, &h);
    pixels = level.data();
    glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  }
}

// A texture first uploaded for a use without mip levels gets them when a use wants them.
void addMipmaps(const Texture& t) {
  glBindTexture(GL_TEXTURE_2D, t.glId);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (!t.withPixels([&](const std::uint8_t* pixels) { uploadMipLevels(t, pixels); })) return;
  t.glHasMipmaps = true;
  setFilters(t);
}

void upload(const Texture& t, const std::uint8_t* pixels, bool wantMipmaps) {
  if (t.glId == 0) glGenTextures(1, &t.glId);
  glBindTexture(GL_TEXTURE_2D, t.glId);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  t.glHasMipmaps = wantMipmaps;
  // Filters first: GL sizes the texture's storage by them at the first level's upload, a whole
  // chain of levels for a texture that might be minified.
  setFilters(t);
  uploadLevel0(t, pixels);
  if (wantMipmaps) uploadMipLevels(t, pixels);
  t.uploadedRevision = t.revision;
}

}  // namespace

unsigned glTextureFor(const Texture& t, bool mipmapped) {
  const bool wantMipmaps = mipmapped && t.mipmaps && !t.gpuOnly && t.format == TextureFormat::Rgba8;
  if (t.gpuOnly || (t.glId != 0 && t.uploadedRevision == t.revision)) {
    if (wantMipmaps && !t.glHasMipmaps && t.glId != 0) addMipmaps(t);
    return t.glId;
  }
  // A file's pixels are decoded for the upload only: GL holds the picture from then on.
  if (t.width <= 0 ||
      !t.withPixels([&](const std::uint8_t* pixels) { upload(t, pixels, wantMipmaps); }))
    return 0;
  t.releasePixels();  // any a reader had decoded
  return t.glId;
}

}  // namespace eng
