// A floating-point RGBA image that shapes are painted into with anti-aliased coverage.
#pragma once

#include <functional>
#include <vector>

#include "geom.h"
#include "shapes.h"

using Paint = std::function<Rgba(V2)>;

Paint solid(Rgba c);
Paint linear(V2 from, V2 to, Rgba c0, Rgba c1);
Paint radial(V2 centre, float radius, Rgba inner, Rgba outer);
Paint vertical(float top, float bottom, Rgba c0, Rgba c1);

class Canvas {
 public:
  Canvas(int width, int height, Rgba clear = {});

  int width() const { return width_; }
  int height() const { return height_; }

  // When tiled, shapes wrap around the edges so the image repeats without a seam.
  void setTiled(bool tiled) { tiled_ = tiled; }

  // soft is the width of the edge ramp in pixels: 1 for a crisp anti-aliased edge.
  void fill(const Shape& shape, const Paint& paint, float soft = 1);
  void fill(const Shape& shape, Rgba c, float soft = 1) { fill(shape, solid(c), soft); }
  void stroke(const Shape& shape, float width, Rgba c) { fill(outline(shape, width), c); }
  void shadow(const Shape& shape, V2 offset, float blur, Rgba c) {
    fill(moved(shape, offset), c, blur);
  }

  void blend(int x, int y, Rgba c, float coverage);
  Rgba get(int x, int y) const;
  void set(int x, int y, Rgba c);
  // Replaces each pixel by fn(x, y, old colour); colours are straight alpha.
  void apply(const std::function<Rgba(int, int, Rgba)>& fn);
  // Bilinear sample in pixel units, clamped at the border.
  Rgba sample(float x, float y) const;
  // Paints src scaled into the rectangle at (x, y) of size (w, h).
  void draw(const Canvas& src, float x, float y, float w, float h);

 private:
  float distance(const Shape& shape, V2 p) const;
  void fillBlock(const Shape& shape, const Paint& paint, float soft, int x0, int y0, int x1,
                 int y1);

  int width_, height_;
  bool tiled_ = false;
  std::vector<Rgba> px_;  // premultiplied
};
