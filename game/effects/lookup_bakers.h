#pragma once
// Lighting lookup textures for shaders, addressed by two lighting terms (nl, vdl) in [0, 1]. Each
// class holds one lighting model's parameters and bakes its texture when asked (the scene's
// tooling does; nothing runs while the game plays).

#include <glm/vec4.hpp>

#include <string>

#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/render/texture.h"

namespace game {

// Pixel (x, y) of a texture counted from the bottom-left, as texture coordinates run.
glm::vec4 texturePixel(const eng::Texture& t, int x, int y);
// Bilinear sample at texture coordinates (u, v), wrapping or clamping as the texture does.
glm::vec4 sampleBilinear(const eng::Texture& t, float u, float v);

class LookupBaker : public eng::Behaviour {
 public:
  bool Preview = false;
  std::string TargetPath;
  eng::TexturePtr lookupTexture;

  virtual glm::vec4 GetTexVal(float nl, float vdl) const = 0;
  // Replaces lookupTexture with a new bake; pixel (x, y) holds GetTexVal(x / width, y / height).
  void BakeTex();

 protected:
  // The size to bake at; false to keep the old texture.
  virtual bool bakeSize(int* width, int* height) const = 0;
};

class MobileISpecLookupTexture : public LookupBaker {
 public:
  float DiffuseStrength = 1;
  float BackColorStrength = 1;
  float RimStrength = 1;
  float RimPower = 5;
  float RimBalance = 0.5f;
  float DirectSpec = 1;
  float DirectShininess = 0.5f;
  float DirectSlope = 1;
  float IndirectFresnel = 0.3f;
  float IndirectView = 0.14f;
  float IndirectBalance = 0.5f;
  float specDenom = 1.3f;
  int width = 32;
  int height = 32;

  glm::vec4 GetTexVal(float nl, float vdl) const override;

 protected:
  bool bakeSize(int* w, int* h) const override;
};

class MobileSkinLookupTexture : public LookupBaker {
 public:
  float DiffuseStrength = 1;
  eng::Color KeyColor{1, 1, 1, 1};
  eng::Color FillColor{0.42353f, 0.5f, 0.53333336f, 1};
  float BackColorStrength = 1;
  eng::Color BackColor{0.1294f, 0.1294f, 0.1294f, 1};
  float SkinPreMul = 0.8f;
  float SkinPow = 5;
  float SkinMul = 0.35f;
  float SkinFrontKill = 2.3f;
  float SkinBackKill = 0.15f;
  bool ReplaceFill = false;
  float SkinOffset = 0.05f;
  eng::Color SkinColor{1, 0.153f, 0.0625f, 1};
  int width = 32;
  int height = 32;

  glm::vec4 GetTexVal(float nl, float vdl) const override;

 protected:
  bool bakeSize(int* w, int* h) const override;
};

class ToonPack : public LookupBaker {
 public:
  eng::TexturePtr gradient;
  float OLP = 25;
  float Sharpness = 5;

  glm::vec4 GetTexVal(float nl, float vdl) const override;

 protected:
  bool bakeSize(int* w, int* h) const override;
};

}  // namespace game
