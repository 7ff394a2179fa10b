// The in-level screen and the arrow pads in a real level: start gate, clock, pause, quit, restart,
// swipes, and the pads' mapping, ramp and release.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/physics_components.h"
#include "game/level/screen/guis.h"
#include "game/level/setup/arrow_pad.h"
#include "tests/game/level/level_fixture.h"

namespace game::test {
namespace {

// Pixels from the bottom-left at the centre of a screen texture.
glm::vec2 centreOf(eng::Engine& e, const eng::ScreenTexture& t) {
  // The rect is asked for at the engine's current size, so the point stays right when a test runs
  // at another resolution or a layout moves the arrows.
  const eng::GuiRect r = t.element.screenRect(e.screenWidth(), e.screenHeight());
  return {r.x + r.w / 2, r.y + r.h / 2};
}

// Level 1 behind its start banner, with shortcuts to the two components under test. Both lookups
// run again on each call and dereference what they find without a check, so a reload hands out the
// new scene's components, and a level without a TouchController can't use pad().
struct Screen : LevelRun {
  Screen() : LevelRun(1) {}
  GUIS& guis() { return *find("GUIElements")->getComponent<GUIS>(); }
  TouchController& pad() { return *find("TouchController")->getComponent<TouchController>(); }
  void tapOn(const eng::Ref<eng::ScreenTexture>& t) { tap(centreOf(engine(), *t)); }
  // A touch that begins at (x0, y) and ends at (x1, y) a frame later.
  void swipe(float x0, float x1, float y) {
    // Both touches carry finger 0 and a zero movement, so the length of a swipe can only come from
    // the two positions, not from the touch's own delta.
    frame([&](eng::InputState& in) {
      in.setTouches({eng::Touch{0, {x0, y}, {0, 0}, eng::TouchPhase::Began}});
    });
    frame([&](eng::InputState& in) {
      in.setTouches({eng::Touch{0, {x1, y}, {0, 0}, eng::TouchPhase::Ended}});
    });
  }
};

TEST(InLevelScreen, StartGatePauseResumeAndTheClock) {
  Screen s;
  s.frames(3);
  s.tapOn(s.guis().Pause);  // behind the banner: nothing
  EXPECT_EQ(s.engine().timeScale(), 0.0f);
  EXPECT_FALSE(s.guis().Resume->isActiveAndEnabled());

  s.tapOn(s.pad().arrow_up);  // an arrow starts the level
  EXPECT_EQ(s.engine().timeScale(), 1.0f);
  EXPECT_FALSE(s.guis().Stat->isActiveAndEnabled());
  s.frames(45);
  const int running = GUIS::timi;
  // 45 frames at 45 a second make 1000 ms, and one more frame of about 22 ms comes from the tap
  // that started play. The tolerance of 25 allows just over one frame either way.
  EXPECT_NEAR(running, 1000 + 22, 25) << "about a second of play";

  s.tapOn(s.guis().Pause);
  EXPECT_EQ(s.engine().timeScale(), 0.0f);
  EXPECT_TRUE(s.guis().Resume->isActiveAndEnabled());
  EXPECT_TRUE(s.guis().menu_index->isActiveAndEnabled());
  EXPECT_EQ(s.guis().menu_index->element.text, "Level1");
  // Read after the pause has taken hold, so the 90 paused frames must add nothing, and the same
  // value is the base for the 1000 ms expected after resuming.
  const int paused = GUIS::timi;
  s.frames(90);
  EXPECT_EQ(GUIS::timi, paused) << "the clock stands still while paused";

  s.tapOn(s.guis().Resume);
  EXPECT_EQ(s.engine().timeScale(), 1.0f);
  EXPECT_FALSE(s.guis().Resume->isActiveAndEnabled());
  s.frames(45);
  EXPECT_NEAR(GUIS::timi - paused, 1000, 25) << "and goes on from where it stopped";
}

TEST(InLevelScreen, AnArrowResumesAndQuitLeavesFrozen) {
  Screen s;
  s.tapKey("f");
  s.tapOn(s.guis().Pause);
  s.tapOn(s.pad().arrow_left);
  EXPECT_EQ(s.engine().timeScale(), 1.0f) << "a touch on an arrow resumes";
  s.tapOn(s.guis().Pause);
  s.tapOn(s.guis().Quit);
  // One more frame lets the menu scene replace the level before the scene index and time scale are
  // read.
  s.frame();
  EXPECT_EQ(s.engine().sceneIndex(), 0);
  EXPECT_EQ(s.engine().timeScale(), 1.0f) << "the menu sets it back when it starts";
}

TEST(InLevelScreen, RestartReloadsBehindANewBanner) {
  Screen s;
  s.tapKey("f");
  s.frames(30);
  // The counter is static, so a reload alone would not clear it. Setting it to 2, and letting the
  // clock run for 30 frames, makes the zeros below proof of a reset.
  GUIS::counter = 2;
  s.tapOn(s.guis().restart);
  s.frame();
  EXPECT_EQ(s.engine().sceneIndex(), 1);
  EXPECT_EQ(s.engine().timeScale(), 0.0f);
  EXPECT_EQ(GUIS::counter, 0.0f);
  EXPECT_EQ(GUIS::timi, 0);
  EXPECT_TRUE(s.guis().Stat->isActiveAndEnabled());
}

TEST(InLevelScreen, SwipesTurnStrictlyBeyondTheirDeltaAndWrapAtFour) {
  Screen s;
  s.tapKey("f");
  const float delta = s.guis().swipeDelta;
  const float y = 600;  // above the dead zone
  s.swipe(300, 300 + delta, y);
  EXPECT_EQ(GUIS::counter, 0.0f) << "exactly the delta turns nothing";
  // One pixel more than the delta, the smallest whole-pixel swipe that must count. The next one
  // runs leftwards by delta + 100 and takes the turn back, from 1 to 0.
  s.swipe(300, 301 + delta, y);
  EXPECT_EQ(GUIS::counter, 1.0f);
  s.swipe(700, 600 - delta, y);
  EXPECT_EQ(GUIS::counter, 0.0f);
  EXPECT_EQ(s.guis().currentAngle, 0);
  for (int i = 0; i < 3; ++i)
    s.swipe(300, 400 + delta, y);
  EXPECT_EQ(GUIS::counter, 3.0f);
  s.frame([&](eng::InputState& in) {
    in.setTouches({eng::Touch{0, {300, y}, {0, 0}, eng::TouchPhase::Began}});
  });
  s.frame([&](eng::InputState& in) {
    in.setTouches({eng::Touch{0, {400 + delta, y}, {0, 0}, eng::TouchPhase::Ended}});
  });
  EXPECT_EQ(GUIS::counter, 4.0f) << "holds 4 until the next frame";
  // Four turns of 90 degrees. Code that reads the counter or angle can meet the full turn for one
  // frame before it wraps, so it can't assume 0 to 3.
  EXPECT_EQ(s.guis().currentAngle, 360);
  s.frame();
  EXPECT_EQ(GUIS::counter, 0.0f);
  s.swipe(300, 400 + delta, 100);  // in the arrows' zone: no turn
  EXPECT_EQ(GUIS::counter, 0.0f);
}

// One row of the table below: a camera turn count and what each of the four arrows must do at that
// count.
struct Mapping {
  float counter;
  // Axis and sign for up, down, left, right: 'v' or 'h', +1 or -1.
  char axis[4];
  int sign[4];
};

TEST(ArrowPad, EachQuarterTurnMapsTheArrowsToTheRightAxisAndSign) {
  // Counts that differ by four are the same view, so 1 and -3 share a row's values, as do 3 and
  // -1, and 2 and -2. At count 1, for example, up drives horiz positive and leaves vert at 0,
  // while at 3 up drives horiz negative.
  const Mapping table[] = {
      {0, {'v', 'v', 'h', 'h'}, {+1, -1, -1, +1}},  {2, {'v', 'v', 'h', 'h'}, {-1, +1, +1, -1}},
      {-2, {'v', 'v', 'h', 'h'}, {-1, +1, +1, -1}}, {1, {'h', 'h', 'v', 'v'}, {+1, -1, +1, -1}},
      {-3, {'h', 'h', 'v', 'v'}, {+1, -1, +1, -1}}, {3, {'h', 'h', 'v', 'v'}, {-1, +1, -1, +1}},
      {-1, {'h', 'h', 'v', 'v'}, {-1, +1, -1, +1}},
  };
  for (const Mapping& m : table) {
    for (int arrow = 0; arrow < 4; ++arrow) {
      // A new level for each pair, since an axis keeps its value until its arrow is released and
      // would leak into the next check.
      Screen s;
      s.tapKey("f");
      TouchController& pad = s.pad();
      // The order must match the columns of axis and sign: up, down, left, right.
      const eng::Ref<eng::ScreenTexture> arrows[] = {pad.arrow_up, pad.arrow_down, pad.arrow_left,
                                                     pad.arrow_right};
      const glm::vec2 at = centreOf(s.engine(), *arrows[arrow]);
      GUIS::counter = m.counter;
      s.frame([&](eng::InputState& in) {
        in.setTouches({eng::Touch{0, at, {0, 0}, eng::TouchPhase::Stationary}});
      });
      const float driven = m.axis[arrow] == 'v' ? pad.vert : pad.horiz;
      const float other = m.axis[arrow] == 'v' ? pad.horiz : pad.vert;
      // Only the sign is compared, because one frame of the ramp gives a fraction and not a full
      // 1.
      EXPECT_EQ(driven > 0   ? 1
                : driven < 0 ? -1
                             : 0,
                m.sign[arrow])
          << "counter " << m.counter << " arrow " << arrow;
      EXPECT_EQ(other, 0.0f) << "counter " << m.counter << " arrow " << arrow;
    }
  }
}

TEST(ArrowPad, RampsOverAQuarterSecondPushesWithTheOldAxisAndReleasesOnEnd) {
  Screen s;
  s.tapKey("f");
  TouchController& pad = s.pad();
  auto* ball = s.find("Sphere")->getComponent<eng::Rigidbody>();
  // Taken once at rest, so the finger stays on one fixed point while the pressed arrow grows.
  const glm::vec2 up = centreOf(s.engine(), *pad.arrow_up);
  auto hold = [&](eng::TouchPhase phase) {
    s.frame([&](eng::InputState& in) { in.setTouches({eng::Touch{0, up, {0, 0}, phase}}); });
  };
  hold(eng::TouchPhase::Began);
  EXPECT_GT(pad.vert, 0.0f);
  // A quarter second is 11.25 frames at 45 a second, so an even rise gains about 0.09 in the first
  // one. Twelve frames would come to about 1.07, which is why exactly 1 below shows the clamp.
  EXPECT_LT(pad.vert, 0.2f);
  EXPECT_EQ(pad.arrow_up->element.rect.w, 1.05f * pad.arrow_size) << "pressed look";
  for (int i = 0; i < 11; ++i)
    hold(eng::TouchPhase::Stationary);  // 12 frames > 0.25 s
  EXPECT_EQ(pad.vert, 1.0f) << "clamped at full";
  EXPECT_GT(ball->velocity().z, 0.5f) << "up pushes away from the camera, along +z";
  hold(eng::TouchPhase::Ended);
  EXPECT_EQ(pad.vert, 0.0f);
  EXPECT_EQ(pad.arrow_up->element.rect.w, pad.arrow_size) << "rest look";

  // A finger that slides off and lifts elsewhere leaves the axis where it was.
  hold(eng::TouchPhase::Began);
  const float kept = pad.vert;
  s.frame([&](eng::InputState& in) {
    in.setTouches({eng::Touch{0, {640, 400}, {0, 0}, eng::TouchPhase::Ended}});
  });
  EXPECT_EQ(pad.vert, kept);
}

TEST(ArrowPad, LaysTheArrowsOutFromTheScreenSize) {
  LevelRun run(1, true, 800, 480);
  run.frame();
  auto& pad = *run.find("TouchController")->getComponent<TouchController>();
  // 128 is 0.16 of the width of 800. Left to right and down to up are each 140.8 apart, 1.1 times
  // the arrow size, and up lies to the right of down.
  EXPECT_FLOAT_EQ(pad.arrow_size, 128);
  EXPECT_NEAR(pad.arrow_y, -225.78f, 0.01f);
  EXPECT_FLOAT_EQ(pad.left_x, -387.2f);
  EXPECT_FLOAT_EQ(pad.right_x, -246.4f);
  EXPECT_FLOAT_EQ(pad.up_x, 260.48f);
  EXPECT_FLOAT_EQ(pad.down_x, 119.68f);
  EXPECT_FLOAT_EQ(pad.coef, 3.2f);
  EXPECT_EQ(pad.arrow_up->element.rect.x, pad.up_x);
  EXPECT_EQ(pad.arrow_left->element.rect.x, pad.left_x);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST(InLevelScreen, TheLeftPadsArrowsStartTheLevelToo) {
  // The hook is static and runs while the level is being built, so it must be set before the
  // constructor and cleared after it, or later tests would start with this setting too.
  LevelRun::beforeLoad_ = [](eng::Engine& e) { writeKey(e, keys::Accelerometer, 1); };
  LevelRun run(1);
  LevelRun::beforeLoad_ = nullptr;
  auto* pad = run.find("AccelerometerController")->getComponent<AccelerometerController>();
  ASSERT_EQ(run.find("TouchController"), nullptr);
  run.frame();
  run.tap(centreOf(run.engine(), *pad->arrow_up));
  EXPECT_EQ(run.engine().timeScale(), 1.0f);
}

TEST(InLevelScreen, PitchSlidesDownAndBackAndSkipsAGoneMusicObject) {
  Screen s;
  eng::GameObject* music = s.engine().createObject("Music");
  auto* source = music->addComponent<eng::AudioSource>();
  // The slide works on whatever toPitch refers to, so a source made here can be watched without
  // the level's own music.
  s.guis().toPitch.reset(music);
  s.tapKey("f");
  GUIS::pitchy = 1;
  s.frames(3);
  // Each frame takes off 5/45, about 0.111: 0.889, 0.778, then 0.667. The third step is the first
  // to pass 0.7, so the ten frames after it must change nothing.
  EXPECT_NEAR(source->getPitch(), 1.0f - 3 * 5.0f / 45, 1e-4) << "5 a second of game time";
  s.frames(10);
  EXPECT_LE(source->getPitch(), 0.7f);
  EXPECT_GT(source->getPitch(), 0.7f - 5.0f / 45 - 1e-4) << "stops within one step past 0.7";
  GUIS::pitchy = 0;
  s.frames(20);
  // Only a lower bound, as the way back moves in steps too and may end slightly above 1.
  EXPECT_GE(source->getPitch(), 1.0f);
  s.engine().destroy(music);
  GUIS::pitchy = 1;
  s.frames(3);  // the music object is gone: nothing to slide, and no crash
}

}  // namespace
}  // namespace game::test
