#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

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

// Boxes merged into one mesh draw the picture they draw one by one, shadows included, in fewer
// calls, also once GL holds their only copy; each box is still seen on its own, and of a batch
// only the boxes seen are drawn.
TEST_F(GlScenePixels, ABatchDrawsWhatItsItemsWouldOfTheItemsSeen) {
  const glm::mat4 near = glm::translate(glm::mat4(1.0f), glm::vec3(-3.0f, 1.0f, -2.0f));
  const glm::mat4 behind = glm::translate(glm::mat4(1.0f), scene_.eye * 2.0f);
  FrameDesc alone = scene_.frame();
  alone.items.push_back({scene_.box.get(), &scene_.boxMat, near, 0, 4});
  alone.items.push_back({scene_.box.get(), &scene_.boxMat, behind, 0, 5});
  // Merged as box, behind, near: the part not seen lies between the two that are.
  FrameDesc batched = alone;
  const auto boxIndices = static_cast<std::uint32_t>(scene_.box->indices.size());
  const int order[] = {1, 4, 3};
  std::vector<MeshPlacement> parts;
  for (int k = 0; k < 3; ++k) {
    DrawItem& it = batched.items[order[k]];
    ASSERT_EQ(it.material, &scene_.boxMat);
    it.batch = 0;
    it.batchFirst = k * boxIndices;
    it.batchCount = boxIndices;
    parts.push_back({it.mesh, it.model});
  }
  const MeshPtr merged = mergeMeshes(parts);
  // As a batch asks: GL keeps the only copy of the vertices, and the second quality's frames
  // still draw from it.
  merged->dropVerticesOnUpload = true;
  const Bounds bounds = merged->bounds();
  batched.batches.push_back({merged.get(), &scene_.boxMat});

  for (Quality q : {Quality::Low, Quality::High}) {
    renderer_->setQuality(q);
    const int aloneCalls = renderer_->render(alone).drawCalls;
    const std::vector<std::uint8_t> expected = renderer_->readPixels(0, 0, kWidth, kHeight);
    const int batchedCalls = renderer_->render(batched).drawCalls;
    EXPECT_EQ(batchedCalls, aloneCalls - 1) << "two boxes seen, one call";
    EXPECT_TRUE(renderer_->wasVisible(4));
    EXPECT_FALSE(renderer_->wasVisible(5)) << "a batched item is culled on its own";
    const std::vector<std::uint8_t> got = renderer_->readPixels(0, 0, kWidth, kHeight);
    int worst = 0;
    for (size_t i = 0; i < got.size(); ++i)
      worst = std::max(worst, std::abs(got[i] - expected[i]));
    EXPECT_LE(worst, 2) << "quality " << static_cast<int>(q);
  }
  EXPECT_TRUE(merged->positions.empty() && merged->normals.empty());
  EXPECT_EQ(merged->indices.size(), 3 * boxIndices) << "the shadow pass counts them";
  EXPECT_EQ(merged->bounds().min, bounds.min);
  EXPECT_EQ(merged->bounds().max, bounds.max);

  // The first part's triangles stand in view but its item is out of it: they are left out.
  renderer_->setQuality(Quality::Low);
  const glm::vec3 spot{3.0f, 0.0f, -3.0f};
  const glm::ivec4 ground = at(spot);
  FrameDesc partly = scene_.frame();
  partly.items.push_back(
      {scene_.box.get(), &scene_.boxMat, behind, 0, 5, true, true, 0, 0, boxIndices});
  partly.items.push_back(
      {scene_.box.get(), &scene_.boxMat, near, 0, 4, true, true, 0, boxIndices, boxIndices});
  const MeshPtr two = mergeMeshes(
      {{scene_.box.get(), glm::translate(glm::mat4(1.0f), spot)}, {scene_.box.get(), near}});
  partly.batches.push_back({two.get(), &scene_.boxMat});
  const int calls = renderer_->render(partly).drawCalls;
  EXPECT_EQ(at(spot), ground);
  EXPECT_EQ(calls, renderer_->render(scene_.frame()).drawCalls + 1);
}

// A far item casts the shadow of the stand-in it is drawn by, alone and in a batch: the picture is
// the one of the stand-in drawn as the item's own mesh. Cast by the finer mesh round it, the
// shadow would darken the middles of the stand-in's faces on its lit side.
TEST_F(GlScenePixels, AFarItemCastsTheShadowOfTheStandInItIsDrawnBy) {
  renderer_->setQuality(Quality::High);
  const MeshPtr fine = makeSphere(0.5f, 48, 32), coarse = makeSphere(0.5f, 8, 4);
  const glm::mat4 model =
      glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(-3.0f, 1.5f, -2.0f)), glm::vec3(3.0f));
  FrameDesc expected = scene_.frame();
  expected.items.push_back({coarse.get(), &scene_.boxMat, model, 0, 4});
  renderer_->render(expected);
  const std::vector<std::uint8_t> want = renderer_->readPixels(0, 0, kWidth, kHeight);

  const MeshPtr merged = mergeMeshes({{fine.get(), model}, {coarse.get(), model}});
  for (bool batched : {false, true}) {
    SCOPED_TRACE(batched ? "batched" : "alone");
    FrameDesc f = scene_.frame();
    f.items.push_back({fine.get(), &scene_.boxMat, model, 0, 4});
    DrawItem& it = f.items.back();
    it.far[0] = {coarse.get(), 1.0f};
    if (batched) {
      it.batch = 0;
      it.batchCount = it.far[0].batchFirst = static_cast<std::uint32_t>(fine->indices.size());
      it.far[0].batchCount = static_cast<std::uint32_t>(coarse->indices.size());
      f.batches.push_back({merged.get(), &scene_.boxMat});
    }
    renderer_->render(f);
    const std::vector<std::uint8_t> got = renderer_->readPixels(0, 0, kWidth, kHeight);
    int worst = 0;
    for (size_t i = 0; i < got.size(); ++i)
      worst = std::max(worst, std::abs(got[i] - want[i]));
    EXPECT_LE(worst, 2);
  }
}

}  // namespace
}  // namespace eng
