// Ball skins are defined as colour over directions on the unit sphere; these turn
// such a definition into a wrap-around map and into a shaded round icon.
#pragma once

#include <functional>

#include "canvas.h"

using SphereFn = std::function<Rgba(V3)>;

// Equirectangular map: x is longitude (the seam at x = 0 and x = w meets itself),
// y runs from the north pole (+y) at the top to the south pole at the bottom.
Canvas equirect(const SphereFn& fn, int w, int h, int samples);

// Direction of the texel centre (u, v) in 0..1 of an equirectangular map.
V3 directionAt(float u, float v);

struct IconView {
  float yaw = 0.5f, pitch = 0.35f;  // turns the ball so its design is seen at an angle
  float margin = 0.06f;             // share of the icon left empty around the ball
  Rgba outline = hex(0x22304a);
};
Canvas sphereIcon(const SphereFn& fn, int size, const IconView& view);
