// A lit material with a lighting lookup takes its lighting from the texture at (N·L, N·V), in each
// mode as docs/rendering.md gives it, at either quality.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "gl_fixture.h"

namespace eng {
namespace {

constexpr glm::vec3 kCentre{0, 0, 5};
const glm::vec3 kAmbient{0.08f, 0.1f, 0.12f};
const glm::vec4 kAlbedo{0.9f, 0.8f, 0.7f, 1.0f};
constexpr int kSize = 4;

// The lookup's texel (x, y), counted from the bottom-left: linear in both, so a bilinear blend
// between texels is this same function at fractional coordinates.
glm::vec4 texelAt(float x, float y) {
  return glm::vec4(40 + 50 * x, 30 + 50 * y, 20 + 30 * x + 20 * y, 250 - 40 * y - 10 * x) / 255.0f;
}

TexturePtr lookupTexture() {
  auto t = std::make_shared<Texture>();
  t->name = "lookup";
  t->width = t->height = kSize;
  t->rgba.resize(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const glm::vec4 c = texelAt(x, y) * 255.0f;
      for (int k = 0; k < 4; ++k)
        t->rgba[((kSize - 1 - y) * kSize + x) * 4 + k] =
            static_cast<std::uint8_t>(std::lround(c[k]));
    }
  }
  return t;  // repeating, as a texture is by default: the look-up must still stop at the edges
}

// The lookup at (N·L, N·V) as the renderer reads it: texel x holds N·L = 2x / size - 1.
glm::vec4 lookup(float ndl, float ndv) {
  const float x = std::clamp((ndl * 0.5f + 0.5f) * kSize, 0.0f, kSize - 1.0f);
  const float y = std::clamp(ndv * kSize, 0.0f, kSize - 1.0f);
  return texelAt(x, y);
}

struct Lamp {
  bool point;
  float ndl;  // the angle to the surface normal at the quad's centre
  glm::vec3 color;
};

struct LookupCase {
  const char* name;
  LookupMode mode;
  float ndv;  // at the quad's centre: the quad turns away from the camera by acos(ndv)
  std::vector<Lamp> lamps;
};

// The quad's normal when it is turned so that N·V is `ndv` at its centre.
glm::vec3 normalFor(float ndv) {
  const float s = std::sqrt(1 - ndv * ndv);
  return {-s, 0, -ndv};
}

// A light whose direction at the centre makes the given angle with the normal n.
LightDesc lightFor(const Lamp& lamp, const glm::vec3& n) {
  const glm::vec3 towards = lamp.ndl * n + std::sqrt(1 - lamp.ndl * lamp.ndl) * glm::vec3(0, 1, 0);
  LightDesc l;
  l.color = lamp.color;
  l.intensity = 1.0f;
  if (!lamp.point) {
    l.direction = -towards;
    return l;
  }
  l.type = LightType::Point;
  l.position = kCentre + 2.0f * towards;
  l.range = 4.0f;  // 2 units away: the fade is (1 - 0.25)^2
  return l;
}

glm::vec3 expected(const LookupCase& c) {
  glm::vec3 light = kAmbient, highlight(0.0f);
  for (const Lamp& lamp : c.lamps) {
    const glm::vec3 reach = lamp.color * (lamp.point ? 0.5625f : 1.0f);
    const glm::vec4 t = lookup(lamp.ndl, c.ndv);
    if (c.mode == LookupMode::Terms) {
      light += reach * (t.r + t.g);
      highlight += reach * t.b;
    } else {
      light += reach * glm::vec3(t);
    }
  }
  const glm::vec4 view = lookup(0.0f, c.ndv);
  glm::vec3 rgb = glm::vec3(kAlbedo) * light + highlight;  // the highlight is white
  if (c.mode == LookupMode::Terms) rgb += kAmbient * view.a;
  if (c.mode == LookupMode::Toon) rgb *= view.a;
  return glm::min(rgb, glm::vec3(1.0f));
}

std::vector<LookupCase> cases() {
  const glm::vec3 warm{0.5f, 0.4f, 0.3f}, cool{0.2f, 0.3f, 0.45f};
  return {
      {"terms, no light", LookupMode::Terms, 0.5f, {}},
      {"terms, a sun in front", LookupMode::Terms, 0.5f, {{false, 0.5f, warm}}},
      {"terms, a sun behind and a lamp",
       LookupMode::Terms,
       0.75f,
       {{false, -0.5f, cool}, {true, 0.25f, warm}}},
      {"color, a sun between two texels", LookupMode::Color, 0.25f, {{false, 0.25f, warm}}},
      {"color, a lamp and a sun",
       LookupMode::Color,
       0.5f,
       {{true, -1.0f, cool}, {false, 0.5f, warm}}},
      {"toon, a sun straight on, past the last texel",
       LookupMode::Toon,
       0.25f,
       {{false, 1.0f, warm}}},
      {"toon, at grazing view", LookupMode::Toon, 0.1f, {{false, 0.0f, warm}}},
  };
}

class GlLookup : public testing::GlTest {
 protected:
  // The centre pixel of the quad lit as the case says, with `blocker` (if any) casting a shadow.
  glm::ivec4 draw(const LookupCase& c, const MeshData* blocker = nullptr) {
    Material m(ShaderKind::Lit);
    m.setColor(kAlbedo);
    m.setTexture("_LookupTex", lookupTexture());
    m.setLookupMode(c.mode);
    const glm::vec3 n = normalFor(c.ndv);
    // The quad faces -Z; turning it about Y by acos(ndv) turns its normal to n.
    const glm::mat4 model =
        glm::rotate(glm::translate(glm::mat4(1.0f), kCentre), std::acos(c.ndv), glm::vec3(0, 1, 0));
    FrameDesc f;
    CameraDesc cam;
    cam.view = viewFromPose(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    cam.clearFlags = ClearFlags::SolidColor;
    f.cameras.push_back(cam);
    f.items.push_back({quad_.get(), &m, model, 0, 1});
    for (const Lamp& lamp : c.lamps)
      f.lights.push_back(lightFor(lamp, n));
    if (blocker) {
      // Between the first light and the quad's centre, above the camera's line of sight.
      const glm::vec3 at = kCentre - 1.5f * f.lights[0].direction;
      f.items.push_back({blocker, &m, glm::translate(glm::mat4(1.0f), at), 0, 2});
    }
    f.ambient = kAmbient;
    renderer_->render(f);
    return pixel(kWidth / 2, kHeight / 2);
  }
  static void expectColour(const glm::ivec4& got, const glm::vec3& want01) {
    const glm::vec3 want = want01 * 255.0f;
    EXPECT_NEAR(got.r, want.r, 3);
    EXPECT_NEAR(got.g, want.g, 3);
    EXPECT_NEAR(got.b, want.b, 3);
  }

  MeshPtr quad_ = makeQuad(4.0f, 4.0f);
};

TEST_F(GlLookup, EachModeLightsFromTheLookupAtEitherQuality) {
  for (Quality q : {Quality::Low, Quality::High}) {
    renderer_->setQuality(q);
    for (const LookupCase& c : cases()) {
      SCOPED_TRACE(std::string(q == Quality::High ? "HIGH, " : "LOW, ") + c.name);
      expectColour(draw(c), expected(c));
    }
  }
}

TEST_F(GlLookup, InShadowTheSurfaceShowsTheLookupsSideTurnedFromTheLight) {
  renderer_->setQuality(Quality::High);
  const glm::vec3 warm{0.5f, 0.4f, 0.3f};
  const LookupCase lit{"terms, a sun in front", LookupMode::Terms, 0.5f, {{false, 0.5f, warm}}};
  LookupCase shadowed = lit;
  shadowed.lamps[0].ndl = 0.0f;  // what a shadowed surface reads, its light where it stands
  auto box = makeBox();
  expectColour(draw(lit, box.get()), expected(shadowed));
  expectColour(draw(lit), expected(lit));
}

}  // namespace
}  // namespace eng
