#include "game/effects/lookup_bakers.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

glm::vec4 vec(const eng::Color& c) {
  return {c.r, c.g, c.b, c.a};
}

// 8 bits a channel: values outside [0, 1] saturate, and a term that came out undefined is black.
std::uint8_t toByte(float v) {
  if (std::isnan(v)) return 0;
  return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f));
}

int wrapIndex(int i, int n, bool repeat) {
  if (repeat) return ((i % n) + n) % n;
  return std::clamp(i, 0, n - 1);
}

}  // namespace

glm::vec4 texturePixel(const eng::Texture& t, int x, int y) {
  const size_t row = static_cast<size_t>(t.height - 1 - y);  // rows are stored from the top
  const std::uint8_t* p = &t.rgba[(row * t.width + x) * 4];
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

glm::vec4 sampleBilinear(const eng::Texture& t, float u, float v) {
  if (t.width <= 0 || t.height <= 0 || !t.ensurePixels()) {
    return glm::vec4(0.0f);
  }
  // Texel centres sit at half-texel positions.
  const float fx = u * t.width - 0.5f, fy = v * t.height - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float ax = fx - x0, ay = fy - y0;
  auto at = [&](int x, int y) {
    return texturePixel(t, wrapIndex(x, t.width, t.repeat), wrapIndex(y, t.height, t.repeat));
  };
  const glm::vec4 bottom = glm::mix(at(x0, y0), at(x0 + 1, y0), ax);
  const glm::vec4 top = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), ax);
  return glm::mix(bottom, top, ay);
}

void LookupBaker::BakeTex() {
  int w = 0, h = 0;
  if (!bakeSize(&w, &h) || w < 1 || h < 1) return;
  lookupTexture.reset();  // the old bake goes now, not at the end of the frame
  auto tex = std::make_shared<eng::Texture>();
  tex->name = gameObject().name() + " lookup";
  tex->width = w;
  tex->height = h;
  tex->rgba.assign(size_t(w) * h * 4, 0);
  tex->mipmaps = true;
  tex->bilinear = true;
  tex->repeat = false;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const glm::vec4 c = GetTexVal(float(x) / float(w), float(y) / float(h));
      std::uint8_t* p = &tex->rgba[(size_t(h - 1 - y) * w + x) * 4];
      for (int k = 0; k < 4; ++k)
        p[k] = toByte(c[k]);
    }
  }
  tex->markChanged();
  lookupTexture = std::move(tex);
}

// ---------------------------------------------------------------- specular and rim

glm::vec4 MobileISpecLookupTexture::GetTexVal(float nl, float vdl) const {
  const float n = (nl - 0.5f) * 2.0f;
  const float rim = std::pow(1.0f - vdl, RimPower) * RimStrength;
  const float red = DiffuseStrength * std::max(0.0f, n) + rim * (1.0f - RimBalance);
  const float green = BackColorStrength * std::max(0.0f, -n) + RimBalance * rim;
  float s = clamp01((n + (0.5f * vdl + 0.5f) - 0.5f) / specDenom);
  s = std::pow(s, DirectSlope);
  s = std::pow(s, DirectShininess * 128.0f);
  const float blue = s * DirectSpec;
  const float alpha =
      std::pow(vdl, IndirectView * 128.0f) * IndirectBalance +
      std::pow(clamp01(0.8f - vdl), IndirectFresnel * 9.0f) * (1.0f - IndirectBalance);
  return {red, green, blue, alpha};
}

bool MobileISpecLookupTexture::bakeSize(int* w, int* h) const {
  *w = width;
  *h = height;
  return true;
}

// ---------------------------------------------------------------- skin

glm::vec4 MobileSkinLookupTexture::GetTexVal(float nl, float vdl) const {
  const float n = (nl - 0.5f) * 2.0f;
  const float key = DiffuseStrength * std::max(0.0f, n);
  const float back = BackColorStrength * std::max(0.0f, -n);
  const float kill =
      std::max(0.0f, 1.0f - SkinFrontKill * std::max(0.0f, n) - SkinBackKill * std::max(0.0f, -n));
  const float o = SkinOffset + 0.01f;
  const float b = clamp01(kill * SkinPreMul * clamp01(clamp01(vdl - o) * (1.0f / o)));
  float skin = std::pow(b, (1.0f - vdl) * SkinPow + 1.0f) * SkinMul;
  float fill = std::max(0.0f, (1.0f - key) - back);
  // Whether the fill gives way to the skin before or after the back light leaves the skin.
  if (!ReplaceFill) skin = std::max(0.0f, skin - back * std::min(1.0f, SkinMul));
  fill = std::max(0.0f, fill - skin);
  if (ReplaceFill) skin = std::max(0.0f, skin - back * std::min(1.0f, SkinMul));
  return vec(KeyColor) * key + vec(BackColor) * back + vec(FillColor) * fill +
         vec(SkinColor) * skin;
}

bool MobileSkinLookupTexture::bakeSize(int* w, int* h) const {
  *w = width;
  *h = height;
  return true;
}

// ---------------------------------------------------------------- toon ramp

glm::vec4 ToonPack::GetTexVal(float nl, float vdl) const {
  const glm::vec4 c = gradient ? sampleBilinear(*gradient, nl, vdl) : glm::vec4(0.0f);
  const float o = std::min(std::pow(1.0f - vdl, OLP) * 100.0f, 1.0f);
  return {c.r, c.g, c.b, 1.0f - std::pow(o, Sharpness)};
}

bool ToonPack::bakeSize(int* w, int* h) const {
  if (!gradient) return false;
  *w = gradient->width;
  *h = gradient->height;
  return true;
}

}  // namespace game
