#pragma once
// Which compiled form of a built-in shader a draw needs. Every feature a draw does not use is left
// out of the program it draws with: a software rasteriser runs both sides of every branch for every
// pixel, so a switched-off feature would still cost its full price. Plain data, no GL.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/light.h"

namespace eng {

enum class ShaderProgram : std::uint8_t { Lit, Unlit, Sky, Refract };

struct ShaderVariant {
  ShaderProgram program = ShaderProgram::Unlit;
  int pixelDirectional = 0;   // lit: directional lights done per pixel (the shadow caster first)
  int pixelPoint = 0;         // lit: point lights done per pixel
  int vertexDirectional = 0;  // lit: directional lights done per vertex
  int vertexPoint = 0;        // lit: point lights done per vertex
  bool shadow = false;        // lit: the first per-pixel light casts the shadow map
  bool reflection = false;    // lit: blends in "_ReflectionTex" in screen space
  bool specular = false;      // lit: highlights from the per-pixel lights
  bool textured = false;      // lit, unlit, refract: samples "_MainTex" (else white)
  bool vertexColors = false;  // lit, unlit, refract: the mesh's colours multiply in (else white)
  FogMode fog = FogMode::Off;
  bool sixSided = false;  // sky: the cube of six face textures, else the gradient
  bool sun = false;       // gradient sky: a sun disc towards the main light
  int bumps = 0;          // refract: normal maps bending the picture (0, 1 or 2)
  // lit: 0, or 1 + the material's LookupMode: every light is done per pixel through the lookup
  int lookup = 0;

  // One number per distinct program, for the program cache.
  std::uint64_t key() const;
  // The "#define" lines that select this variant in the shader sources.
  std::string defines() const;

  bool operator==(const ShaderVariant& o) const { return key() == o.key(); }
};

// The order in which a camera hands its lights to the lit programs: per-pixel directional lights
// (the shadow caster first), per-pixel point lights, then the lights done per vertex, directional
// before point. At most
// glsl::kMaxLights lights, the first ones of the frame.
struct LightOrder {
  std::vector<int> indices;  // into the frame's lights
  int pixelDirectional = 0;
  int pixelPoint = 0;
  int vertexDirectional = 0;
  int vertexPoint = 0;
};

// `high`: every light per pixel; otherwise only lights with forcePixel. `shadowLight`: index of the
// light whose shadow is drawn, or -1.
LightOrder orderLights(const std::vector<LightDesc>& lights, bool high, int shadowLight);

}  // namespace eng
