// Every level, played: each scene carries its stage's look, and each recorded run
// (data/runs/<n>.txt, made by the autopilot) replays headless to the finish inside the level's star
// time, with the finish's writes in the saved progress and no hazard left unwired. The deadly
// hazards kill in their own half of the track and spare the lane the route takes. QM_RECORD_RUNS="3
// 7 12" (or "all") re-records runs with the autopilot.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/render_components.h"
#include "game/level/aids/reduced.h"
#include "game/level/deaths/deaths.h"
#include "game/level/screen/guis.h"
#include "game/level/setup/arrow_pad.h"
#include "game/level/setup/initialize_game.h"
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
  // Every hazard and mechanism the run met is wired to the ball.
  for (const std::string& line : run.engine().logLines())
    EXPECT_EQ(line.find("is not set"), std::string::npos) << "level " << level << ": " << line;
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
  sea.startPlay();
  sea.frame([](eng::InputState& in) { in.pressKey("w"); });
  sea.frames(4 * kFps);
  const glm::vec3 v = sea.find("Sphere")->getComponent<eng::Rigidbody>()->velocity();
  EXPECT_LT(glm::length(v), 5.0f) << "the water's drag holds a pushed ball to a crawl";
  EXPECT_GT(glm::length(v), 2.0f);
}

// The route's nearest point to p, on the ground plane: where the autopilot passes a hazard.
glm::vec2 nearestOnRoute(const std::vector<Waypoint>& route, glm::vec2 p) {
  glm::vec2 best = {route[0].at.x, route[0].at.z};
  for (size_t i = 0; i + 1 < route.size(); ++i) {
    const glm::vec2 a(route[i].at.x, route[i].at.z), b(route[i + 1].at.x, route[i + 1].at.z);
    const float l2 = glm::dot(b - a, b - a);
    const float t = l2 > 0 ? std::clamp(glm::dot(p - a, b - a) / l2, 0.0f, 1.0f) : 0.0f;
    const glm::vec2 q = a + t * (b - a);
    if (glm::length(q - p) < glm::length(best - p)) best = q;
  }
  return best;
}

// The hazards that kill: name stem and the seconds that cover their cycle.
const std::map<std::string, int> kDeadly = {{"Pendulum", 5},   {"Shaker", 5},     {"GlassFloor", 4},
                                            {"SawSpawner", 5}, {"FlameJet", 5},   {"Guillotine", 5},
                                            {"Mine", 2},       {"SimpleMine", 2}, {"Shell", 4}};

std::string stem(const std::string& name) {
  return name.substr(0, name.find_first_of("0123456789"));
}

// A death sound plays: a clip that does not loop on the source of a death volume (a hazard's
// own hum loops), or a one-shot over it.
bool deathHeard(eng::Engine& engine) {
  auto* audio = engine.system<eng::AudioModule>();
  for (const auto& o : engine.objects()) {
    if (!o->alive()) continue;
    const bool deadly = o->getComponent<TriggerDeath>() || o->getComponent<Miny>() ||
                        o->getComponent<Mine>() || o->getComponent<OysterDeath>();
    auto* source = o->getComponent<eng::AudioSource>();
    if (!deadly || !source || !source->sourceId()) continue;
    if (source->isPlaying() && source->clip && !source->loop) return true;
    if (audio->backend().playingOneShots(source->sourceId()) > 0) return true;
  }
  return false;
}

struct Death {
  bool died = false, heard = false;
};

// Holds the ball over `spot` (it may still fall) for `seconds` after the start: whether it died,
// and whether its death was heard in the frames that followed.
Death deathAt(int level, glm::vec2 spot, float trackY, int seconds) {
  LevelRun run(level);
  run.startPlay();
  eng::GameObject* ball = run.find("Sphere");
  ball->transform().setPosition({spot.x, trackY + 0.55f, spot.y});
  for (int f = 0; f < seconds * kFps; ++f) {
    auto* body = ball->getComponent<eng::Rigidbody>();
    const glm::vec3 p = ball->transform().position();
    ball->transform().setPosition({spot.x, p.y, spot.y});
    body->setVelocity({0, std::min(body->velocity().y, 0.0f), 0});
    run.frame();
    if (ball->getComponent<eng::MeshRenderer>()->enabled()) continue;
    Death d{true, deathHeard(run.engine())};
    // An oyster comes for the ball a moment after its shell has closed.
    for (int g = 0; g < kFps && !d.heard; ++g) {
      run.frame();
      d.heard = deathHeard(run.engine());
    }
    return d;
  }
  return {};
}

// Every deadly hazard placed in a level kills a ball held in its own half of the track, with its
// death sound, and spares one held where the level's route passes it, whatever its timing.
// The bonus levels carry the reduced screen in place of the full one. It starts on an arrow, not on
// a key; it keeps the level clock the finish records (not what the last level's screen left) and
// the quarter turns the arrow pads steer by.
TEST(LevelScenes, BonusLevelsCarryTheReducedScreenAndItKeepsTheClockAndTurns) {
  for (int level = 33; level <= kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    GUIS::timi = 987654;  // as an earlier level's screen could leave it
    LevelRun run(level);
    eng::GameObject* screen = run.find("GUIElements");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->getComponent<GUIBonus>());
    EXPECT_TRUE(screen->getComponent<timer>());
    EXPECT_FALSE(screen->getComponent<GUIS>());
    run.tapKey("f");
    EXPECT_EQ(run.engine().timeScale(), 0.0f) << "the reduced screen has no key start";
    run.startPlay();
    EXPECT_EQ(run.engine().timeScale(), 1.0f);
    run.frames(kFps);
    const double since = run.engine().time().timeSinceLevelLoad();
    EXPECT_EQ(GUIS::timi, static_cast<int>(since * 1000.0));
    EXPECT_EQ(timer::seconds, static_cast<int>(since));

    // A right swipe across the upper screen: one quarter turn, for the camera and the pads.
    run.frame([](eng::InputState& in) {
      in.setTouches({eng::Touch{0, {300, 500}, {0, 0}, eng::TouchPhase::Began}});
    });
    run.frame([](eng::InputState& in) {
      in.setTouches({eng::Touch{0, {900, 500}, {0, 0}, eng::TouchPhase::Ended}});
    });
    run.frames(2);
    EXPECT_EQ(GUIS::counter, 1.0f);
    EXPECT_EQ(run.engine().findObjectOfType<TouchController>()->angle, 0.5f);
  }
}

TEST(LevelHazards, EachDeadlyOneKillsInItsHalfAudiblyAndSparesTheRoutesLane) {
  int checked = 0;
  std::map<std::string, int> kinds;
  for (int level = 3; level <= kLevelCount; ++level) {
    std::vector<std::pair<std::string, glm::vec3>> deadly;
    {
      LevelRun run(level);
      eng::GameObject* group = run.find("Hazards");
      if (!group) continue;
      for (eng::Transform* h : group->transform().children()) {
        if (kDeadly.count(stem(h->gameObject().name())))
          deadly.emplace_back(h->gameObject().name(), h->position());
      }
    }
    const std::vector<Waypoint> route = loadRoute(level);
    for (const auto& [name, at] : deadly) {
      SCOPED_TRACE("level " + std::to_string(level) + " " + name);
      const glm::vec2 centre(at.x, at.z);
      const glm::vec2 lane = nearestOnRoute(route, centre);
      ASSERT_GT(glm::length(lane - centre), 1.0f) << "the route keeps to a lane";
      const int seconds = kDeadly.at(stem(name));
      EXPECT_FALSE(deathAt(level, lane, at.y, seconds).died) << "the route's lane is safe";
      const Death d = deathAt(level, 2.0f * centre - lane, at.y, seconds);
      EXPECT_TRUE(d.died) << "its own half kills";
      EXPECT_TRUE(d.heard) << "its death plays a sound";
      ++kinds[stem(name)];
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
  // The shipped levels hold every deadly kind, the counting mines and shell traps among them.
  for (const auto& [kind, seconds] : kDeadly)
    EXPECT_GT(kinds[kind], 0) << kind;
}

// Where the level's hazard groups of one kind stand, and how they are turned.
std::vector<std::pair<glm::vec3, glm::quat>> groupsOf(int level, const std::string& kind) {
  LevelRun run(level);
  std::vector<std::pair<glm::vec3, glm::quat>> found;
  if (eng::GameObject* group = run.find("Hazards")) {
    for (eng::Transform* h : group->transform().children()) {
      if (stem(h->gameObject().name()) == kind) found.emplace_back(h->position(), h->rotation());
    }
  }
  return found;
}

// A ball that rolls at a button's wall without pressing the button stays behind the wall.
TEST(LevelHazards, AWallStopsABallThatMissedItsButton) {
  int checked = 0;
  for (int level = 3; level <= kLevelCount; ++level) {
    for (const auto& [at, turn] : groupsOf(level, "Gate")) {
      SCOPED_TRACE("level " + std::to_string(level));
      const glm::vec3 forward = turn * glm::vec3(0, 0, 1);
      LevelRun run(level);
      run.startPlay();
      eng::GameObject* ball = run.find("Sphere");
      // On the centre line, past the button (it lies in a lane 9 m before the wall).
      ball->transform().setPosition(at - 6.0f * forward + glm::vec3(0, 0.55f, 0));
      ball->getComponent<eng::Rigidbody>()->setVelocity(9.0f * forward);
      run.frames(3 * kFps);
      EXPECT_LT(glm::dot(ball->transform().position() - at, forward), 0.0f) << "through the wall";
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

// A ball steered out of a lift's column on its way up loses the lift's push and comes down.
TEST(LevelHazards, ABallThatLeavesALiftSidewaysComesDown) {
  int checked = 0;
  for (int level = 3; level <= kLevelCount; ++level) {
    for (const auto& [at, turn] : groupsOf(level, "Lift")) {
      SCOPED_TRACE("level " + std::to_string(level));
      LevelRun run(level);
      run.startPlay();
      eng::GameObject* ball = run.find("Sphere");
      ball->transform().setPosition(at + glm::vec3(0, 0.55f, 0));
      run.frames(kFps / 2);
      ball->getComponent<eng::Rigidbody>()->setVelocity(4.0f * (turn * glm::vec3(1, 0, 0)));
      run.frames(6 * kFps);
      EXPECT_LT(ball->transform().position().y, at.y + 12.0f) << "carried off upwards";
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

// The route waits for a swinging platform and rides it across its gap whatever point of its swing
// the platform is at when the ball comes.
TEST(LevelHazards, TheAutopilotCrossesEachFerryAtAnyPointOfItsSwing) {
  int checked = 0;
  for (int level = 3; level <= kLevelCount; ++level) {
    if (groupsOf(level, "Ferry").empty()) continue;
    for (double delay = 0.25; delay < 5.0; delay += 0.5) {
      SCOPED_TRACE("level " + std::to_string(level) + ", setting off after " +
                   std::to_string(delay) + " s");
      LevelRun run(level);
      Autopilot pilot(loadRoute(level));
      const RunResult r = drive(run, level, pilot, 120 * kFps, long(delay * kFps));
      EXPECT_TRUE(r.finished) << "the run ended at (" << r.last.x << ", " << r.last.y << ", "
                              << r.last.z << ")";
    }
    ++checked;
  }
  EXPECT_GT(checked, 0);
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
    const std::string start = run.startScript();  // before the finish removes the screen
    Autopilot pilot(loadRoute(level));
    const RunResult r = drive(run, level, pilot, 120 * kFps);
    std::printf("level %d: %s %d ms (star %d), leg %zu, last (%.1f, %.1f, %.1f)\n", level,
                r.finished ? "finished" : "FAILED", r.ms, starTime(level), pilot.leg(), r.last.x,
                r.last.y, r.last.z);
    EXPECT_TRUE(r.finished);
    if (!r.finished || r.ms >= starTime(level)) continue;
    std::ofstream(dataPath("runs/" + std::to_string(level) + ".txt"))
        << "# level " << level << ", autopilot on the keys: " << r.ms << " ms\n"
        << start
        << pilot.script();
  }
}

}  // namespace
}  // namespace game::test
