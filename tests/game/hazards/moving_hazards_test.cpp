// Moving hazards: the rotator's crosswise axes and their order, the pendulum's quaternion, the
// shakers, saws, orbiter, wisp, gear and guillotine, and all of them standing still at time scale
// 0.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "game/level/hazards/hazards.h"
#include "tests/game/hazards/hazard_world.h"

namespace game::test {
namespace {

// Tolerance for positions and lengths in world units; rotations are compared through a dot product
// with limits of their own.
constexpr float kEps = 1e-3f;

// The quaternions q and -q describe the same rotation, so the sign of the dot product is dropped.
// The dot product is the cosine of half the angle between the two, so a limit of 1e-4 lets them
// differ by about 1.6 degrees.
void expectSameRotation(const glm::quat& a, const glm::quat& b) {
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f) << "rotations differ";
}

glm::quat about(glm::vec3 axis, float degrees) {
  return glm::angleAxis(glm::radians(degrees), axis);
}

// Pairs one speed field with the axis it must drive. The pairing is crosswise: xSpeed turns about
// world Y and ySpeed about world X, while zSpeed turns about Z.
struct RotaterCase {
  glm::vec3 speeds;  // xSpeed, ySpeed, zSpeed as the scene sets them
  glm::vec3 axis;    // the world axis the quarter turn is about
};

class RotaterAxes : public ::testing::TestWithParam<RotaterCase> {};

TEST_P(RotaterAxes, QuarterTurnPerSecondAboutTheCrosswiseAxis) {
  HazardWorld w;
  const glm::vec3 s = GetParam().speeds;
  w.scene(200, R"({"name": "R", "position": [3, 1, 2], "components": [{"type": "rotater",
      "xSpeed": )" +
                   std::to_string(s.x) + ", \"ySpeed\": " + std::to_string(s.y) +
                   ", \"zSpeed\": " + std::to_string(s.z) + "}]}");
  w.load(200);
  // 50 physics steps of 0.02 s: one second of physics.
  while (w.engine().time().time() < 1.0 - 1e-9)
    w.frame();
  // The rotater turns in physics steps, so only whole steps count towards the expected angle. If
  // the clock reads 1.022 s, 51 steps have run, which makes 1.02 s and 91.8 degrees at speed 90.
  // The 1e-6 keeps a quotient that rounds to just under a whole number from losing a step.
  const double stepped = std::floor(w.now() / 0.02 + 1e-6) * 0.02;
  const glm::quat turned = w.find("R")->transform().rotation();
  expectSameRotation(turned, about(GetParam().axis, 90.0f * float(stepped)));
  EXPECT_NEAR(glm::length(w.position("R") - glm::vec3(3, 1, 2)), 0.0f, kEps) << "it only turns";
}

INSTANTIATE_TEST_SUITE_P(Rotater, RotaterAxes,
                         ::testing::Values(RotaterCase{{90, 0, 0}, {0, 1, 0}},
                                           RotaterCase{{0, 90, 0}, {1, 0, 0}},
                                           RotaterCase{{0, 0, 90}, {0, 0, 1}}));

// A single step with large speeds makes the order of the three turns visible: 40 degrees about X
// (from ySpeed), 20 about Y (from xSpeed) and 60 about Z. At small angles the orders would give
// nearly the same rotation.
TEST(Rotater, TurnsAboutRightThenUpThenForwardInEachStep) {
  HazardWorld w;
  w.scene(200, R"({"name": "R", "components": [{"type": "rotater",
      "xSpeed": 1000, "ySpeed": 2000, "zSpeed": 3000}]})");
  w.load(200);
  w.frame();  // the first frame of 1/45 s holds exactly one physics step
  const float dt = 0.02f;
  // A quaternion product applies its rightmost factor first, so this reads as right, then up, then
  // forward.
  const glm::quat expected =
      about({0, 0, 1}, 3000 * dt) * about({0, 1, 0}, 1000 * dt) * about({1, 0, 0}, 2000 * dt);
  expectSameRotation(w.find("R")->transform().rotation(), expected);
  const glm::quat reversed =
      about({1, 0, 0}, 2000 * dt) * about({0, 1, 0}, 1000 * dt) * about({0, 0, 1}, 3000 * dt);
  // Guards the test itself: the two orders must lie more than about 5 degrees apart, or the
  // comparison above could pass with the wrong order.
  EXPECT_LT(std::abs(glm::dot(expected, reversed)), 0.999f) << "the order must matter here";
}

struct SwingCase {
  glm::quat current;
  double t;
  float speed;
};

// The swing overwrites the raw z component with 0.4 × sin(t × speed), which is not an angle, and
// then rescales all four. From the identity with t = 1 and speed 2, z becomes 0.364 and the length
// 1.064, giving w = 0.940 and z = 0.342.
TEST(Pendulum, ReplacesOnlyTheQuaternionZAndNormalises) {
  const SwingCase cases[] = {
      {{1, 0, 0, 0}, 1.0, 2.0f},
      {glm::normalize(glm::quat(0.9f, 0.1f, 0.3f, 0.2f)), 0.3, 2.0f},
      {about({0, 1, 0}, 90), 5.0, 0.5f},
  };
  for (const SwingCase& c : cases) {
    const glm::quat q = pendulumSwing(c.current, c.t, c.speed);
    const float z = 0.4f * float(std::sin(c.t * c.speed));
    const glm::quat raw(c.current.w, c.current.x, c.current.y, z);
    const float n = glm::length(raw);
    EXPECT_NEAR(q.x, c.current.x / n, 1e-5f);
    EXPECT_NEAR(q.y, c.current.y / n, 1e-5f);
    EXPECT_NEAR(q.z, z / n, 1e-5f);
    EXPECT_NEAR(q.w, c.current.w / n, 1e-5f);
  }
}

TEST(Pendulum, AHalfTurnAboutZWithSpeedZeroStaysARotation) {
  // A half turn about z is the quaternion (0, 0, 1, 0): replacing its z by 0.4 × sin(0) leaves no
  // length to normalise.
  const glm::quat halfTurn = about({0, 0, 1}, 180);
  const glm::quat q = pendulumSwing(halfTurn, 12.0, 0.0f);
  EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
  // Looking for NaN alone would not be enough. In float the cosine of 90 degrees is about -4.4e-8,
  // not 0, so dividing by that tiny length would give a valid identity rotation. The half turn has
  // to come back instead.
  expectSameRotation(q, halfTurn);
}

// The result depends on the path taken: normalising rescales w, x and y each frame, and the next
// frame starts from those values. The expected rotation is therefore carried through the loop and
// not computed afresh from the scene's rotation. The scene sets no speed, so this also pins the
// default of 2.
TEST(Pendulum, EachFrameSwingsTheRotationTheLastFrameLeft) {
  HazardWorld w;
  w.scene(200, R"({"name": "P", "rotation": [10, 40, 0], "components": [{"type": "Pendulum"}]})");
  w.load(200);
  glm::quat expected = eng::quatFromEuler({10, 40, 0});
  for (int i = 0; i < 30; ++i) {
    w.frame();
    expected = pendulumSwing(expected, w.now(), 2.0f);
    const glm::quat q = w.find("P")->transform().localRotation();
    ASSERT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 1e-5f) << "frame " << i;
  }
}

TEST(Shake, ReplacesLocalZFromTheFirstFrameEvenBehindTheStartBanner) {
  HazardWorld w;
  w.scene(200, R"({"name": "Holder", "position": [10, 0, 0], "children": [
      {"name": "S", "position": [1, 2, 5], "components": [{"type": "Shake", "speed": 3}]}]})");
  w.engine().setTimeScale(0.0f);
  w.run(0.5);  // some real time passes; game time does not
  w.engine().setTimeScale(1.0f);
  w.load(200);
  w.engine().setTimeScale(0.0f);
  w.frame();
  const glm::vec3 p = w.find("S")->transform().localPosition();
  // The authored z of 5 lies outside the range of a sine, so a shake that added to z, or waited
  // for play to begin, would fail here. The 0.5 s spent at scale 0 before loading would show up if
  // the sine ran on real time.
  EXPECT_NEAR(p.z, std::sin(w.now() * 3.0), 1e-5);
  EXPECT_EQ(p.x, 1.0f);
  EXPECT_EQ(p.y, 2.0f);
  w.engine().setTimeScale(1.0f);
  for (int i = 0; i < 60; ++i) {
    w.frame();
    EXPECT_LE(std::abs(w.find("S")->transform().localPosition().z), 1.0f);
  }
}

// The samples fall at 0.9, 1.1 and 1.6 s, on either side of the jolt at 1 s and before the next
// one at 2 s. A jolt replaces local z with a value from -1 to 1; added to 7 it would break the
// limit.
TEST(SawShake, JoltsOnceASecondFromOneSecondAfterItStarts) {
  HazardWorld w;
  w.scene(200, R"({"name": "S", "position": [0, 0, 7], "components": [{"type": "SawShake"}]})");
  w.load(200);
  w.run(0.9);
  EXPECT_EQ(w.find("S")->transform().localPosition().z, 7.0f) << "no jolt before 1 s";
  w.run(0.2);
  const float first = w.find("S")->transform().localPosition().z;
  EXPECT_NE(first, 7.0f);
  EXPECT_LE(std::abs(first), 1.0f);
  w.run(0.5);
  EXPECT_EQ(w.find("S")->transform().localPosition().z, first) << "it holds between jolts";
}

// The spawner never removes its saws; the saw template does, 2 s of game time after each starts,
// so a spawner running all level long does not pile them up.
TEST(SawCreate, SpawnsEverySecSecondsAndEachSawOfTheTemplateGoesAfterTwoSeconds) {
  // With sec at 3, saws come at 3 s and 6 s of game time, and the first one goes at 5 s. The
  // samples sit 0.1 s either side of those moments, which leaves room for an event landing a frame
  // late.
  HazardWorld w;
  w.scene(200, R"({"name": "Spawner", "position": [4, 1, 0], "rotation": [0, 90, 0],
      "components": [{"type": "SawCreate", "saw": "hazards/Saw", "sec": 3}]})");
  w.load(200);
  w.run(2.9);
  EXPECT_EQ(w.count("Saw(Clone)"), 0) << "the first saw comes after sec, not at once";
  w.run(0.2);  // 3.1 s
  EXPECT_EQ(w.count("Saw(Clone)"), 1);
  w.engine().setTimeScale(0.0f);
  // Five seconds is longer than both the 3 s interval and the 2 s life, so a spawner or a saw
  // counting real time would change the count.
  w.run(5.0);
  EXPECT_EQ(w.count("Saw(Clone)"), 1) << "no spawns and no removal while paused";
  w.engine().setTimeScale(1.0f);
  w.run(1.8);  // 4.9 s
  EXPECT_EQ(w.count("Saw(Clone)"), 1);
  w.run(0.2);  // 5.1 s
  EXPECT_EQ(w.count("Saw(Clone)"), 0) << "the first saw gone 2 s after it came";
  w.run(1.0);  // 6.1 s
  EXPECT_EQ(w.count("Saw(Clone)"), 1) << "the next one on time";
  w.run(30.0);
  // A life of 2 s is shorter than the 3 s between spawns, so two saws never overlap, however long
  // the spawner runs.
  EXPECT_LE(w.count("Saw(Clone)"), 1) << "saws do not pile up";
}

// Without sec there is no time to wait between spawns, so the component must refuse to spawn and
// log the object, component and field at fault. Thirty frames would be enough to show a saw per
// frame.
TEST(SawCreate, WithoutAWaitItReportsTheFieldInsteadOfASawEveryFrame) {
  HazardWorld w;
  w.scene(200,
          R"({"name": "Spawner", "components": [{"type": "SawCreate", "saw": "hazards/Saw"}]})");
  w.load(200);
  w.frame(30);
  EXPECT_EQ(w.count("Saw(Clone)"), 0);
  EXPECT_TRUE(w.logged("object 'Spawner': component 'SawCreate': field 'sec'"));
}

TEST(MoveSaw, TravelsAlongItsOwnAxes) {
  HazardWorld w;
  w.scene(200, R"({"name": "M", "rotation": [0, 90, 0], "components": [{"type": "MoveSaw",
      "direction": [1, 0, 0], "speed": 3}]})",
          false);
  w.load(200);
  w.frame(45);
  // A turn of 90 degrees about Y takes the object's own X to world -Z, so at speed 3 it stands
  // near (0, 0, -3) after one second, with world x still 0.
  const glm::vec3 ownRight = eng::quatFromEuler({0, 90, 0}) * glm::vec3(1, 0, 0);
  EXPECT_NEAR(glm::length(w.position("M") - ownRight * float(3.0 * w.now())), 0.0f, kEps);
  EXPECT_NEAR(w.position("M").x, 0.0f, kEps) << "not along world X";
}

// O checks the turning and Still checks the following. Still sets no orbit speed and has to keep
// its offset of (0, 0, 3) exactly, which makes a lag behind the target easy to see.
TEST(Orbity, FollowsAJumpingTargetInTheSameFrameAndTurnsAboutIt) {
  HazardWorld w;
  w.scene(200, R"({"name": "Centre", "position": [0, 0, 0]},
      {"name": "O", "position": [2, 1, 0], "components": [{"type": "Orbity", "target": "Centre",
       "orbitDegreesPerSec": 90}]},
      {"name": "Still", "position": [0, 0, 3], "components": [{"type": "Orbity",
       "target": "Centre"}]})",
          false);
  w.load(200);
  w.frame(45);  // one second
  const glm::vec3 o = w.position("O");
  EXPECT_NEAR(glm::length(glm::vec2(o.x, o.z)), 2.0f, kEps) << "radius kept";
  EXPECT_NEAR(o.y, 1.0f, kEps) << "height kept";
  // The offset (2, 0) in the XZ plane turns about world Y and reaches roughly (0, -2) after one
  // second at 90 degrees per second.
  const glm::vec3 quarter = about({0, 1, 0}, float(90.0 * w.now())) * glm::vec3(2, 0, 0);
  EXPECT_NEAR(o.x, quarter.x, kEps);
  EXPECT_NEAR(o.z, quarter.z, kEps);
  // The target moves before the frame runs, so Still must reach (10, 5, 3) within that one frame;
  // trailing by a frame would leave it at its old place.
  w.find("Centre")->transform().setPosition({10, 5, 0});
  w.frame();
  EXPECT_NEAR(glm::length(w.position("Still") - glm::vec3(10, 5, 3)), 0.0f, kEps);
}

// The wisp drops its authored height of 7 and takes the ball's, but keeps its horizontal distance
// of 3 as the radius of its circle.
TEST(Wisp, RidesAtTheBallsHeightAndCirclesIt) {
  HazardWorld w;
  w.scene(200, R"({"name": "Ball", "position": [0, 0, 0]},
      {"name": "W", "position": [3, 7, 0], "components": [{"type": "Wisp", "sphere": "Ball",
       "speed": 90}]})",
          false);
  w.load(200);
  w.frame();
  EXPECT_NEAR(w.position("W").y, 0.0f, kEps);
  w.find("Ball")->transform().setPosition({0, 2, 0});
  w.frame();
  EXPECT_NEAR(w.position("W").y, 2.0f, kEps) << "rises with the ball in the same frame";
  w.frame(43);
  const glm::vec3 p = w.position("W");
  EXPECT_NEAR(glm::length(glm::vec2(p.x, p.z)), 3.0f, kEps);
  // A positive turn about Y carries +X towards -Z, so z is negated to make the angle grow from 0.
  // The 1 + 1 + 43 frames add up to one second, or about 90 degrees.
  EXPECT_NEAR(std::atan2(-p.z, p.x), glm::radians(float(90.0 * w.now())), 1e-3f);
}

TEST(Gear, RunsThreeSecondsWithItsSoundOutOfEverySixPointZeroZeroOne) {
  HazardWorld w;
  w.scene(200, R"({"name": "G", "components": [
      {"type": "AudioSource", "playOnAwake": false},
      {"type": "ClipAnimation", "length": 1, "turn": [0, 0, 90]},
      {"type": "Gear", "chain": "sounds/sfx/gear_chain.wav"}]})",
          false);
  w.load(200);
  auto* anim = w.get<ClipAnimation>("G");
  auto* source = w.get<eng::AudioSource>("G");
  eng::AudioSystem& audio = w.engine().system<eng::AudioModule>()->backend();
  std::vector<double> starts, stops;
  bool was = false;
  // Thirteen seconds hold the starts near 0, 6 and 12 s and the stops near 3 and 9 s; the third
  // stop would come near 15 s.
  for (int i = 0; i < 45 * 13; ++i) {
    w.frame();
    // Only changes of state are recorded. `was` still holds the previous frame's state, so true
    // means the gear has just stopped and its one-shot must be gone in the same frame, and false
    // means it has just started with one sounding.
    if (anim->isPlaying() != was) {
      (was ? stops : starts).push_back(w.now());
      EXPECT_EQ(audio.playingOneShots(source->sourceId()), was ? 0 : 1) << "at " << w.now();
    }
    was = anim->isPlaying();
  }
  ASSERT_EQ(starts.size(), 3u);
  ASSERT_GE(stops.size(), 2u);
  const double frame = 1.0 / 45;
  EXPECT_LE(starts[0], 2 * frame + 1e-9) << "the first run 0.001 s after the start";
  for (size_t i = 0; i < 2; ++i) {
    // Each wait ends in the first frame at or after its time, so each of the cycle's three waits
    // may end up to a frame late.
    EXPECT_NEAR(stops[i] - starts[i], 3.0, frame + 1e-6);
    // The waits of 3, 3 and 0.001 s add up to 6.001 s, and up to three frames of delay come on
    // top. Centring the check 1.5 frames later accepts 6.001 to about 6.068 s and nothing shorter.
    EXPECT_NEAR(starts[i + 1] - starts[i], 6.001 + 1.5 * frame, 1.5 * frame + 1e-6);
  }
  EXPECT_NE(source->clip->name.find("gear_chain"), std::string::npos);
}

TEST(Gear, StopsItsChainSoundAndAnimationTogether) {
  HazardWorld w;
  w.scene(200, R"({"name": "G", "rotation": [0, 30, 0], "components": [
      {"type": "AudioSource", "playOnAwake": false},
      {"type": "ClipAnimation", "length": 1, "turn": [0, 0, 90]},
      {"type": "Gear", "chain": "sounds/sfx/gear_chain.wav"}]})",
          false);
  w.load(200);
  w.run(1.5);
  auto* anim = w.get<ClipAnimation>("G");
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_NE(w.find("G")->transform().localRotation(), eng::quatFromEuler({0, 30, 0}));
  // At 3.5 s the gear is in its rest, which began near 3 s. The rotation must then be back at the
  // scene's 30 degrees about Y, not left wherever the animation stopped.
  w.run(2.0);
  EXPECT_FALSE(anim->isPlaying());
  expectSameRotation(w.find("G")->transform().localRotation(), eng::quatFromEuler({0, 30, 0}));
}

// Height is the game time clamped to 1 to 3, and the authored y of -6 plays no part. The first
// frame gives 1, about 1.02 s gives 1.02, and about 4.02 s gives exactly 3, while x and z stay as
// authored.
TEST(Guillotine, HoldsItsHeightAtGameTimeWithinOneToThree) {
  HazardWorld w;
  w.scene(200, R"({"name": "G", "position": [4, -6, 2], "components": [{"type": "Guillotine"}]})",
          false);
  w.load(200);
  w.frame();
  EXPECT_NEAR(w.position("G").y, 1.0f, kEps);
  w.run(1.0);
  EXPECT_NEAR(w.position("G").y, float(w.now()), kEps);
  w.run(3.0);
  EXPECT_EQ(w.position("G"), glm::vec3(4, 3, 2));
}

TEST(MovingHazards, StandStillWhileTheTimeScaleIsZero) {
  HazardWorld w;
  w.scene(200, R"({"name": "R", "components": [{"type": "rotater", "xSpeed": 90}]},
      {"name": "M", "components": [{"type": "MoveSaw", "direction": [0, 0, 1], "speed": 5}]},
      {"name": "Sh", "components": [{"type": "Shake"}]})",
          false);
  w.load(200);
  w.frame(10);
  w.engine().setTimeScale(0.0f);
  // One frame passes at scale 0 before the poses are recorded, so the comparison covers frozen
  // frames only. Shake still writes its z while frozen, but the sine of an unchanged time gives
  // the same value, so exact equality holds.
  w.frame();
  const glm::quat r = w.find("R")->transform().rotation();
  const glm::vec3 m = w.position("M"), sh = w.position("Sh");
  w.frame(90);
  EXPECT_EQ(w.find("R")->transform().rotation(), r);
  EXPECT_EQ(w.position("M"), m);
  EXPECT_EQ(w.position("Sh"), sh);
}

}  // namespace
}  // namespace game::test
