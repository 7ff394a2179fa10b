// Rain: the blend step, the streak cycle, the rain level driving tagged elements, and the lens
// drops that fill the view.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/render/particle_components.h"
#include "game/effects/rain.h"
#include "tests/game/effects/effects_fixture.h"

namespace game {
namespace {

using test::EffectsWorld;

// The result is a + (b - a) * t with t held in 0..1 first: 1 to 0.2 by 0.5 gives 0.6, a share of 3
// lands on 0.2 instead of overshooting, and -1 stays at 1. The last row is a step from 0 to 60 by
// a share of 2/45.
TEST(RainFormulas, BlendClampsItsShare) {
  const struct {
    float a, b, t, want;
  } cases[] = {{1, 0.2f, 0, 1},    {1, 0.2f, 0.5f, 0.6f}, {1, 0.2f, 1, 0.2f},
               {1, 0.2f, 3, 0.2f}, {1, 0.2f, -1, 1},      {0, 60, 2.0f / 45, 60 * 2.0f / 45}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(blend(c.a, c.b, c.t), c.want) << c.a << " -> " << c.b << " by " << c.t;
}

// The frame is the whole part of time * 16, modulo 8. 0.49 s gives 7.84, so frame 7; 0.55 s gives
// 8.8, so 8, which wraps to 0; 10.3 s gives 164.8, so 164, which wraps to 4.
TEST(RainFormulas, StreakFramesCycleEveryHalfSecondAtSixteenAFrameOfEight) {
  const struct {
    double time;
    int frame;
  } cases[] = {{0, 0},        {1.0 / 16 - 1e-6, 0},
               {1.0 / 16, 1}, {2.0 / 16 + 1e-6, 2},
               {0.49, 7},     {0.5, 0},
               {0.55, 0},     {10.3, 4}};
  for (const auto& c : cases)
    EXPECT_EQ(cycleFrame(c.time, 16, 8), c.frame) << "at " << c.time;
  // A count of 0 must give index 0 without a modulo by zero.
  EXPECT_EQ(cycleFrame(3.0, 16, 0), 0) << "no frames";
}

// The quad is square, so its side must reach the longer side of the view. For 60 degrees the view
// is 2 * tan(30) = 1.1547 high at distance 1. In portrait that height is already the longer side;
// at 1280x720 the width is, so the side grows to 1.1547 * 1280 / 720 = 2.053.
TEST(RainFormulas, LensQuadCoversTheLongerSideOfTheView) {
  // Half the angle, converted from degrees to radians, spans half the height, hence the factor 2.
  const float h60 = 2 * std::tan(30 * 0.017453292f);
  const struct {
    int w, h;
    float side;
  } cases[] = {{720, 1280, h60}, {1280, 720, h60 * 1280 / 720}, {800, 800, h60}};
  for (const auto& c : cases)
    EXPECT_NEAR(lensQuadSide(60, c.w, c.h), c.side, 1e-5) << c.w << "x" << c.h;
}

// A controller with one element of every tag.
const char* kRainScene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Control", "components": [{"type": "%CLASS%", "rainLevel": %LEVEL%}]},
  {"name": "Particles", "tag": "RainParticles", "components": [
    {"type": "ParticleEmitter", "material": "materials/effects/raindrop.json"}]},
  {"name": "Streaks", "tag": "RainPro", "components": [{"type": "MeshRenderer", "mesh": "quad"}]},
  {"name": "Ripples", "tag": "RainRipples", "components": [
    {"type": "MeshRenderer", "mesh": "plane", "material": "materials/effects/mirror.json"}]},
  {"name": "Sound", "tag": "RainSound", "components": [{"type": "AudioSource", "volume": 0}]},
  {"name": "Fullscreen", "tag": "FullscreenEffectPro", "components": [
    {"type": "MeshRenderer", "mesh": "quad"}]}
]})";

// The tests below share this fixture's world. Those of the controller fill the scene template
// through load(); the others write their own scene text under the same number 3.
class RainControl : public ::testing::Test {
 protected:
  // Each placeholder is 7 characters long and occurs once in the template, so both replace calls
  // rely on that length. The level goes in as a plain JSON number, such as 0.010000 for 0.01. A
  // test may call this several times, and each call starts from the untouched template.
  void load(const std::string& cls, float level) {
    ASSERT_TRUE(world.ready()) << world.error();
    std::string text = kRainScene;
    text.replace(text.find("%CLASS%"), 7, cls);
    text.replace(text.find("%LEVEL%"), 7, std::to_string(level));
    world.scene(3, text);
    world.load(3);
  }
  // Looks the component up on each call, because a reference kept across load() would belong to
  // the scene before. It dereferences the result, so a scene with a "Control" object must be
  // loaded first.
  RainGlobalControl& control() { return *world.find<RainGlobalControl>("Control"); }
  eng::MeshRenderer& fullscreen() { return *world.find<eng::MeshRenderer>("Fullscreen"); }
  EffectsWorld world;
};

// The controller writes the clamped value back into its own field, so the test reads the same
// field it set in the scene. The log line carries the clamped level too, not the one that was
// asked for.
TEST_F(RainControl, LevelIsClampedIntoZeroToTwoAndLogged) {
  const struct {
    float set, reads;
    const char* line;
  } cases[] = {{3, 2, "Rain Level 2"}, {-1, 0, "Rain Level 0"}, {0.5f, 0.5f, "Rain Level 0.5"}};
  for (const auto& c : cases) {
    load("RainGlobalControlIndie", c.set);
    world.frame();
    EXPECT_EQ(control().rainLevel, c.reads);
    // back() on an empty log is undefined, so the test has to stop here if nothing was logged.
    ASSERT_FALSE(world.engine().logLines().empty());
    EXPECT_EQ(world.engine().logLines().back(), c.line);
  }
}

// At level 1 the targets are 0.2 for the particle alpha, 0.3 for the ripple alpha, 60 for the
// streak distortion and 1 for the volume. One frame moves each value by the share t of what is
// left, so the expected values are start + (target - start) * t.
TEST_F(RainControl, EveryTaggedElementClosesItsShareOfTheGapEachFrame) {
  load("RainGlobalControlIndie", 1);
  const float t = 2 * EffectsWorld::kFrame;
  auto* particles = world.find<eng::ParticleEmitter>("Particles");
  const float startAlpha = particles->material->color().a;  // the rain drop material's own
  // Shows that the start is the material's own alpha and not an opaque 1, so the expected value
  // below depends on the copy having taken over that alpha.
  ASSERT_LT(startAlpha, 0.99f);
  const float ripplesAlpha = 1.0f;
  world.frame();
  EXPECT_NEAR(particles->ownMaterial().color().a, startAlpha + (0.2f - startAlpha) * t, 1e-5);
  EXPECT_NEAR(world.find<eng::MeshRenderer>("Ripples")->material().color().a,
              ripplesAlpha + (0.3f - ripplesAlpha) * t, 1e-5);
  // The fallback of -1 makes a property that was not written fail the check. The step starts from
  // 0, so one frame gives 60 * t.
  EXPECT_NEAR(world.find<eng::MeshRenderer>("Streaks")->material().floatOr("_BumpAmt", -1), 60 * t,
              1e-4);
  // From 0 towards 1 the first step is t itself.
  EXPECT_NEAR(world.find<eng::AudioSource>("Sound")->getVolume(), t, 1e-5);
  // A rain sound that turns up later is found by its tag in the next frame.
  eng::GameObject* late = world.engine().createObject("Late Sound");
  late->setTag("RainSound");
  auto* lateSound = late->addComponent<eng::AudioSource>();
  // Starting from silence makes one frame's step exactly t again, whatever the other sound has
  // reached by then.
  lateSound->setVolume(0);
  world.frame();
  EXPECT_NEAR(lateSound->getVolume(), t, 1e-5);
  // Each frame leaves 1 - t of the gap, so the values only approach their targets; 400 frames
  // bring them within the tolerances below.
  world.frame(400);
  EXPECT_NEAR(particles->ownMaterial().color().a, 0.2f, 1e-4) << "reaches the target";
  EXPECT_NEAR(world.find<eng::MeshRenderer>("Streaks")->material().floatOr("_BumpAmt", -1), 60,
              1e-3);
}

// Materials are shared assets, so fading one in place would change other users of the same file.
// The fade has to go into a copy owned by the emitter.
TEST_F(RainControl, ElementsKeepTheirOwnMaterialsApartFromTheSharedOne) {
  load("RainGlobalControlIndie", 1);
  auto* particles = world.find<eng::ParticleEmitter>("Particles");
  const float assetAlpha = particles->material->color().a;
  world.frame(5);
  EXPECT_FLOAT_EQ(particles->material->color().a, assetAlpha) << "the shared asset is untouched";
  EXPECT_LT(particles->ownMaterial().color().a, assetAlpha) << "the own copy fades";
  // Comparing addresses shows that the emitter draws with the faded copy and not with the shared
  // asset.
  EXPECT_EQ(particles->drawnMaterial(), &particles->ownMaterial());
}

// The Pro class sets the renderer's enabled state from level > 0 after clamping, so -3 counts as 0
// and switches it off. The Indie class doesn't touch it, so it stays on even at level 0.
TEST_F(RainControl, ProSwitchesTheFullscreenEffectWithTheRainAndIndieLeavesIt) {
  const struct {
    const char* cls;
    float level;
    bool on;
  } cases[] = {{"RainGlobalControlPro", 0, false},
               {"RainGlobalControlPro", 0.01f, true},
               {"RainGlobalControlPro", -3, false},
               {"RainGlobalControlIndie", 0, true}};
  for (const auto& c : cases) {
    load(c.cls, c.level);
    world.frame();
    EXPECT_EQ(fullscreen().enabled(), c.on) << c.cls << " at " << c.level;
  }
  load("RainGlobalControlPro", 0);
  world.frame();
  // The level is changed on the running component, without a reload, to show that it is read again
  // in later frames and not just at the start.
  control().rainLevel = 0.01f;
  world.frame();
  EXPECT_TRUE(fullscreen().enabled()) << "any level above 0 switches it on again";
}

// The scene holds the controller alone, so the lookup of each tagged element comes back empty. The
// log line shows that the update still ran.
TEST_F(RainControl, ProWithoutAFullscreenEffectStillRuns) {
  ASSERT_TRUE(world.ready());
  world.scene(3, R"({"objects": [{"name": "Control", "components": [
    {"type": "RainGlobalControlPro", "rainLevel": 0}]}]})");
  world.load(3);
  world.frame();
  EXPECT_EQ(world.engine().logLines().back(), "Rain Level 0");
}

// Four frames at 16 a second make a cycle of a quarter of a second. The expected index comes from
// cycleFrame, which has its own test above, fed with the engine's game time after the frame.
TEST_F(RainControl, AnimatorShowsTheFrameOfTheGameTimeAndStopsWithIt) {
  ASSERT_TRUE(world.ready());
  world.scene(3, R"({"objects": [{"name": "Streaks", "components": [
    {"type": "MeshRenderer", "mesh": "quad"},
    {"type": "RainAnimator", "framesPerSecond": 16, "frames": [
      "textures/world/fx/rain_drop.png", "textures/world/fx/snowflake.png",
      "textures/world/fx/spark.png", "textures/world/fx/smoke.png"]}]}]})");
  world.load(3);
  auto* animator = world.find<RainAnimator>("Streaks");
  auto* r = world.find<eng::MeshRenderer>("Streaks");
  for (int i = 0; i < 12; ++i) {
    world.frame();
    const int want = cycleFrame(world.engine().time().time(), 16, 4);
    EXPECT_EQ(r->material().texture("_BumpMap"), animator->frames[want]) << "frame " << i;
  }
  EXPECT_TRUE(RainAnimator::on);
  // A time scale of 0 stops the game time, so the same index must come out however many frames are
  // run.
  world.engine().setTimeScale(0);
  const eng::TexturePtr shown = r->material().texture("_BumpMap");
  world.frame(5);
  EXPECT_EQ(r->material().texture("_BumpMap"), shown) << "game time stands still";
}

// The distortion heads for 0.3 times the camera's pitch, and the pitch is read in 0..360. Tilting
// by -20 degrees therefore aims at 340 * 0.3 = 102 and not at -6. The first frame covers kFrame *
// 0.5 of the way from 0.
TEST_F(RainControl, ScreenEffectFollowsThePitchAsTheEngineReportsIt) {
  ASSERT_TRUE(world.ready());
  world.scene(3, R"({"objects": [
    {"name": "Cam", "rotation": [-20, 0, 0], "components": [{"type": "Camera"}]},
    {"name": "Lens", "components": [{"type": "MeshRenderer", "mesh": "quad"},
      {"type": "RainScreenEffectPro", "cam1": "Cam"}]},
    {"name": "Loose", "components": [{"type": "MeshRenderer", "mesh": "quad"},
      {"type": "RainScreenEffectPro"}]}]})");
  world.load(3);
  world.frame();
  const float target = 340 * 0.3f;  // -20 degrees reads as 340
  EXPECT_NEAR(world.find<eng::MeshRenderer>("Lens")->material().floatOr("_BumpAmt", -1),
              target * EffectsWorld::kFrame * 0.5f, 1e-3);
  // Checks that the property was not written at all; a value of 0 would not show the difference.
  EXPECT_FALSE(world.find<eng::MeshRenderer>("Loose")->material().hasFloat("_BumpAmt"))
      << "without a camera nothing changes";
}

// The odd start pose shows that the component overwrites position and rotation: the quad ends one
// unit ahead of its parent camera, unrotated. At 50 degrees and 1280x720 its side is 2 * tan(25) *
// 1280 / 720 = 1.658. The near plane of exactly 1.0 is not lower than 1.0, so the warning is due
// at the boundary as well.
TEST_F(RainControl, ScreenDropsHangBeforeTheCameraAndFillItsView) {
  ASSERT_TRUE(world.ready());
  world.scene(3, R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "components": [
      {"type": "Camera", "fieldOfView": 50, "nearClipPlane": 1.0}],
     "children": [{"name": "Drops", "position": [3, 4, 5], "rotation": [10, 20, 30],
                   "components": [{"type": "ScreenDrops"}]}]}]})");
  world.load(3);
  world.frame();
  eng::Transform& drops = world.engine().find("Drops")->transform();
  EXPECT_EQ(drops.localPosition(), glm::vec3(0, 0, 1));
  EXPECT_NEAR(glm::length(glm::vec3(drops.localEulerAngles())), 0, 1e-3);
  EXPECT_NEAR(drops.localScale().x, lensQuadSide(50, 1280, 720), 1e-5);
  // Searches the whole log, since the warning need not be its last line.
  const auto& log = world.engine().logLines();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "ScreenDrops::Start() Camera nearClipPlane should be lower than 1.0"),
            log.end());
  // The size is worked out again after the start: in portrait the height is the longer side, so
  // the quad shrinks to 2 * tan(25) = 0.933.
  world.engine().setScreenSize(720, 1280);
  world.frame();
  EXPECT_NEAR(drops.localScale().y, 2 * std::tan(25 * 0.017453292f), 1e-5) << "portrait";
}

// With no camera to fit, the component disables itself and leaves the object's scale as the scene
// set it.
TEST_F(RainControl, ScreenDropsWithoutAnyCameraSwitchOff) {
  ASSERT_TRUE(world.ready());
  world.scene(3, R"({"objects": [{"name": "Drops", "scale": [2, 2, 2],
    "components": [{"type": "ScreenDrops"}]}]})");
  world.load(3);
  world.frame(2);
  EXPECT_FALSE(world.find<ScreenDrops>("Drops")->enabled());
  EXPECT_EQ(world.engine().find("Drops")->transform().localScale(), glm::vec3(2));
}

}  // namespace
}  // namespace game
