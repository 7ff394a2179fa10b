/*
 * Plays level 1 headless through LevelRun, one 45th of a second per frame, and checks the start
 * banner, a complete keyboard run, a fatal fall, and the finish that leads on to level 2. Time
 * scale stays 0 until "f" is tapped, so each test that moves the ball taps it first. Autopilot
 * then turns the ball's position and velocity into key presses along a fixed route. Results are
 * read from the static GUIS::timi, in milliseconds, and from the saved keys.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cstdlib>
#include <fstream>

#include "engine/gui/gui_components.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "game/level/screen/guis.h"
#include "tests/game/level/autopilot.h"
#include "tests/game/level/level_fixture.h"

namespace game::test {
namespace {

TEST(Level1, StartsFrozenBehindTheBannerWithTheStarTime) {
  LevelRun run(1);
  run.frames(20);
  auto* guis = run.find("GUIElements")->getComponent<GUIS>();
  EXPECT_EQ(run.engine().timeScale(), 0.0f);
  EXPECT_EQ(GUIS::timi, 0);
  // The parts are minutes, seconds and hundredths, so a star time of 36999 ms shows as 0, 36 and
  // 99.
  EXPECT_EQ(guis->ParText->element.text, "0. 36. 99");
  EXPECT_EQ(guis->TimerText->element.text, "0. 0. 0");
  EXPECT_TRUE(guis->Stat->isActiveAndEnabled());
  const glm::vec3 before = run.find("Sphere")->transform().position();
  run.frames(20);
  EXPECT_EQ(run.find("Sphere")->transform().position(), before)
      << "nothing moves behind the banner";
}

TEST(Level1, AKeyboardPlayerFinishesWellUnderTheStarTime) {
  LevelRun run(1);
  run.tapKey("f");
  ASSERT_EQ(run.engine().timeScale(), 1.0f);
  Autopilot pilot{kLevel1Route};
  std::string script = "1 key down f\n2 key up f\n";
  // tapKey spent frames 1 and 2 on the press and the release. The recorded script opens with the
  // same two lines, and the counter starts at 2 so that the first steered frame is written as 3.
  long frameNumber = 2;
  pilot.script = &script;
  pilot.frame = &frameNumber;
  eng::GameObject* finish = run.find("FinishVolume");
  ASSERT_NE(finish, nullptr);
  const glm::vec3 goal = finish->transform().position();
  int frames = 0;
  bool reached = false;
  for (; frames < 45 * 60 && !reached; ++frames) {
    eng::GameObject* ball = run.find("Sphere");
    ASSERT_NE(ball, nullptr);
    const glm::vec3 v = ball->getComponent<eng::Rigidbody>()->velocity();
    ++frameNumber;
    run.frame([&](eng::InputState& in) { pilot.drive(*ball, in, v); });
    const glm::vec3 p = run.find("Sphere")->transform().position();
    // The route never goes below y = -6, so -12 means the ball has left the track. Failing at once
    // reports where it fell instead of running out the 60 s limit.
    ASSERT_GT(p.y, -12.0f) << "fell off near (" << p.x << ", " << p.z << ") at waypoint "
                           << pilot.next;
    reached =
        std::abs(p.x - goal.x) < 3 && std::abs(p.z - goal.z) < 1.5f && std::abs(p.y - goal.y) < 2;
  }
  // QM_RECORD_DIR=folder keeps the run as an input script, to replay it in the program.
  if (const char* dir = std::getenv("QM_RECORD_DIR")) {
    // The script is written before the check on `reached`, so a run that ran out of time is kept
    // for replay as well.
    std::ofstream(std::string(dir) + "/level1.txt") << "# level 1, keyboard\n" << script;
  }
  ASSERT_TRUE(reached) << "stopped at (" << run.find("Sphere")->transform().position().x << ", "
                       << run.find("Sphere")->transform().position().z << ") heading for waypoint "
                       << pilot.next << " after " << frames << " frames";
  RecordProperty("finish_ms", GUIS::timi);
  EXPECT_LT(GUIS::timi, 36999);
  EXPECT_GT(GUIS::timi, 12000) << "the level is not trivially short";
}

TEST(Level1, FallingOffTheTrackShattersTheBallAndRestartsTheLevel) {
  LevelRun run(1);
  run.tapKey("f");
  // The key is not released here, so it stays held through the loop below and keeps pushing the
  // ball sideways.
  run.frame([](eng::InputState& in) { in.pressKey("d"); });  // off the open right side
  int frames = 0;
  // The ball's renderer going off marks its death. The limit of 450 frames, or 10 s, ends the loop
  // if that never happens.
  while (run.engine().sceneIndex() == 1 && frames < 45 * 10 &&
         run.find("Sphere")->getComponent<eng::MeshRenderer>()->isActiveAndEnabled()) {
    run.frame();
    ++frames;
  }
  ASSERT_LT(frames, 45 * 10) << "the ball never died";
  EXPECT_FALSE(run.find("Sphere")->getComponent<eng::SphereCollider>()->isActiveAndEnabled())
      << "a dead ball can't reach anything else";
  run.frame([](eng::InputState& in) { in.releaseKey("d"); });
  run.frames(45);  // 1 s: still waiting
  EXPECT_GT(GUIS::timi, 0);
  // The 1 + 45 + 45 frames since the death make about 2 s, past the 1.8 s delay. The timer, time
  // scale and ball are then those of a fresh start, and the ball is looked up again because the
  // scene was reloaded.
  run.frames(45);  // past 1.8 s: the level starts over behind its banner
  EXPECT_EQ(GUIS::timi, 0);
  EXPECT_EQ(run.engine().timeScale(), 0.0f);
  EXPECT_TRUE(run.find("Sphere")->getComponent<eng::MeshRenderer>()->isActiveAndEnabled());
  EXPECT_NEAR(run.find("Sphere")->transform().position().z, 2.0f, 0.1f);
}

TEST(Level1, FinishRecordsTheRunAndNextGoesOnToLevel2) {
  LevelRun run(1);
  run.tapKey("f");
  // driveToFinish returns -1 when the ball is lost or 90 s pass without a recorded finish, so a
  // positive count means the run was saved.
  ASSERT_GT(driveToFinish(run, kLevel1Route, 1), 0);
  const int time1 = readKey(run.engine(), "lvl1");
  EXPECT_GT(time1, 12000);
  // The save starts empty in memory, so the first finished run is also the best one.
  EXPECT_EQ(readKey(run.engine(), "Best1"), time1);
  EXPECT_EQ(readKey(run.engine(), keys::SavedLevel), 2);
  EXPECT_EQ(readKey(run.engine(), "Gold1"), 1) << "the run beat the star time";
  EXPECT_EQ(readKey(run.engine(), "Bonus1"), 1);
  EXPECT_EQ(run.find("GUIElements"), nullptr) << "the in-level screen is gone";
  EXPECT_EQ(run.engine().timeScale(), 1.0f);

  // Next, through the loading screen.
  eng::GameObject* controller = run.find("FinishController");
  ASSERT_NE(controller, nullptr);
  auto* next =
      controller->transform().find("NextLevel")->gameObject().getComponent<eng::ScreenTexture>();
  ASSERT_TRUE(next->isActiveAndEnabled());
  run.frame();
  // The touch lands 5 pixels inside the corner of the button's rectangle, worked out for 1280 by
  // 720, the default screen size of LevelRun.
  run.tap(glm::vec2(next->element.screenRect(1280, 720).x + 5,
                    next->element.screenRect(1280, 720).y + 5));
  for (int i = 0; i < 45 && run.engine().sceneIndex() != 2; ++i)
    run.frame();
  ASSERT_EQ(run.engine().sceneIndex(), 2);
  EXPECT_EQ(run.engine().timeScale(), 0.0f) << "level 2 waits behind its banner";
  EXPECT_EQ(readKey(run.engine(), "ParTime2"), 34999);

  // Level 2 has its own banner at time scale 0, so it needs a start of its own before the ball can
  // be driven.
  run.tapKey("f");
  ASSERT_GT(driveToFinish(run, kLevel2Route, 2), 0);
  EXPECT_EQ(readKey(run.engine(), keys::SavedLevel), 3);
  EXPECT_LT(readKey(run.engine(), "lvl2"), 34999);
}

}  // namespace
}  // namespace game::test
