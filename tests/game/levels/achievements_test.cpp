// Achievements earned by playing the shipped levels with the desktop's own services client: deaths
// in flame jets and on mines, a bonus level and a stage of golds finished, a league's skin in its
// bonus level, and the one-time
// catch-up of a save with progress at the menu. Each lands in the services file and on the
// Achievements screen. Also the music's pitch slide across a death and a Next, and Escape on a
// services screen over the menu.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/gui/gui_components.h"
#include "engine/render/render_components.h"
#include "engine/services/local_services.h"
#include "engine/services/services_module.h"
#include "game/level/screen/guis.h"
#include "tests/game/levels/autopilot.h"

namespace game::test {
namespace {

constexpr int kFps = 45;

eng::LocalServices& local(LevelRun& run) {
  return dynamic_cast<eng::LocalServices&>(eng::gameServices(run.engine()));
}

void signIn(LevelRun& run) {
  eng::gameServices(run.engine()).signIn({});
  run.frames(2);
  ASSERT_TRUE(eng::gameServices(run.engine()).isSignedIn());
}

bool earned(LevelRun& run, const std::string& id) {
  eng::LocalServices& s = local(run);
  for (const eng::ProgressRow& r : s.db()->progress(s.player())) {
    if (r.achievement == id) return r.percent >= 100.0;
  }
  return false;
}

// The text of the Achievements screen as the player opens it.
std::string achievementsScreen(LevelRun& run) {
  eng::gameServices(run.engine()).showAchievements();
  run.frames(2);
  const std::string text = dumpText(run.engine().system<eng::GuiModule>()->drawList());
  eng::gameServices(run.engine()).closeScreen();
  return text;
}

// Whether the screen lists this achievement as earned: its name on a line, "Unlocked" after it.
bool shownEarned(const std::string& screen, const std::string& name) {
  const size_t at = screen.find(name);
  return at != std::string::npos && screen.find("Unlocked", at) != std::string::npos;
}

// Where the first hazard group of a kind holds its part of that name ("Mine0" holds "Miny").
glm::vec3 positionOf(LevelRun& run, const std::string& group, const std::string& part) {
  for (eng::Transform* h : run.find("Hazards")->transform().children()) {
    if (h->gameObject().name().rfind(group, 0) != 0) continue;
    for (eng::Transform* c : h->children()) {
      if (c->gameObject().name() == part) return c->position();
    }
  }
  ADD_FAILURE() << "no " << group << " holding a " << part << " in the level";
  return {};
}

// Starts the level, holds the ball at `where` until a death hides it, and waits for the reload.
void dieAt(LevelRun& run, glm::vec3 where) {
  run.startPlay();
  eng::GameObject* ball = run.find("Sphere");
  for (int f = 0; f < 6 * kFps && ball->getComponent<eng::MeshRenderer>()->enabled(); ++f) {
    ball->transform().setPosition(where);
    ball->getComponent<eng::Rigidbody>()->setVelocity({0, 0, 0});
    run.frame();
  }
  ASSERT_FALSE(ball->getComponent<eng::MeshRenderer>()->enabled()) << "the ball lived";
  for (int f = 0; f < 3 * kFps && run.engine().timeScale() != 0.0f; ++f)
    run.frame();
  ASSERT_EQ(run.engine().timeScale(), 0.0f) << "the level did not start over";
}

struct DeathCase {
  const char* hazard;  // the group's name stem in level 11
  const char* part;    // the deadly part in it
  const char* key;
  const char* achievement;
  const char* name;  // as the screen says it
};

class DeathCounts : public testing::TestWithParam<DeathCase> {};

// Level 11 holds a flame jet and counting mines.
TEST_P(DeathCounts, TheTwentiethDeathEarnsItsAchievement) {
  const DeathCase& c = GetParam();
  LevelRun run(11);
  writeKey(run.engine(), keys::SavedLevel, 11);
  signIn(run);
  for (int death = 1; death <= 20; ++death) {
    SCOPED_TRACE("death " + std::to_string(death));
    EXPECT_FALSE(earned(run, c.achievement));
    dieAt(run, positionOf(run, c.hazard, c.part) + glm::vec3(0, 0.55f, 0));
    if (testing::Test::HasFatalFailure()) return;
  }
  EXPECT_EQ(readKey(run.engine(), c.key), 20);
  EXPECT_TRUE(earned(run, c.achievement));
  EXPECT_TRUE(shownEarned(achievementsScreen(run), c.name));
}

INSTANTIATE_TEST_SUITE_P(
    Level11, DeathCounts,
    testing::Values(DeathCase{"FlameJet", "FlameJet", keys::FlameCounter,
                              "achievement_dont_play_with_fire", "Don't play with fire"},
                    DeathCase{"Mine", "Miny", keys::MineCounter, "achievement_watch_your_step",
                              "Watch your step"}),
    [](const testing::TestParamInfo<DeathCase>& p) { return std::string(p.param.hazard); });

// A fresh start of the level replays its recorded run to the finish, at its star time.
void replayRecorded(LevelRun& run, int level) {
  eng::InputScript script;
  std::string text, error;
  ASSERT_TRUE(readText(dataPath("runs/" + std::to_string(level) + ".txt"), &text));
  ASSERT_TRUE(script.parse(text, "run", &error)) << error;
  const RunResult r = replay(run, level, script);
  ASSERT_TRUE(r.finished);
  run.frames(kFps);  // the star effect appears, and what it carries reports
  ASSERT_EQ(readKey(run.engine(), familyKey(keys::Gold, level)), 1);
}

TEST(FinishAchievements, ABonusLevelFinishedAtItsStarTimeEarnsItsObject) {
  LevelRun run(33);
  writeKey(run.engine(), keys::SavedLevel, 33);
  eng::gameServices(run.engine()).signIn({});  // ends with the first frames of the run
  replayRecorded(run, 33);
  EXPECT_TRUE(earned(run, "achievement_earth"));
  EXPECT_FALSE(earned(run, "achievement_discoball"));
  EXPECT_TRUE(shownEarned(achievementsScreen(run), "Earth"));
}

TEST(FinishAchievements, TheLastGoldOfAStageEarnsTheStage) {
  LevelRun run(3);
  writeKey(run.engine(), keys::SavedLevel, 3);
  for (int n : {1, 2, 4, 5, 6, 7, 8})
    writeKey(run.engine(), familyKey(keys::Gold, n), 1);
  eng::gameServices(run.engine()).signIn({});
  replayRecorded(run, 3);
  for (const char* id :
       {"achievement_golden_winter", "achievement_welcome_to_the_fog_city", "achievement_football",
        "achievement_a_bit_higher", "achievement_bowling"}) {
    EXPECT_TRUE(earned(run, id)) << id;
  }
  EXPECT_FALSE(earned(run, "achievement_golden_canyon"));
  EXPECT_TRUE(shownEarned(achievementsScreen(run), "Golden winter"));
}

struct LeagueCase {
  int scene, skin;
  const char* achievement;
};

// A bonus level entered with its league's ball skin brings the themed prop, which reports.
TEST(LeagueProps, EachPairOfBonusLevelAndSkinEarnsItsLeague) {
  const LeagueCase cases[] = {{33, 1, "achievement_fog_city_football_championship"},
                              {35, 6, "achievement_space_golf"},
                              {37, 7, "achievement_swamp_volley"},
                              {38, 1, "achievement_noir_soccer_league"},
                              {39, 2, "achievement_room_bowling"},
                              {40, 3, "achievement_aqua_basketball"}};
  for (const LeagueCase& c : cases) {
    SCOPED_TRACE(c.achievement);
    LevelRun run(c.scene);
    signIn(run);
    writeKey(run.engine(), keys::Ball, c.skin == 1 ? 2 : 1);  // another skin: no prop
    run.engine().loadSceneNow(c.scene);
    run.frames(2);
    EXPECT_FALSE(earned(run, c.achievement));
    writeKey(run.engine(), keys::Ball, c.skin);
    run.engine().loadSceneNow(c.scene);
    run.frames(2);
    EXPECT_TRUE(earned(run, c.achievement));
  }
}

// The menu signs the player in by itself; the first sign-in that works catches a save up.
TEST(CatchUp, RunsOnceAtTheFirstMenuStartThatSignsIn) {
  LevelRun run(0, false);
  eng::Engine& e = run.engine();
  for (int n = 1; n <= 4; ++n)
    writeKey(e, familyKey(keys::Gold, n), 1);
  writeKey(e, "Gold33", 1);
  writeKey(e, keys::SavedLevel, 41);
  e.loadSceneNow(0);
  run.frames(kFps);
  for (const char* id : {"achievement_earth", "achievement_the_king_of_quillmere",
                         "achievement_welcome_to_the_fog_city", "achievement_football"}) {
    EXPECT_TRUE(earned(run, id)) << id;
  }
  EXPECT_EQ(readKey(e, keys::Unused), 1);
  EXPECT_TRUE(shownEarned(achievementsScreen(run), "The king of Quillmere"));

  // Golds earned since count at their finish, not by a second catch-up at the next start.
  for (int n = 5; n <= 8; ++n)
    writeKey(e, familyKey(keys::Gold, n), 1);
  e.loadSceneNow(0);
  run.frames(kFps);
  EXPECT_FALSE(earned(run, "achievement_a_bit_higher"));
}

TEST(CatchUp, EscapeOnAServicesScreenClosesItAndLeavesTheGameRunning) {
  LevelRun run(0);
  run.frames(kFps);
  eng::gameServices(run.engine()).showAchievements();
  run.frame();
  run.frame([](eng::InputState& in) { in.pressKey("escape"); });
  run.frame();
  EXPECT_FALSE(eng::gameServices(run.engine()).screenOpen());
  EXPECT_FALSE(run.engine().quitRequested());
  run.frame([](eng::InputState& in) { in.releaseKey("escape"); });
  run.frame([](eng::InputState& in) { in.pressKey("escape"); });
  EXPECT_TRUE(run.engine().quitRequested()) << "with no screen open the back key leaves";
}

float musicPitch(LevelRun& run) {
  for (const auto& o : run.engine().objects()) {
    if (o->alive() && !o->destroyRequested() && o->name() == "Music_canyon")
      return o->getComponent<eng::AudioSource>()->getPitch();
  }
  ADD_FAILURE() << "no live music";
  return 0;
}

// Rolls the ball into the level's pitch volume of this kind and lets the slide run.
template <class Volume>
void enter(LevelRun& run) {
  Volume* v = run.engine().findObjectOfType<Volume>();
  ASSERT_NE(v, nullptr);
  eng::GameObject* ball = run.find("Sphere");
  ball->transform().setPosition(v->transform().position());
  ball->getComponent<eng::Rigidbody>()->setVelocity({0, 0, 0});
  run.frames(kFps / 2);
}

// Level 11 is reached by Next from level 10 (the canyon's music plays on); its pitch volumes
// slide that music, also after a death has started the level over.
TEST(PitchSlide, FollowsTheMusicThatPlaysAfterNextAndAfterADeath) {
  LevelRun run(10);
  run.frames(2);
  run.engine().loadSceneNow(11);
  run.startPlay();
  enter<PitchDecrease>(run);
  EXPECT_LE(musicPitch(run), 0.7f);
  dieAt(run, positionOf(run, "Mine", "Miny") + glm::vec3(0, 0.55f, 0));
  run.startPlay();
  enter<PitchIncrease>(run);
  EXPECT_GE(musicPitch(run), 1.0f);
  enter<PitchDecrease>(run);
  EXPECT_LE(musicPitch(run), 0.7f);
}

}  // namespace
}  // namespace game::test
