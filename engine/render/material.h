#pragma once
// A material: which built-in shader draws it and the named properties that shader reads.
// The main colour and main texture are the properties "_Color" and "_MainTex", so code that sets a
// property by name and code that sets the main colour change the same value.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/texture.h"

namespace eng {

enum class ShaderKind {
  Lit,               // diffuse + specular lighting, shadows on HIGH quality
  Unlit,             // colour x texture, no lighting
  Transparent,       // lit, alpha blended, drawn after opaque things back to front
  UnlitTransparent,  // unlit, alpha blended
  Additive,          // unlit, added onto what is behind (particles, glows)
  Skybox,            // the background; see docs/rendering.md for its properties
  Refract,           // blended; shows the frame drawn so far, shifted by normal maps (glass, drops)
};

const char* shaderKindName(ShaderKind kind);
bool parseShaderKind(const std::string& text, ShaderKind* out);

// How a lit material with a lookup texture ("_LookupTex") reads it: the texture holds lighting as
// a function of N·L (x) and N·V (y), and replaces the usual diffuse terms (docs/rendering.md).
enum class LookupMode {
  Terms,  // red and green: diffuse light, blue: specular, alpha: view-dependent ambient
  Color,  // rgb: the colour each light gives
  Toon,  // rgb: the colour each light gives; alpha darkens the surface (an outline at grazing view)
};

const char* lookupModeName(LookupMode mode);
bool parseLookupMode(const std::string& text, LookupMode* out);

// Draw order buckets; smaller queues draw first.
namespace queue {
constexpr int kBackground = 1000;
constexpr int kGeometry = 2000;
constexpr int kTransparent = 3000;
constexpr int kOverlay = 4000;
}  // namespace queue

struct TextureSlot {
  TexturePtr texture;
  glm::vec2 offset{0.0f};
  glm::vec2 scale{1.0f};
};

class Material {
 public:
  explicit Material(ShaderKind kind = ShaderKind::Lit) : kind_(kind) {}

  // A copy with its own property values (textures are shared, not copied).
  std::shared_ptr<Material> clone() const { return std::make_shared<Material>(*this); }

  std::string name;

  ShaderKind shader() const { return kind_; }
  void setShader(ShaderKind kind) { kind_ = kind; }
  bool isTransparent() const;  // blended: drawn after opaque things, without depth writes

  // Render queue: the shader's default (geometry, or transparent for blended kinds) unless set.
  int renderQueue() const;
  void setRenderQueue(int q) { queue_ = q; }

  glm::vec4 color() const { return colorOr("_Color", glm::vec4(1.0f)); }
  void setColor(const glm::vec4& c) { setColor("_Color", c); }
  TexturePtr mainTexture() const { return texture("_MainTex"); }
  void setMainTexture(TexturePtr t) { setTexture("_MainTex", std::move(t)); }
  glm::vec2 mainTextureOffset() const { return textureOffset("_MainTex"); }
  void setMainTextureOffset(glm::vec2 o) { setTextureOffset("_MainTex", o); }
  glm::vec2 mainTextureScale() const { return textureScale("_MainTex"); }
  void setMainTextureScale(glm::vec2 s) { setTextureScale("_MainTex", s); }

  // Named properties.
  bool hasColor(const std::string& n) const { return colors_.count(n) > 0; }
  glm::vec4 colorOr(const std::string& n, const glm::vec4& fallback) const;
  void setColor(const std::string& n, const glm::vec4& c) { colors_[n] = c; }
  bool hasFloat(const std::string& n) const { return floats_.count(n) > 0; }
  float floatOr(const std::string& n, float fallback) const;
  void setFloat(const std::string& n, float v) { floats_[n] = v; }
  bool hasTexture(const std::string& n) const;
  TexturePtr texture(const std::string& n) const;
  void setTexture(const std::string& n, TexturePtr t) { textures_[n].texture = std::move(t); }
  glm::vec2 textureOffset(const std::string& n) const;
  void setTextureOffset(const std::string& n, glm::vec2 o) { textures_[n].offset = o; }
  glm::vec2 textureScale(const std::string& n) const;
  void setTextureScale(const std::string& n, glm::vec2 s) { textures_[n].scale = s; }
  const TextureSlot* textureSlot(const std::string& n) const;

  // Read only while the material has a "_LookupTex" texture.
  LookupMode lookupMode() const { return lookupMode_; }
  void setLookupMode(LookupMode mode) { lookupMode_ = mode; }

 private:
  ShaderKind kind_;
  LookupMode lookupMode_ = LookupMode::Terms;
  std::optional<int> queue_;
  std::unordered_map<std::string, glm::vec4> colors_;
  std::unordered_map<std::string, float> floats_;
  std::unordered_map<std::string, TextureSlot> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
