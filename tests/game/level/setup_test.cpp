// The level set-up by scene index and saved settings, using level 1's file for every index.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/physics_components.h"
#include "tests/game/level/level_fixture.h"

namespace game::test {
namespace {

// The order matters: the names left over are collected in this order and compared as whole lists.
const char* kAllMusic[] = {"Music_winter", "Music_canyon", "Music_forest",   "Music_city",
                           "MusicSky",     "MusicSpace",   "MusicCave",      "MusicSwamp",
                           "MusicNoir",    "MusicRoom",    "MusicUnderwater"};

// Music objects that came along from earlier scenes (tagged so the level file's own music copy is
// not counted), and the menu's weather copies.
void plantCarriedObjects(eng::Engine& e) {
  // Runs before the level loads. Without keepAcrossLoads the load itself would remove these
  // objects, and the test would not show what the set-up removes.
  for (const char* name : kAllMusic) {
    eng::GameObject* music = e.createObject(name);
    music->setTag("Planted");
    e.keepAcrossLoads(music);
  }
  e.keepAcrossLoads(e.createObject("Light Snow 1(Clone)"));
  e.keepAcrossLoads(e.createObject("FX_Rain(Clone)"));
}

// Returns the surviving planted names in the order of kAllMusic. A name that survived twice would
// be listed twice and fail the comparison.
std::vector<std::string> musicLeft(LevelRun& run) {
  run.frame();  // destroys happen at the frame's end
  std::vector<std::string> left;
  for (const char* name : kAllMusic) {
    for (eng::GameObject* o : run.engine().findAllWithTag("Planted")) {
      if (o->name() == name) left.push_back(name);
    }
  }
  return left;
}

TEST(LevelSetUp, KeepsOnlyTheStagesMusicAndRemovesTheMenuWeather) {
  struct Case {
    int scene;
    std::vector<std::string> kept;
  };
  const std::vector<std::string> everything(std::begin(kAllMusic), std::end(kAllMusic));
  // The pairs 8 and 9, 24 and 25, and 32 and 33 sit on either side of a stage change, where an
  // index off by one would show. From 33 on, nothing is removed.
  const Case cases[] = {{1, {"Music_winter"}},  {8, {"Music_winter"}},  {9, {"Music_canyon"}},
                        {12, {"Music_canyon"}}, {17, {"Music_forest"}}, {24, {"Music_forest"}},
                        {25, {"Music_city"}},   {32, {"Music_city"}},   {33, everything},
                        {40, everything}};
  LevelRun::beforeLoad_ = plantCarriedObjects;
  for (const Case& c : cases) {
    LevelRun run(c.scene, true, 1280, 720, "scenes/1.json");
    EXPECT_EQ(musicLeft(run), c.kept) << "scene " << c.scene;
    EXPECT_EQ(run.find("Light Snow 1(Clone)"), nullptr);
    EXPECT_EQ(run.find("FX_Rain(Clone)"), nullptr);
  }
  LevelRun::beforeLoad_ = nullptr;
}

TEST(LevelSetUp, ChoosesThePadFromTheSettings) {
  // Saved choice, then whether the touch pad and the accelerometer pad should be present: 0 keeps
  // the first, 1 the second, 2 both.
  const std::pair<int, std::pair<bool, bool>> cases[] = {
      {0, {true, false}}, {1, {false, true}}, {2, {true, true}}};
  for (auto [choice, active] : cases) {
    LevelRun::beforeLoad_ = [choice](eng::Engine& e) { writeKey(e, keys::Accelerometer, choice); };
    LevelRun run(1);
    EXPECT_EQ(run.find("TouchController") != nullptr, active.first) << choice;
    EXPECT_EQ(run.find("AccelerometerController") != nullptr, active.second) << choice;
    EXPECT_TRUE(run.engine().input().multiTouchEnabled());
  }
  LevelRun::beforeLoad_ = nullptr;
}

TEST(LevelSetUp, SoundQualityGravityAndDragBySceneAndSave) {
  struct Case {
    int scene, volume, quality;
    float wantVolume;
    int wantQuality;
    float gravity, drag;
  };
  // Scenes 39 and 40 are neighbours, which pins the weaker gravity and stronger drag to 40 and not
  // to the bonus levels in general.
  const Case cases[] = {{1, 0, 0, 0.0f, 0, -9.81f, 0.6f},
                        {39, 1, 1, 1.0f, 1, -9.81f, 0.6f},
                        {40, 1, 2, 1.0f, 1, -5.0f, 2.0f}};  // quality 2 leaves the level as it was
  for (const Case& c : cases) {
    LevelRun::beforeLoad_ = [c](eng::Engine& e) {
      writeKey(e, keys::AudioVolume, c.volume);
      writeKey(e, keys::QualityLevel, c.quality);
      // A known starting level, so that a saved 0 must visibly change it and a saved 2 must leave
      // it at 1. The hook runs for each case, so no case inherits the quality of the one before.
      e.setQualityLevel(1);
    };
    LevelRun run(c.scene, true, 1280, 720, "scenes/1.json");
    EXPECT_EQ(run.engine().system<eng::AudioModule>()->masterVolume(), c.wantVolume) << c.scene;
    EXPECT_EQ(run.engine().qualityLevel(), c.wantQuality) << c.scene;
    EXPECT_EQ(run.engine().targetFrameRate(), 45);
    EXPECT_FLOAT_EQ(run.engine().system<eng::PhysicsSystem>()->gravity().y, c.gravity) << c.scene;
    auto* body = run.find("Sphere")->getComponent<eng::Rigidbody>();
    EXPECT_FLOAT_EQ(body->drag, c.drag) << c.scene;
    EXPECT_FLOAT_EQ(body->angularDrag, 0.0f);
  }
  // The hook outlives this test, and leaving it set would write these settings into the next level
  // that is built.
  LevelRun::beforeLoad_ = nullptr;
}

}  // namespace
}  // namespace game::test
