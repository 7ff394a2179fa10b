#include <gtest/gtest.h>

#include <cstdlib>

#include "demo_scene.h"
#include "gl_fixture.h"

namespace eng {
namespace {

using testing::DemoScene;

class GlSceneTest : public testing::GlTest {};

// Writes LOW and HIGH screenshots of the demo scene so a person can look at them.
TEST_F(GlSceneTest, WritesScreenshots) {
  DemoScene scene;
  const char* dir = std::getenv("QM_SCREENSHOT_DIR");
  const std::string base = std::string(dir ? dir : "/tmp") + "/quillmere_render_";
  for (Quality q : {Quality::Low, Quality::High}) {
    renderer_->setQuality(q);
    renderer_->render(scene.frame());
    const auto rgba = renderer_->readPixels(0, 0, kWidth, kHeight);
    std::string error;
    const std::string path = base + (q == Quality::High ? "high" : "low") + ".png";
    EXPECT_TRUE(writePng(path, kWidth, kHeight, rgba, &error)) << error;
  }
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

using testing::DemoScene;

class GlScenePixels : public testing::GlTest {
 protected:
  glm::ivec4 at(const glm::vec3& world) {
    const glm::ivec2 p = project(scene_.camera(), world);
    return pixel(p.x, p.y);
  }
  DemoScene scene_;
};

TEST_F(GlScenePixels, SkyIsTheGradientTopColourAtTheTop) {
  renderer_->render(scene_.frame());
  // The camera looks down a little, so the top row is well above the horizon: bluer than the
  // horizon colour, close to the top colour.
  const glm::ivec4 top = pixel(kWidth / 2, kHeight - 1);
  EXPECT_GT(top.b, top.r + 40);
  EXPECT_NEAR(top.b, 0.9 * 255, 40);
  EXPECT_EQ(top.a, 255);
}

TEST_F(GlScenePixels, SunnyFaceIsBrighterThanTheShadedFace) {
  for (Quality q : {Quality::Low, Quality::High}) {
    renderer_->setQuality(q);
    renderer_->render(scene_.frame());
    const glm::ivec4 sunny = at({1.0f, 1.0f, 0.0f});   // +X face centre
    const glm::ivec4 shaded = at({0.0f, 1.0f, 1.0f});  // +Z face centre
    EXPECT_GT(brightness(sunny), brightness(shaded) + 150) << "quality " << static_cast<int>(q);
    // The shaded face still gets the ambient light, tinted by the box colour.
    EXPECT_GT(shaded.r, shaded.b);
    EXPECT_GT(brightness(shaded), 60);
  }
}

TEST_F(GlScenePixels, HighQualityCastsTheBoxShadowAndLowDoesNot) {
  renderer_->setQuality(Quality::Low);
  renderer_->render(scene_.frame());
  const glm::ivec4 lowShadow = at(scene_.shadowPoint), lowSun = at(scene_.sunPoint);
  renderer_->setQuality(Quality::High);
  renderer_->render(scene_.frame());
  const glm::ivec4 highShadow = at(scene_.shadowPoint), highSun = at(scene_.sunPoint);

  EXPECT_NEAR(brightness(lowShadow), brightness(lowSun), 30);  // no shadows on LOW
  EXPECT_LT(brightness(highShadow), brightness(lowShadow) - 100);
  EXPECT_NEAR(brightness(highSun), brightness(lowSun), 30);  // open ground is not darkened
}

}  // namespace
}  // namespace eng
