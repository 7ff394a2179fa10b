/*
 * Fits a directional light's shadow map to a slice of the camera's view, and works out which
 * casters and texels matter to it. fitShadowBox() gives a box in light space, where the light
 * looks down -z, and viewProj() turns it into the map's matrix. ShadowReach takes that box with
 * the matrix of what is seen, and moves the view's planes into light space once. It then answers
 * reaches() for each object and readTexels() for the whole map.
 */
#include "engine/render/shadow_map.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/camera.h"

namespace eng {

glm::mat4 ShadowBox::viewProj() const {
  // ortho() takes distances in front of the eye, which are negative z here, so the bounds swap and
  // change sign: z from -26 to 56 becomes near -56, far 26.
  return glm::ortho(box.min.x, box.max.x, box.min.y, box.max.y, -box.max.z, -box.min.z) * lightView;
}

ShadowBox fitShadowBox(const glm::mat4& sliceViewProj, const glm::vec3& direction, int size,
                       float behind) {
  const glm::mat4 inv = glm::inverse(sliceViewProj);
  glm::vec3 corners[8], centre(0.0f);
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the clip-space corner: i = 5 is (1, -1, 1). Dividing by w undoes the
    // perspective.
    glm::vec4 p = inv * glm::vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
    corners[i] = glm::vec3(p) / p.w;
    centre += corners[i] / 8.0f;
  }
  float radius = 0.0f;
  for (const glm::vec3& c : corners)
    radius = std::max(radius, glm::length(c - centre));
  // A sphere round the slice keeps its size as the camera turns, and rounding up hides small float
  // differences, so the texel size stays steady.
  radius = std::ceil(radius);
  ShadowBox map;
  const glm::vec3 dir = glm::normalize(direction);
  // lookAt() needs an up vector that is not parallel to the direction, so a nearly vertical light
  // uses x.
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  map.lightView = glm::lookAt(glm::vec3(0.0f), dir, up);
  glm::vec3 lc = glm::vec3(map.lightView * glm::vec4(centre, 1.0f));
  map.texel = 2.0f * radius / static_cast<float>(size);
  // Moves the box in whole texels, so shadow edges do not shimmer as the camera moves. With radius
  // 16 and size 1024 a texel is 0.03125, and x = 1.05 snaps to 33 texels, 1.03125.
  lc.x = std::floor(lc.x / map.texel) * map.texel;
  lc.y = std::floor(lc.y / map.texel) * map.texel;
  map.box.min = {lc.x - radius, lc.y - radius, lc.z - radius};
  // +z points towards the light, so `behind` takes in casters between the light and the slice.
  map.box.max = {lc.x + radius, lc.y + radius, lc.z + radius + behind};
  return map;
}

ShadowReach::ShadowReach(const ShadowBox& map, const glm::mat4& seenViewProj)
    : lightView_(map.lightView), box_(map.box) {
  // Planes taken from a light-to-clip matrix come out in light space, the space of box_.
  const Frustum seen = Frustum::fromMatrix(seenViewProj * glm::inverse(map.lightView));
  std::copy(std::begin(seen.planes), std::end(seen.planes), seen_);
  // The filter reads 3x3 taps a texel apart, each blending the 2x2 texels round it: a pixel
  // reads texels up to two texels off. Receivers look the map up a little off their surface (at
  // most 0.07 units). Both rounded up.
  margin_ = 3.0f * map.texel + 0.1f;
  findSeenPart(seenViewProj);
}

namespace {

// Cuts a convex polygon down to the side of an axis-aligned plane where p[axis] * sign <= bound.
void clip(std::vector<glm::vec3>& poly, int axis, float sign, float bound) {
  std::vector<glm::vec3> kept;
  for (size_t i = 0; i < poly.size(); ++i) {
    const glm::vec3 a = poly[i], b = poly[(i + 1) % poly.size()];
    const float da = a[axis] * sign - bound, db = b[axis] * sign - bound;
    if (da <= 0.0f) kept.push_back(a);
    // The edge crosses the bound, so the crossing point is added: with bound 10, an edge from 4 to
    // 16 has da = -6 and db = 6, and is cut halfway, at 10. A corner exactly on the bound may
    // appear twice, which does not change the extents.
    if ((da < 0.0f) != (db < 0.0f) && da != db) kept.push_back(a + (b - a) * (da / (da - db)));
  }
  poly = std::move(kept);
}

}  // namespace

// The corners of that part are the frustum's faces cut down to the box, and the box's corners
// inside the frustum.
void ShadowReach::findSeenPart(const glm::mat4& seenViewProj) {
  const glm::mat4 toLight = lightView_ * glm::inverse(seenViewProj);
  glm::vec3 corner[8];
  for (int i = 0; i < 8; ++i) {
    const glm::vec4 p = toLight * glm::vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
    corner[i] = glm::vec3(p) / p.w;
  }
  auto take = [&](const glm::vec3& p) {
    seenMin_ = glm::min(seenMin_, glm::vec2(p));
    seenMax_ = glm::max(seenMax_, glm::vec2(p));
  };
  seenMin_ = glm::vec2(INFINITY);
  seenMax_ = glm::vec2(-INFINITY);
  for (int axis = 0; axis < 3; ++axis) {
    // u and v are the corner bits of the other two axes. For axis 0, side 1, the face is corners
    // 1, 3, 7, 5, in order round its edge as clip() needs.
    const int u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
    for (int side : {0, 1 << axis}) {
      std::vector<glm::vec3> face = {corner[side], corner[side | u], corner[side | u | v],
                                     corner[side | v]};
      for (int a = 0; a < 3; ++a) {
        clip(face, a, 1.0f, box_.max[a]);
        clip(face, a, -1.0f, -box_.min[a]);
      }
      for (const glm::vec3& p : face)
        take(p);
    }
  }
  // Needed when the frustum encloses the box, since its faces are then cut away to nothing.
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 p(i & 1 ? box_.max.x : box_.min.x, i & 2 ? box_.max.y : box_.min.y,
                      i & 4 ? box_.max.z : box_.min.z);
    bool inside = true;
    for (const glm::vec4& plane : seen_)
      inside = inside && glm::dot(glm::vec3(plane), p) + plane.w >= 0.0f;
    if (inside) take(p);
  }
}

glm::ivec4 ShadowReach::readTexels(int size) const {
  // Nothing was taken, so the extents still hold their infinite starting values.
  if (seenMin_.x > seenMax_.x) return {0, 0, 0, 0};
  const glm::vec2 origin(box_.min), span = glm::vec2(box_.max) - origin;
  const glm::vec2 lo = (seenMin_ - margin_ - origin) / span * static_cast<float>(size);
  const glm::vec2 hi = (seenMax_ + margin_ - origin) / span * static_cast<float>(size);
  // Rounds outwards and stays inside the map. With 1024 texels over x -16 to 16, a margin of
  // 0.19375 and a seen part from -2 to 2, the columns run from 441 up to 583, a width of 142.
  const glm::ivec2 from = glm::clamp(glm::ivec2(glm::floor(lo)), glm::ivec2(0), glm::ivec2(size));
  const glm::ivec2 to = glm::clamp(glm::ivec2(glm::ceil(hi)), glm::ivec2(0), glm::ivec2(size));
  return {from.x, from.y, to.x - from.x, to.y - from.y};
}

bool ShadowReach::reaches(const glm::mat4& model, const Bounds& local) const {
  const glm::mat4 m = lightView_ * model;
  const glm::vec3 centre = glm::vec3(m * glm::vec4(local.center(), 1.0f));
  const glm::mat3 turn(m);
  // Absolute columns give the light-space box round the turned one without visiting 8 corners: a
  // quarter turn about z makes half sizes (2, 1, 1) into (1, 2, 1).
  const glm::mat3 spread(glm::abs(turn[0]), glm::abs(turn[1]), glm::abs(turn[2]));
  const glm::vec3 half = spread * (local.size() * 0.5f);
  glm::vec3 lo = centre - half, hi = centre + half;
  for (int a = 0; a < 3; ++a) {
    // Tested before lo.z is lowered, or a caster beyond the box's light end would pass.
    if (lo[a] > box_.max[a] || hi[a] < box_.min[a]) return false;
  }
  // Its shadow runs away from the light, down -z, as far as the map holds depth.
  lo.z = box_.min.z;
  lo -= margin_;
  hi += margin_;
  const glm::vec3 mid = (lo + hi) * 0.5f, reach = (hi - lo) * 0.5f;
  for (const glm::vec4& plane : seen_) {
    const glm::vec3 n(plane);
    // Tests the corner farthest along the plane's normal; if even that is outside, the whole box
    // is. A box near a frustum edge may still pass without touching it, which costs a draw but
    // loses no shadow.
    if (glm::dot(n, mid) + glm::dot(glm::abs(n), reach) + plane.w < 0.0f) return false;
  }
  return true;
}

}  // namespace eng
