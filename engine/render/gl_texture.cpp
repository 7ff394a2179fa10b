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

void uploadLevel0(const Texture& t) {
  if (t.format == TextureFormat::Rgba8) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.rgba.data());
    return;
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.width, t.height, 0, GL_RED, GL_UNSIGNED_BYTE,
               t.rgba.data());
  const GLint whiteWithAlpha[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithAlpha);
}

// Levels 1 and down, made from the pixels held (level 0) on the CPU.
void uploadMipLevels(const Texture& t) {
  std::vector<std::uint8_t> level;
  const std::uint8_t* pixels = t.rgba.data();
  int w = t.width, h = t.height;
  for (int n = 1; w > 1 || h > 1; ++n) {
    level = halveRgba(pixels, w, h, &w, &h);
    pixels = level.data();
    glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  }
}

// A texture first uploaded for a use without mip levels gets them when a use wants them.
void addMipmaps(const Texture& t) {
  if (!t.ensurePixels()) return;
  glBindTexture(GL_TEXTURE_2D, t.glId);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  uploadMipLevels(t);
  t.glHasMipmaps = true;
  setFilters(t);
  t.releasePixels();
}

}  // namespace

unsigned glTextureFor(const Texture& t, bool mipmapped) {
  const bool wantMipmaps = mipmapped && t.mipmaps && !t.gpuOnly && t.format == TextureFormat::Rgba8;
  if (t.gpuOnly || (t.glId != 0 && t.uploadedRevision == t.revision)) {
    if (wantMipmaps && !t.glHasMipmaps && t.glId != 0) addMipmaps(t);
    return t.glId;
  }
  if (!t.ensurePixels() || t.width <= 0) return 0;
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
  uploadLevel0(t);
  if (wantMipmaps) uploadMipLevels(t);
  t.uploadedRevision = t.revision;
  // GL holds the picture now; a file's pixels can be decoded again should they be needed.
  t.releasePixels();
  return t.glId;
}

}  // namespace eng
