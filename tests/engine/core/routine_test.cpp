/*
 * Checks when routines run their steps, counted in frames of 1/45 s, and what ends them early.
 * RoutineWorld loads a scene with one object and puts a Timed behaviour on it, whose routine notes
 * the frame number at each step. The tests start that routine, move frames or the time scale, and
 * compare the steps taken with the engine's count of live routines.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/test_world.h"

namespace eng::test {
namespace {

class Timed : public Behaviour {
 public:
  double wait = 0.5;
  std::vector<std::int64_t> steps;  // frame numbers at which each step ran
  Routine run() {
    steps.push_back(engine().time().frameCount());
    co_await WaitSeconds{wait};
    steps.push_back(engine().time().frameCount());
    co_await WaitSeconds{0};
    steps.push_back(engine().time().frameCount());
  }
};

struct RoutineWorld : TestWorld {
  RoutineWorld() {
    scene(1, R"({"objects": [{"name": "Host"}]})");
    engine().loadSceneNow(1);
    timed = engine().find("Host")->addComponent<Timed>();
  }
  // Owned by the Host object, so it must not be used once Host is destroyed.
  Timed* timed;
};

TEST(Routine, FirstStepRunsAtOnceAndWaitsFollowGameTime) {
  RoutineWorld w;
  w.frame();  // frame 1
  w.timed->startRoutine(w.timed->run());
  ASSERT_EQ(w.timed->steps.size(), 1u) << "the first step runs inside startRoutine";
  w.frame(22);  // frames 2..23: 22/45 s < 0.5 s
  EXPECT_EQ(w.timed->steps.size(), 1u);
  w.frame();  // frame 24: 23/45 s >= 0.5 s
  ASSERT_EQ(w.timed->steps.size(), 2u);
  EXPECT_EQ(w.timed->steps[1], 24);
  w.frame();
  ASSERT_EQ(w.timed->steps.size(), 3u);
  EXPECT_EQ(w.timed->steps[2], 25) << "a zero wait yields exactly one frame";
  EXPECT_EQ(w.engine().routineCount(), 0u);
}

TEST(Routine, ZeroWaitStillYieldsAFrameEvenWhenFrozen) {
  RoutineWorld w;
  // With both waits at zero and time frozen, each frame still runs exactly one step: the routine
  // neither rushes through in one go nor hangs.
  w.timed->wait = 0;
  w.engine().setTimeScale(0);
  w.timed->startRoutine(w.timed->run());
  EXPECT_EQ(w.timed->steps.size(), 1u);
  w.frame();
  EXPECT_EQ(w.timed->steps.size(), 2u);
  w.frame();
  EXPECT_EQ(w.timed->steps.size(), 3u);
}

TEST(Routine, TimeScaleZeroHoldsWaitsAndPhysics) {
  RoutineWorld w;
  w.engine().setTimeScale(0);
  w.timed->startRoutine(w.timed->run());
  // At normal speed 200 frames are about 4.4 s, far beyond the 0.5 s wait. None of it counts, so
  // the full 23 frames are still needed afterwards.
  w.frame(200);
  EXPECT_EQ(w.timed->steps.size(), 1u);
  EXPECT_EQ(w.engine().time().time(), 0.0);
  EXPECT_EQ(w.engine().time().deltaTime(), 0.0f);
  w.engine().setTimeScale(1);
  w.frame(23);
  EXPECT_EQ(w.timed->steps.size(), 2u);
}

TEST(Routine, EndsWithItsObject) {
  RoutineWorld w;
  w.timed->startRoutine(w.timed->run());
  w.engine().destroy(w.engine().find("Host"));
  w.frame(60);
  EXPECT_EQ(w.engine().routineCount(), 0u);
}

TEST(Routine, StopsWhenItsObjectIsSwitchedOff) {
  RoutineWorld w;
  w.timed->startRoutine(w.timed->run());
  w.engine().find("Host")->setActive(false);
  // No frame runs in between: switching off drops the routine at once.
  EXPECT_EQ(w.engine().routineCount(), 0u);
  w.engine().find("Host");
}

// A routine that destroys and deactivates its own object while it runs must not be torn down
// mid-step.
class SelfStopper : public Behaviour {
 public:
  int steps = 0;
  Routine run() {
    ++steps;
    co_await WaitSeconds{0};
    gameObject().setActive(false);
    ++steps;
    co_await WaitSeconds{0};
    ++steps;
  }
};

TEST(Routine, SwitchingOffItsOwnObjectFinishesTheStepThenStops) {
  RoutineWorld w;
  auto* s = w.engine().find("Host")->addComponent<SelfStopper>();
  s->startRoutine(s->run());
  // The second step runs in the first frame and switches the object off midway, yet still counts
  // itself. The two frames left would be enough for a third step if the routine lived on.
  w.frame(3);
  EXPECT_EQ(s->steps, 2);
  EXPECT_EQ(w.engine().routineCount(), 0u);
}

}  // namespace
}  // namespace eng::test
