/*
 * Maps shader kinds and lookup modes to text and back, and answers a material's property queries
 * with a fallback when a name was never set. The queries use find() rather than operator[], so
 * reading adds no entries. Texture, offset and scale share one slot per name.
 */
#include "engine/render/material.h"

#include <cstddef>

namespace eng {

namespace {
// Indexed by the enum's value, so the order must follow ShaderKind: "refract" is entry 6, as is
// ShaderKind::Refract.
constexpr const char* kKindNames[] = {"lit",      "unlit",  "transparent", "unlit transparent",
                                      "additive", "skybox", "refract"};
constexpr const char* kLookupNames[] = {"terms", "color", "toon"};

// The match is exact, case included; on failure *out keeps its old value.
template <class Enum, std::size_t N>
bool parseName(const char* const (&names)[N], const std::string& text, Enum* out) {
  for (std::size_t i = 0; i < N; ++i) {
    if (text == names[i]) {
      *out = static_cast<Enum>(i);
      return true;
    }
  }
  return false;
}
}  // namespace

const char* shaderKindName(ShaderKind kind) {
  return kKindNames[static_cast<int>(kind)];
}

bool parseShaderKind(const std::string& text, ShaderKind* out) {
  return parseName(kKindNames, text, out);
}

const char* lookupModeName(LookupMode mode) {
  return kLookupNames[static_cast<int>(mode)];
}

bool parseLookupMode(const std::string& text, LookupMode* out) {
  return parseName(kLookupNames, text, out);
}

bool Material::isTransparent() const {
  return kind_ == ShaderKind::Transparent || kind_ == ShaderKind::UnlitTransparent ||
         kind_ == ShaderKind::Additive || kind_ == ShaderKind::Refract;
}

int Material::renderQueue() const {
  // An explicit queue wins even when it is 0, as the optional records whether one was set.
  if (queue_) return *queue_;
  if (kind_ == ShaderKind::Skybox) return queue::kBackground;
  return isTransparent() ? queue::kTransparent : queue::kGeometry;
}

glm::vec4 Material::colorOr(const std::string& n, const glm::vec4& fallback) const {
  auto it = colors_.find(n);
  return it == colors_.end() ? fallback : it->second;
}

float Material::floatOr(const std::string& n, float fallback) const {
  auto it = floats_.find(n);
  return it == floats_.end() ? fallback : it->second;
}

bool Material::hasTexture(const std::string& n) const {
  auto it = textures_.find(n);
  // Setting only an offset or scale creates a slot with a null texture, so finding the name is not
  // enough.
  return it != textures_.end() && it->second.texture != nullptr;
}

TexturePtr Material::texture(const std::string& n) const {
  auto it = textures_.find(n);
  return it == textures_.end() ? nullptr : it->second.texture;
}

glm::vec2 Material::textureOffset(const std::string& n) const {
  auto it = textures_.find(n);
  return it == textures_.end() ? glm::vec2(0.0f) : it->second.offset;
}

glm::vec2 Material::textureScale(const std::string& n) const {
  auto it = textures_.find(n);
  return it == textures_.end() ? glm::vec2(1.0f) : it->second.scale;
}

const TextureSlot* Material::textureSlot(const std::string& n) const {
  auto it = textures_.find(n);
  // This points at the map's own element: later insertions leave it valid, but it must not outlive
  // the material.
  return it == textures_.end() ? nullptr : &it->second;
}

}  // namespace eng
