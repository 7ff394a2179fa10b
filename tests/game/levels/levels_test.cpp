// Every level, played: each scene carries its stage's look, and each recorded run
// (data/runs/<n>.txt, made by the autopilot) replays headless to the finish inside the level's star
// time, with the finish's writes in the saved progress. QM_RECORD_RUNS="3 7 12" (or "all")
// re-records runs with the autopilot.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/render/render_components.h"
#include "game/level/initialize_game.h"
#include "tests/game/levels/autopilot.h"

namespace game::test {
namespace {

constexpr long kFps = 45;

int starTime(int level) {
  return kStarTimes[level - 1];
}

const char* musicOf(int level) {
  static const char* const kBonus[] = {"MusicSky",   "MusicSky",  "MusicSpace", "MusicCave",
                                       "MusicSwamp", "MusicNoir", "MusicRoom",  "MusicUnderwater"};
  static const char* const kStage[] = {"Music_winter", "Music_canyon", "Music_forest",
                                       "Music_city"};
  return level > kMainLevelCount ? kBonus[level - 33] : kStage[(level - 1) / 8];
}

bool loadScript(int level, eng::InputScript* script, std::string* error) {
  const std::string path = dataPath("runs/" + std::to_string(level) + ".txt");
  std::string text;
  if (!readText(path, &text)) {
    *error = "no recorded run " + path;
    return false;
  }
  return script->parse(text, path, error);
}

// A replay on a save that has just reached `level` (the new-save seeding included).
RunResult replayFresh(int level) {
  LevelRun run(level);
  if (level > 1) writeKey(run.engine(), keys::SavedLevel, level);
  eng::InputScript script;
  std::string error;
  if (!loadScript(level, &script, &error)) {
    ADD_FAILURE() << error;
    return {};
  }
  RunResult r = replay(run, level, script);
  if (r.finished) {
    EXPECT_EQ(readKey(run.engine(), familyKey(keys::Best, level)), r.ms) << "level " << level;
    EXPECT_EQ(readKey(run.engine(), familyKey(keys::Gold, level)), 1) << "level " << level;
    EXPECT_EQ(readKey(run.engine(), keys::SavedLevel), level == 1 ? 2 : level + 1)
        << "level " << level;
  }
  return r;
}

TEST(LevelScenes, EachLoadsWithItsStageMusicSurfacesAndRoute) {
  for (int level = 1; level <= kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    LevelRun run(level);
    ASSERT_EQ(run.engine().lastLoadError(), "");
    EXPECT_NE(run.find("Sphere"), nullptr);
    EXPECT_NE(run.find("FinishVolume"), nullptr);
    EXPECT_NE(run.find("FallOff"), nullptr);
    EXPECT_NE(run.find(musicOf(level)), nullptr) << musicOf(level);
    EXPECT_GE(loadRoute(level).size(), 3u) << "the autopilot needs the level's route";
    if (level >= 3 && level <= 8) {
      EXPECT_NE(run.engine().findWithTag("Snow"), nullptr) << "winter floors are snow";
    }
    if (level >= 25 && level <= 32) {
      EXPECT_NE(run.engine().findWithTag("Metal"), nullptr) << "city decks are metal";
    }
  }
}

TEST(LevelScenes, TheSwampLightIsWiredAndTheSeaFloorIsHeavy) {
  LevelRun swamp(37);
  auto* setup = swamp.find("Sphere")->getComponent<InitializeGame>();
  ASSERT_TRUE(setup->swampPoint);
  EXPECT_NE(setup->swampPoint->gameObject().getComponent<eng::Light>(), nullptr);

  LevelRun sea(40);
  sea.tapKey("f");
  sea.frame([](eng::InputState& in) { in.pressKey("w"); });
  sea.frames(4 * kFps);
  const glm::vec3 v = sea.find("Sphere")->getComponent<eng::Rigidbody>()->velocity();
  EXPECT_LT(glm::length(v), 5.0f) << "the water's drag holds a pushed ball to a crawl";
  EXPECT_GT(glm::length(v), 2.0f);
}

TEST(RecordedRuns, EachFinishesUnderItsStarTimeWithTheFinishWritesAndReplaysTheSame) {
  std::ostringstream table;
  table << "level  star ms  run ms  frames\n";
  double replaySeconds = 0;
  long playedFrames = 0;
  for (int level = 1; level <= kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const auto began = std::chrono::steady_clock::now();
    const RunResult first = replayFresh(level);
    replaySeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    playedFrames += first.frames;
    ASSERT_TRUE(first.finished) << "the run ended at (" << first.last.x << ", " << first.last.y
                                << ", " << first.last.z << ") after " << first.frames << " frames";
    EXPECT_LT(first.ms, starTime(level));
    EXPECT_GT(first.ms, starTime(level) / 3) << "a run this short means the level is too";
    const RunResult second = replayFresh(level);
    EXPECT_EQ(second.ms, first.ms) << "the same keys give the same run";
    table << level << "  " << starTime(level) << "  " << first.ms << "  " << first.frames << "\n";
  }
  const double played = double(playedFrames) / kFps;
  std::printf("%sforty runs: %.1f s of play replayed in %.2f s (%.0fx real time)\n",
              table.str().c_str(), played, replaySeconds, played / replaySeconds);
}

// The physics steps fall differently against the frames once a level is loaded mid-game, so a
// recording replays exactly only from a fresh start; the chain is played by the autopilot itself.
TEST(RecordedRuns, TheFortyPlayedInOrderCarrySavedLevelToTheEnd) {
  LevelRun run(1);
  for (int level = 1; level <= kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    if (level > 1) run.engine().loadSceneNow(level);
    Autopilot pilot(loadRoute(level));
    const RunResult r = drive(run, level, pilot, 120 * kFps);
    ASSERT_TRUE(r.finished) << "the run ended at (" << r.last.x << ", " << r.last.z << ")";
    EXPECT_LT(r.ms, starTime(level));
    EXPECT_EQ(readKey(run.engine(), keys::SavedLevel), level == 1 ? 2 : level + 1);
  }
  EXPECT_EQ(readKey(run.engine(), keys::SavedLevel), 41);
}

// Re-records the runs named in QM_RECORD_RUNS ("all" or level numbers) with the autopilot, keeping
// only those that finish inside the star time.
TEST(RecordedRuns, RecordWhenAsked) {
  const char* which = std::getenv("QM_RECORD_RUNS");
  if (!which) GTEST_SKIP() << "set QM_RECORD_RUNS to re-record";
  std::vector<int> wanted;
  if (std::string(which) == "all") {
    for (int level = 1; level <= kLevelCount; ++level)
      wanted.push_back(level);
  } else {
    std::istringstream in(which);
    for (int level; in >> level;)
      wanted.push_back(level);
  }
  for (int level : wanted) {
    SCOPED_TRACE("level " + std::to_string(level));
    LevelRun run(level);
    Autopilot pilot(loadRoute(level));
    const RunResult r = drive(run, level, pilot, 120 * kFps);
    std::printf("level %d: %s %d ms (star %d), leg %zu, last (%.1f, %.1f, %.1f)\n", level,
                r.finished ? "finished" : "FAILED", r.ms, starTime(level), pilot.leg(), r.last.x,
                r.last.y, r.last.z);
    EXPECT_TRUE(r.finished);
    if (!r.finished || r.ms >= starTime(level)) continue;
    std::ofstream(dataPath("runs/" + std::to_string(level) + ".txt"))
        << "# level " << level << ", autopilot on the keys: " << r.ms << " ms\n"
        << "1 key down f\n2 key up f\n"
        << pilot.script();
  }
}

}  // namespace
}  // namespace game::test
