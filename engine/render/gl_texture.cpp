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

// A texture first uploaded for a use without mip levels gets them when a use wants them; GL makes
// them from what it holds, so the pixels need not be decoded again.
void addMipmaps(const Texture& t) {
  glBindTexture(GL_TEXTURE_2D, t.glId);
  glGenerateMipmap(GL_TEXTURE_2D);
  t.glHasMipmaps = true;
  setFilters(t);
}

}  // namespace

unsigned glTextureFor(const Texture& t, bool mipmapped) {
  const bool wantMipmaps = mipmapped && t.mipmaps && !t.gpuOnly;
  if (t.gpuOnly || (t.glId != 0 && t.uploadedRevision == t.revision)) {
    if (wantMipmaps && !t.glHasMipmaps && t.glId != 0) addMipmaps(t);
    return t.glId;
  }
  if (!t.ensurePixels() || t.width <= 0) return 0;
  if (t.glId == 0) glGenTextures(1, &t.glId);
  glBindTexture(GL_TEXTURE_2D, t.glId);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               t.rgba.data());
  const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  t.glHasMipmaps = wantMipmaps;
  if (wantMipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  setFilters(t);
  t.uploadedRevision = t.revision;
  // GL holds the picture now; a file's pixels can be decoded again should they be needed.
  t.releasePixels();
  return t.glId;
}

}  // namespace eng
