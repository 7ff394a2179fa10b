#pragma once
// Where the sun's shadow map lies for one camera, and which casters can darken what that camera
// sees through it. Plain geometry, no GL: the GL backend draws into the map only the casters this
// lets through.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh.h"

namespace eng {

struct ShadowBox {
  glm::mat4 lightView{1.0f};  // world to the light's space, looking down its -z along the light
  Bounds box;                 // the map's box in that space; +z points back towards the light
  float texel = 0.0f;         // side of one texel of the map, in world units

  glm::mat4 viewProj() const;
};

// The box of a size x size map round the part of the view that `sliceViewProj` sees (the near
// part of a camera's view), for a light travelling along `direction`. It is fitted to a sphere
// round that part, so it stays still as the camera turns, and its centre is snapped to texels, so
// shadow edges do not shimmer as the camera moves. It reaches `behind` further towards the light,
// for casters between the light and the view.
ShadowBox fitShadowBox(const glm::mat4& sliceViewProj, const glm::vec3& direction, int size,
                       float behind);

// Whether a caster can throw a shadow onto anything a camera sees through the map: its box lies in
// the map's box (else the map never holds it), and the room its shadow sweeps, away from the
// light to the map's far side, meets the camera's view. That room is grown by what the map's
// filter reads round a pixel and how far a receiver's lookup is pushed off its surface, so a
// caster it leaves out changes no pixel.
class ShadowReach {
 public:
  ShadowReach(const ShadowBox& map, const glm::mat4& seenViewProj);
  // `local`: the caster's bounds in its own space, placed by `model`.
  bool reaches(const glm::mat4& model, const Bounds& local) const;
  // The texels of a size x size map the camera's pixels can read, as x, y, width, height: round
  // the part of its frustum inside the map's box, grown as the casters' room is. None (zero
  // width) when the camera sees nothing of the box. The rest of the map need not be drawn.
  glm::ivec4 readTexels(int size) const;

 private:
  void findSeenPart(const glm::mat4& seenViewProj);

  glm::mat4 lightView_;
  Bounds box_;
  glm::vec4 seen_[6];  // the camera's frustum planes in the light's space
  float margin_;
  // Across the map (x, y), the part of the camera's frustum inside the map's box; min > max when
  // there is none.
  glm::vec2 seenMin_{1.0f}, seenMax_{-1.0f};
};

}  // namespace eng
