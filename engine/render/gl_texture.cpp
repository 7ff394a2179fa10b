#include <epoxy/gl.h>

#include "engine/render/texture.h"

namespace eng {

unsigned glTextureFor(const Texture& t) {
  if (t.gpuOnly || (t.glId != 0 && t.uploadedRevision == t.revision)) return t.glId;
  if (t.rgba.size() < static_cast<size_t>(t.width) * t.height * 4 || t.width <= 0) return 0;
  if (t.glId == 0) glGenTextures(1, &t.glId);
  glBindTexture(GL_TEXTURE_2D, t.glId);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               t.rgba.data());
  const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  const GLint mag = t.bilinear ? GL_LINEAR : GL_NEAREST;
  GLint min = mag;
  if (t.mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    min = t.bilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  t.uploadedRevision = t.revision;
  return t.glId;
}

}  // namespace eng
