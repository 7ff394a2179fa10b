// Stage music across reloads, the next level of a stage, a stage change and a bonus level.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "tests/game/level/level_fixture.h"

namespace game::test {
namespace {

int copiesOf(eng::Engine& e, const std::string& name) {
  int n = 0;
  for (auto& o : e.objects()) n += o->alive() && !o->destroyRequested() && o->name() == name;
  return n;
}

struct MusicRun : LevelRun {
  MusicRun() : LevelRun(1, true, 1280, 720, "scenes/1.json") {}
  eng::AudioSource* music(const char* name) {
    eng::GameObject* o = find(name);
    return o ? o->getComponent<eng::AudioSource>() : nullptr;
  }
  void go(int scene) {
    engine().loadScene(scene);
    frames(2);
  }
};

TEST(StageMusic, PlaysOnWithoutRestartAcrossReloadsAndTheStage) {
  LevelRun::sceneFiles_ = {{9, "scenes/test/canyon_music.json"}, {33, "scenes/test/sky_music.json"}};
  MusicRun run;
  run.tapKey("f");
  run.frames(90);
  eng::AudioSource* winter = run.music("Music_winter");
  ASSERT_NE(winter, nullptr);
  ASSERT_TRUE(winter->isPlaying());
  auto& audio = run.engine().system<eng::AudioModule>()->backend();
  const double playedBefore = audio.time(winter->sourceId());

  run.go(1);  // a death or restart reloads the scene
  EXPECT_EQ(run.music("Music_winter"), winter) << "the same source goes on";
  EXPECT_EQ(copiesOf(run.engine(), "Music_winter"), 1) << "the reloaded copy removed itself";
  EXPECT_GT(audio.time(winter->sourceId()), playedBefore) << "not restarted";

  run.go(2);  // the next level of the stage
  EXPECT_EQ(run.music("Music_winter"), winter);

  run.go(9);  // into the next stage: its music starts, the old one is gone
  EXPECT_EQ(run.find("Music_winter"), nullptr);
  ASSERT_NE(run.music("Music_canyon"), nullptr);
  EXPECT_TRUE(run.music("Music_canyon")->isPlaying());

  run.go(33);  // a bonus level keeps what came along, its own music too
  EXPECT_NE(run.find("Music_canyon"), nullptr);
  EXPECT_NE(run.find("MusicSky"), nullptr);
  LevelRun::sceneFiles_.clear();
}

}  // namespace
}  // namespace game::test
