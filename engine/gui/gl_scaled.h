#pragma once
// Copies of GUI images at the size they are shown. An image drawn well below its own size is read
// from its mip levels, two of them blended for every pixel, which on a software rasteriser is much
// of what a large panel costs. An image shown at the same size frame after frame is drawn once into
// a texture of exactly its pixels and shown from there, one texel a pixel: the same picture for
// the price of a plain copy. Belongs to the GUI renderer; needs its GL context and ImGui context.

#include "engine/gui/draw_list.h"

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <tuple>

struct ImDrawList;

namespace eng {

// Draws one ImGui draw list laid out on a screen of `size`, mapped onto size x framebufferScale
// pixels of the bound framebuffer, through ImGui's OpenGL 3 backend.
void drawImGuiList(ImDrawList& list, glm::vec2 size, glm::vec2 framebufferScale);

class ScaledCopies {
 public:
  ScaledCopies();
  ~ScaledCopies();
  ScaledCopies(const ScaledCopies&) = delete;
  ScaledCopies& operator=(const ScaledCopies&) = delete;

  struct Copy {
    unsigned texture = 0;  // 0: draw the quad from its own texture
    GuiRect rect;          // where to draw the copy: screen units, whole framebuffer pixels
  };

  // Starts a frame; drops the copies no frame has shown for a while.
  void beginFrame();
  // The copy to show `q` from. `source` is the GL name of q's texture with its mip levels and
  // `scale` the framebuffer pixels per screen unit. The first frame a quad is seen at a size
  // draws it as it is, so a size that changes every frame (an animation) makes no copies.
  Copy find(const GuiQuad& q, unsigned source, glm::vec2 scale);

  // Copies made and kept.
  int count() const;

 private:
  using Key = std::tuple<const Texture*, int, int, float, float, float, float>;
  struct Entry {
    std::weak_ptr<Texture> source;
    int revision = 0;
    unsigned texture = 0;
    long lastFrame = 0;
  };

  unsigned draw(const GuiQuad& q, unsigned source, int w, int h);
  void drawQuad(const GuiQuad& q, unsigned source, float w, float h);

  std::map<Key, Entry> entries_;
  long frame_ = 0;
  unsigned framebuffer_ = 0;
  struct Shared;
  std::unique_ptr<Shared> shared_;
};

}  // namespace eng
