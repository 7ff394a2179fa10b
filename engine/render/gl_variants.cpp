/*
 * Turns a draw's features into a cache number and a block of `#define` lines. Also sorts a frame's
 * lights into the order the lit shaders index them by. Those shaders take their loop bounds from
 * the light counts, so counts and index order must agree.
 */
#include "engine/render/gl_variants.h"

#include <algorithm>

#include "engine/render/gl_shaders.h"

namespace eng {

std::uint64_t ShaderVariant::key() const {
  // Each light count gets four bits, enough for 0 to 8. A fogless lit variant with one per-pixel
  // directional light and a texture gives 4 + 131072 = 131076.
  std::uint64_t k = static_cast<std::uint32_t>(program);
  k |= static_cast<std::uint32_t>(pixelDirectional) << 2;
  k |= static_cast<std::uint32_t>(pixelPoint) << 6;
  k |= static_cast<std::uint32_t>(fog) << 10;
  k |= static_cast<std::uint32_t>(bumps) << 12;
  k |= static_cast<std::uint32_t>(vertexDirectional) << 20;
  k |= static_cast<std::uint32_t>(vertexPoint) << 24;
  k |= static_cast<std::uint32_t>(lookup) << 28;
  const bool flags[] = {shadow, reflection, specular, textured, sixSided, sun};
  for (int i = 0; i < 6; ++i) {
    if (flags[i]) k |= 1u << (14 + i);
  }
  // Bit 32 lies outside a 32-bit integer, so the one being shifted must be 64 bits wide.
  if (vertexColors) k |= std::uint64_t{1} << 32;
  return k;
}

std::string ShaderVariant::defines() const {
  std::string s;
  auto define = [&s](const char* name, int value) {
    s += "#define ";
    s += name;
    s += ' ';
    s += std::to_string(value);
    s += '\n';
  };
  // A name is written even when its value is 0, since the sources also use these in arithmetic
  // such as PIXEL_DIR + PIXEL_POINT.
  define("PIXEL_DIR", pixelDirectional);
  define("PIXEL_POINT", pixelPoint);
  define("VERTEX_DIR", vertexDirectional);
  define("VERTEX_POINT", vertexPoint);
  define("SHADOW", shadow);
  define("REFLECTION", reflection);
  define("SPECULAR", specular);
  define("TEXTURED", textured);
  define("VERTEX_COLOR", vertexColors);
  define("FOG", static_cast<int>(fog));
  define("SIX_SIDED", sixSided);
  define("SUN", sun);
  define("BUMPS", bumps);
  define("LOOKUP", lookup);
  return s;
}

LightOrder orderLights(const std::vector<LightDesc>& lights, bool high, int shadowLight) {
  const int n = std::min(static_cast<int>(lights.size()), glsl::kMaxLights);
  std::vector<int> pixelDir, pixelPoint, vertexDir, vertexPoint;
  for (int i = 0; i < n; ++i) {
    const LightDesc& l = lights[i];
    const bool pixel = high || l.forcePixel || i == shadowLight;
    if (!pixel) {
      (l.type == LightType::Directional ? vertexDir : vertexPoint).push_back(i);
    } else if (l.type == LightType::Directional) {
      // The shadow caster goes first: the programs shade light 0 with the shadow map.
      if (i == shadowLight)
        pixelDir.insert(pixelDir.begin(), i);
      else
        pixelDir.push_back(i);
    } else {
      pixelPoint.push_back(i);
    }
  }
  LightOrder o;
  o.pixelDirectional = static_cast<int>(pixelDir.size());
  o.pixelPoint = static_cast<int>(pixelPoint.size());
  o.vertexDirectional = static_cast<int>(vertexDir.size());
  o.vertexPoint = static_cast<int>(vertexPoint.size());
  // With a point light at 0, directional ones at 1 and 2, `high` set and shadowLight 2, the result
  // is 2, 1, 0.
  o.indices = pixelDir;
  o.indices.insert(o.indices.end(), pixelPoint.begin(), pixelPoint.end());
  o.indices.insert(o.indices.end(), vertexDir.begin(), vertexDir.end());
  o.indices.insert(o.indices.end(), vertexPoint.begin(), vertexPoint.end());
  return o;
}

}  // namespace eng
