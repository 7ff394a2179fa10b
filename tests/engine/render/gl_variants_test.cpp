// Each draw is compiled with only the features it uses. These tests hold the drawn colours to the
// lighting the docs describe, over every mix of quality, lights, fog and material features, and the
// six-sided sky to its face layout.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

#include "gl_fixture.h"

namespace eng {
namespace {

// A 4 x 4 quad at z = 5 facing a camera at the origin; every light sits on the view axis, so the
// four corners are lit alike and the centre pixel shows a per-vertex light as it is at a corner.
constexpr glm::vec3 kCentre{0, 0, 5}, kCorner{2, 2, 5}, kNormal{0, 0, -1};

struct LightMix {
  const char* name;
  std::vector<LightDesc> lights;
};

LightDesc sun(glm::vec3 color, float intensity) {
  LightDesc l;
  l.direction = {0, 0, 1};
  l.color = color;
  l.intensity = intensity;
  return l;
}

LightDesc lamp(float z, glm::vec3 color, bool forcePixel = false) {
  LightDesc l;
  l.type = LightType::Point;
  l.position = {0, 0, z};
  l.range = 6.0f;
  l.color = color;
  l.forcePixel = forcePixel;
  return l;
}

std::vector<LightMix> lightMixes() {
  std::vector<LightMix> mixes = {
      {"none", {}},
      {"sun", {sun({1.0f, 0.6f, 0.3f}, 0.5f)}},
      {"sun and lamp", {lamp(3.0f, {0.1f, 0.3f, 0.2f}), sun({0.5f, 0.5f, 0.4f}, 0.6f)}},
      {"lamp per pixel and lamp",
       {lamp(3.5f, {0.4f, 0.1f, 0.1f}), lamp(3.0f, {0.1f, 0.2f, 0.4f}, true)}},
  };
  LightMix eight{"eight and one too many", {}};
  for (int i = 0; i < 4; ++i) {
    eight.lights.push_back(sun({0.1f, 0.05f * i, 0.1f}, 1.0f));
    eight.lights.push_back(lamp(3.0f + 0.3f * i, {0.05f, 0.1f, 0.02f * i}, i == 2));
  }
  eight.lights.push_back(sun({1.0f, 0.0f, 0.0f}, 1.0f));  // the ninth: left out
  mixes.push_back(eight);
  return mixes;
}

// What one light adds at a point of the quad, as docs/rendering.md gives it.
glm::vec3 lightAt(const LightDesc& l, const glm::vec3& p, glm::vec3* towards) {
  if (l.type == LightType::Directional) {
    *towards = -glm::normalize(l.direction);
    return l.color * l.intensity * std::max(glm::dot(kNormal, *towards), 0.0f);
  }
  const glm::vec3 d = l.position - p;
  *towards = glm::normalize(d);
  const float x = std::min(glm::length(d) / l.range, 1.0f);
  const float att = (1 - x * x) * (1 - x * x);
  return l.color * l.intensity * att * std::max(glm::dot(kNormal, *towards), 0.0f);
}

struct Look {
  glm::vec4 albedo{0.8f, 0.7f, 0.6f, 1.0f};
  bool textured = false;
  bool specular = false;
  bool reflection = false;
};

const glm::vec3 kAmbient{0.1f, 0.1f, 0.15f};
const glm::vec4 kTexel{0.5f, 1.0f, 0.75f, 1.0f};
const glm::vec4 kReflected{0.0f, 0.2f, 1.0f, 1.0f};

glm::vec3 expectedCentre(const std::vector<LightDesc>& lights, Quality q, const FogDesc& fog,
                         const Look& look) {
  glm::vec3 albedo(look.albedo);
  if (look.textured) albedo *= glm::vec3(kTexel);
  glm::vec3 light = kAmbient, highlight(0.0f), towards;
  for (size_t i = 0; i < lights.size() && i < 8; ++i) {
    const bool pixel = q == Quality::High || lights[i].forcePixel;
    const glm::vec3 c = lightAt(lights[i], pixel ? kCentre : kCorner, &towards);
    light += c;
    // The camera sits on the axis, so the half vector of an on-axis light is the normal.
    if (pixel && look.specular) highlight += c;
  }
  glm::vec3 rgb = albedo * light + highlight * 0.5f;
  if (look.reflection) rgb = glm::mix(rgb, glm::vec3(kReflected), 0.5f);
  const float dist = 5.0f;
  if (fog.mode == FogMode::Linear) {
    rgb = glm::mix(fog.color, rgb, std::clamp((fog.end - dist) / (fog.end - fog.start), 0.f, 1.f));
  } else if (fog.mode == FogMode::Exp2) {
    const float d = fog.density * dist;
    rgb = glm::mix(fog.color, rgb, std::exp2(-d * d));
  }
  return glm::min(rgb, glm::vec3(1.0f));
}

class GlVariants : public testing::GlTest {
 protected:
  // The quad at kCentre in front of a camera at the origin, on a black background.
  static FrameDesc quadFrame(const MeshData& quad, const Material& m) {
    FrameDesc f;
    CameraDesc c;
    c.view = viewFromPose(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    c.clearFlags = ClearFlags::SolidColor;
    f.cameras.push_back(c);
    f.items.push_back({&quad, &m, glm::translate(glm::mat4(1.0f), kCentre), 0, 1});
    return f;
  }
  Material material(const Look& look) {
    Material m(ShaderKind::Lit);
    m.setColor(look.albedo);
    if (look.textured) {
      m.setMainTexture(makeSolidTexture(1, 1, 0x80ffbfffu, "texel"));
    }
    if (look.specular) {
      m.setColor("_SpecColor", {0.5f, 0.5f, 0.5f, 1.0f});
      m.setFloat("_Shininess", 0.5f);
    }
    if (look.reflection) m.setTexture("_ReflectionTex", makeSolidTexture(1, 1, 0x0033ffffu, "r"));
    return m;
  }
};

TEST_F(GlVariants, EveryMixOfLightsFogAndFeaturesLightsAsDocumented) {
  FogDesc linear, exp2;
  linear.mode = FogMode::Linear;
  linear.start = 0.0f;
  linear.end = 10.0f;
  linear.color = {0.2f, 0.9f, 0.4f};
  exp2.mode = FogMode::Exp2;
  exp2.density = 0.1f;
  exp2.color = {0.9f, 0.2f, 0.4f};
  const std::vector<std::pair<const char*, FogDesc>> fogs = {
      {"no fog", FogDesc{}}, {"linear fog", linear}, {"exp2 fog", exp2}};
  const std::vector<std::pair<const char*, Look>> looks = {
      {"plain", Look{}},
      {"textured and shiny", Look{{0.8f, 0.7f, 0.6f, 1.0f}, true, true, false}},
      {"reflecting", Look{{0.8f, 0.7f, 0.6f, 1.0f}, false, false, true}},
  };
  auto quad = makeQuad(4.0f, 4.0f);
  for (Quality q : {Quality::Low, Quality::High}) {
    renderer_->setQuality(q);
    for (const LightMix& mix : lightMixes()) {
      for (const auto& [fogName, fog] : fogs) {
        for (const auto& [lookName, look] : looks) {
          const Material m = material(look);
          FrameDesc f = quadFrame(*quad, m);
          f.lights = mix.lights;
          f.ambient = kAmbient;
          f.fog = fog;
          renderer_->render(f);
          const glm::vec3 want = expectedCentre(mix.lights, q, fog, look) * 255.0f;
          const glm::ivec4 got = pixel(kWidth / 2, kHeight / 2);
          SCOPED_TRACE(std::string(q == Quality::High ? "HIGH, " : "LOW, ") + mix.name + ", " +
                       fogName + ", " + lookName);
          EXPECT_NEAR(got.r, want.r, 3);
          EXPECT_NEAR(got.g, want.g, 3);
          EXPECT_NEAR(got.b, want.b, 3);
        }
      }
    }
  }
}

// Six faces, each a 16 x 16 picture of four coloured quarters: looking straight at a face shows
// it upright and unmirrored, as if seen from inside the box.
TEST_F(GlVariants, SixSidedSkyShowsEachFaceUprightWhereItsNameSays) {
  struct Face {
    const char* name;
    glm::vec3 axis;  // the camera turns about it from looking along +Z
    float degrees;
  };
  const Face faces[] = {{"_FrontTex", {0, 1, 0}, 0},  {"_RightTex", {0, 1, 0}, 90},
                        {"_BackTex", {0, 1, 0}, 180}, {"_LeftTex", {0, 1, 0}, -90},
                        {"_UpTex", {1, 0, 0}, -90},   {"_DownTex", {1, 0, 0}, 90}};
  // Quarter colours: red top-left, green top-right, blue bottom-left, white bottom-right, dimmed
  // a different way on each face so a face can't pass for another.
  auto picture = [](int face) {
    auto t = std::make_shared<Texture>();
    t->width = t->height = 16;
    const auto shade = static_cast<std::uint8_t>(255 - 30 * face);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const bool top = y < 8, left = x < 8;
        std::uint8_t px[4] = {0, 0, 0, 255};
        if (top && left) px[0] = shade;
        if (top && !left) px[1] = shade;
        if (!top && left) px[2] = shade;
        if (!top && !left) px[0] = px[1] = px[2] = shade;
        t->rgba.insert(t->rgba.end(), px, px + 4);
      }
    }
    return t;
  };
  Material sky(ShaderKind::Skybox);
  for (int i = 0; i < 6; ++i)
    sky.setTexture(faces[i].name, picture(i));
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(faces[i].name);
    FrameDesc f;
    CameraDesc c;
    c.view = viewFromPose(glm::vec3(0.0f),
                          glm::angleAxis(glm::radians(faces[i].degrees), faces[i].axis));
    c.clearFlags = ClearFlags::Skybox;
    f.cameras.push_back(c);
    f.skybox = &sky;
    renderer_->render(f);
    const int shade = 255 - 30 * i, cx = kWidth / 2, cy = kHeight / 2;
    auto near = [&](glm::ivec4 got, glm::ivec3 want) {
      EXPECT_NEAR(got.r, want.r, 2);
      EXPECT_NEAR(got.g, want.g, 2);
      EXPECT_NEAR(got.b, want.b, 2);
    };
    near(pixel(cx - 40, cy + 40), {shade, 0, 0});  // rows of the screen count from the bottom
    near(pixel(cx + 40, cy + 40), {0, shade, 0});
    near(pixel(cx - 40, cy - 40), {0, 0, shade});
    near(pixel(cx + 40, cy - 40), {shade, shade, shade});
  }
}

// A texture the screen GUI uploaded without mip levels gets them when the 3D renderer minifies it:
// a fine checkerboard far away averages to grey instead of breaking into black and white.
TEST_F(GlVariants, ATextureUploadedWithoutMipLevelsGetsThemWhenMinified) {
  auto checker = std::make_shared<Texture>();
  checker->width = checker->height = 2;
  checker->rgba = {0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255};
  ASSERT_NE(glTextureFor(*checker, false), 0u);
  Material m(ShaderKind::Unlit);
  m.setMainTexture(checker);
  m.setMainTextureScale({256.0f, 256.0f});
  auto quad = makeQuad(4.0f, 4.0f);
  FrameDesc f = quadFrame(*quad, m);
  renderer_->render(f);
  for (int dx : {-9, -4, 0, 5, 11}) {
    EXPECT_NEAR(pixel(kWidth / 2 + dx, kHeight / 2).g, 128, 24) << dx;
  }
}

// A file's pixels are dropped once GL has them; the drawing is unchanged, and the texture is drawn
// again (decoded anew) after a change of revision.
TEST_F(GlVariants, AFileTextureDropsItsPixelsOnceUploaded) {
  const std::string path =
      ::testing::TempDir() + "upload_test_" + std::to_string(::getpid()) + ".png";
  std::string error;
  ASSERT_TRUE(writePng(path, 1, 1, {0, 200, 100, 255}, &error)) << error;
  TexturePtr t = loadTextureFile(path, &error);
  ASSERT_TRUE(t) << error;
  Material m(ShaderKind::Unlit);
  m.setMainTexture(t);
  auto quad = makeQuad(4.0f, 4.0f);
  FrameDesc f = quadFrame(*quad, m);
  for (int pass = 0; pass < 2; ++pass) {
    renderer_->render(f);
    EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), glm::ivec4(0, 200, 100, 255)) << pass;
    EXPECT_TRUE(t->rgba.empty()) << pass;
    ++t->revision;  // uploads again without taking the pixels over as the texture's own
  }
  std::remove(path.c_str());
}

}  // namespace
}  // namespace eng
