#pragma once
// Copies of GUI images at the size they are shown. An image drawn well below its own size is read
// from its mip levels, two of them blended for every pixel, which on a software rasteriser is much
// of what a large panel costs. An image shown at a steady size is instead sampled once on the CPU,
// as GL would sample it, into a texture of exactly its pixels, and shown from there, one texel a
// pixel: the same picture for the price of a plain copy, and the full-size picture with its mip
// levels is never uploaded. Belongs to the GUI renderer; needs its GL context.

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
  // The copy to show `q` from (rows from the top); `scale` is the framebuffer pixels per screen
  // unit. A quad whose texture took another new size in the frame before (an animation) is drawn
  // as it is until its size holds for two frames, so a size that changes every frame makes no
  // copies.
  Copy find(const GuiQuad& q, glm::vec2 scale);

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

  bool settled(const Texture* texture, bool newSize, bool shownLastFrame);

  std::map<Key, Entry> entries_;
  // The frame in which each texture was last shown at a size it had no copy for.
  std::map<const Texture*, long> resized_;
  long frame_ = 0;
};

}  // namespace eng
