// Platforms, portal, bounce pads and lifts: the swing's 6.28 factor and own-axis direction,
// carrying, the portal keeping the ball's velocity, the pads' push and one-second flag, and the
// lift's constant force that outlasts the zone.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_components.h"
#include "engine/render/particle_components.h"
#include "game/level/hazards/mechanisms.h"
#include "tests/game/hazards/hazard_world.h"

namespace game::test {
namespace {

// These tests set a platform, portal, pad or lift beside the ball and compare its motion with
// closed formulas or with its own earlier state. Objects refer to the ball by the name "Sphere",
// so hazards can act on it even when another body made the contact. Some tests put the ball in the
// air or turn its gravity off, so that the velocity change being measured comes from the mechanism
// alone. The swing is checked both in a running scene and through swingOffset directly.
TEST(SwingingPlatform, SwingsAlongItsOwnAxisWithTheWrittenFactor) {
  HazardWorld w;
  w.scene(200, R"({"name": "P", "position": [1, 2, 3], "rotation": [0, 90, 0], "components": [
      {"type": "BoxCollider", "size": [4, 0.5, 4]}, {"type": "moving"}]})",
          false);
  w.load(200);
  // A yaw of 90 degrees turns forward to +x, so the platform swings along x about (1, 2, 3).
  const glm::vec3 ownForward = eng::quatFromEuler({0, 90, 0}) * glm::vec3(0, 0, 1);
  for (int i = 0; i < 120; ++i) {
    w.frame();
    // Steps read the time the physics step has reached.
    const float s = float(std::sin(0.2 * 6.28f * w.engine().time().fixedTime()));
    // The scene sets neither amplitude nor speed, so this also pins the defaults of 5 and 0.2. At
    // a fixed time of 1.25 s the sine's argument is 1.57, which puts the platform almost 5 units
    // out.
    ASSERT_NEAR(glm::length(w.position("P") - (glm::vec3(1, 2, 3) + 5.0f * ownForward * s)), 0.0f,
                1e-3f)
        << "frame " << i;
  }
}

TEST(SwingingPlatform, PeriodIsTwoPiOverSixPointTwoEightTimesSpeed) {
  const glm::vec3 w{0, 0, 1};
  const double period = 2 * M_PI / (6.28 * 0.2);
  EXPECT_NEAR(period, 5.003, 1e-3);
  for (double t : {0.3, 1.1, 2.0, 4.4}) {
    EXPECT_NEAR(glm::length(swingOffset(w, 5, 0.2f, t) - swingOffset(w, 5, 0.2f, t + period)), 0,
                1e-4);
    // Over 5 s the phase advances by 6.28, about 0.0032 short of a full turn. With amplitude 5
    // that leaves a gap of about 0.015 at t = 0.3, well above the limit. Times near a turning
    // point would hide it.
    EXPECT_GT(glm::length(swingOffset(w, 5, 0.2f, t) - swingOffset(w, 5, 0.2f, t + 5.0)), 1e-4)
        << "a true 2π factor would repeat after 5 s";
  }
  EXPECT_NEAR(swingOffset(w, 5, 0.2f, period / 4).z, 5.0f, 1e-4f);
}

TEST(SwingingPlatform, CarriesTheBallRestingOnIt) {
  HazardWorld w;
  w.scene(200, R"({"name": "P", "position": [0, 0, 0], "components": [
      {"type": "BoxCollider", "size": [6, 0.5, 6], "friction": 0.8},
      {"type": "moving", "amplitude": 3, "speed": 0.2, "sphere": "Sphere"}]},
      )" + ball({0, 0.76f, 0}),
          false);
  w.load(200);
  double maxGap = 0;
  for (int i = 0; i < 45 * 3; ++i) {
    w.frame();
    const glm::vec3 b = w.position("Sphere"), p = w.position("P");
    // Keeps the largest gap of all 135 frames, so a ball that slides away and comes back is still
    // noticed.
    maxGap = std::max(maxGap, double(std::abs(b.z - p.z)));
  }
  // Without this a platform that never moved would pass the gap check.
  EXPECT_GT(std::abs(w.position("P").z), 1.0f) << "the platform moved";
  EXPECT_LT(maxGap, 1.0) << "the ball stayed on it";
  EXPECT_GT(w.position("Sphere").y, 0.5f);
  // Carrying works by making the ball a child of the platform.
  EXPECT_EQ(w.find("Sphere")->transform().parent(), &w.find("P")->transform());
}

TEST(Carrier, AnyContactThatEndsLetsTheBallGo) {
  HazardWorld w;
  w.scene(200,
          R"({"name": "C", "components": [{"type": "BoxCollider", "size": [6, 0.5, 6]},
      {"type": "Parenter", "sphere": "Sphere"}]},
      )" + ball({0, 0.76f, 0}) +
              R"(, {"name": "Box", "position": [2, 0.6, 2], "components": [
      {"type": "Rigidbody"}, {"type": "BoxCollider", "size": [0.4, 0.4, 0.4]}]})",
          false);
  w.load(200);
  // Time for the ball and the box to come to rest, so that both touch the carrier before the box
  // is taken away.
  w.frame(20);
  eng::Transform* carrier = &w.find("C")->transform();
  ASSERT_EQ(w.find("Sphere")->transform().parent(), carrier);
  // The box is lifted off: its contact ends, and the ball is let go although it still lies there.
  w.find("Box")->transform().setPosition({2, 5, 2});
  bool released = false;
  // The release is brief, because the ball's continuing contact attaches it again. Each frame is
  // checked, and the loop stops at the first one without a parent.
  for (int i = 0; i < 3 && !released; ++i) {
    w.frame();
    released = w.find("Sphere")->transform().parent() == nullptr;
  }
  EXPECT_TRUE(released);
  w.frame(2);
  EXPECT_EQ(w.find("Sphere")->transform().parent(), carrier) << "the next contact step";
}

TEST(Portal, PutsTheBallAtItsPointAndKeepsItsVelocity) {
  HazardWorld w;
  w.scene(200, R"({"name": "Portal", "position": [0, 1, 5], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 0.5]},
      {"type": "AudioSource", "playOnAwake": false},
      {"type": "portal", "sphere": "Sphere", "sphere_position": [20, 3, -10],
       "chpok": "sounds/sfx/portal.wav"}]},
      )" + ball({0, 1, 0}),
          false);
  w.load(200);
  w.frame();  // the body exists from the first physics step
  // Without gravity the velocity stays constant in flight, so the strict comparison below sees
  // only what the portal does.
  w.get<eng::Rigidbody>("Sphere")->setUseGravity(false);
  w.get<eng::Rigidbody>("Sphere")->setVelocity({0, 0, 8});
  glm::vec3 before{0};
  // The portal sends the ball from x = 0 to x = 20, so passing 10 marks the jump. At speed 8 it
  // reaches the trigger after about 0.53 s, inside the 45 frames.
  for (int i = 0; i < 45 && w.position("Sphere").x < 10; ++i) {
    // Overwritten on each pass, so it ends as the velocity just before the frame of the jump.
    before = w.get<eng::Rigidbody>("Sphere")->velocity();
    w.frame();
  }
  EXPECT_LT(glm::length(w.position("Sphere") - glm::vec3(20, 3, -10)), 0.5f);
  EXPECT_NEAR(glm::length(w.get<eng::Rigidbody>("Sphere")->velocity() - before), 0.0f, 1e-3f);
  EXPECT_TRUE(w.get<eng::AudioSource>("Portal")->isPlaying());
}

TEST(Portal, ARockFallingInMovesTheBall) {
  HazardWorld w;
  w.scene(200, R"({"name": "Portal", "position": [10, 1, 0], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 3]},
      {"type": "portal", "sphere": "Sphere", "sphere_position": [0, 0.5, -8]}]},
      {"name": "Rock", "position": [10, 6, 0], "components": [{"type": "Rigidbody"},
       {"type": "SphereCollider", "radius": 0.4}]},
      )" + ball({0, 0.5, 0}));
  w.load(200);
  // The rock needs about 0.86 s to fall into the trigger, while the ball lies 10 units away and
  // never touches it.
  w.run(1.5);
  EXPECT_NEAR(w.position("Sphere").z, -8.0f, 0.3f);
}

struct PadCase {
  const char* cls;
  // Follows "z": 100 in the JSON, so a non-empty value must start with a comma.
  const char* extra;  // the fields only MushRoom has
};

class BouncePads : public ::testing::TestWithParam<PadCase> {};

TEST_P(BouncePads, EachContactPushesAndTheFlagLastsFromTheFirstForOneSecond) {
  HazardWorld w;
  w.scene(200, std::string(R"({"name": "Pad", "components": [{"type": "BoxCollider"},
      {"type": "AudioSource", "playOnAwake": false},
      {"type": "ClipAnimation", "length": 0.4, "squash": [0, 0.5, 0]},
      {"type": ")") +
                   GetParam().cls + R"(", "sphr": "Sphere", "x": 0, "y": 0, "z": 100)" +
                   GetParam().extra +
                   R"(}]},
      {"name": "Spores", "components": [{"type": "ParticleEmitter", "emit": false}]},
      )" + ball({0, 20, 10}));  // in the air: the whole push shows in its velocity
  w.load(200);
  w.frame(3);
  // Looked up by the shared type BouncePad, so one test body serves both classes.
  auto* pad = w.find("Pad")->getComponent<BouncePad>();
  auto* body = w.get<eng::Rigidbody>("Sphere");
  auto* anim = w.get<ClipAnimation>("Pad");
  const float v0 = body->velocity().z;
  pad->onCollisionEnter({});  // a body other than the ball lands on the pad
  w.frame(2);
  const float once = body->velocity().z - v0;
  EXPECT_NEAR(once, 100 * 0.02f, 0.05f) << "a force for one physics step";
  EXPECT_TRUE(pad->jumpy);
  EXPECT_TRUE(anim->isPlaying());
  w.run(0.5);
  // Comes about 0.54 s after the first contact, while the flag is still set; the push is not held
  // back by it.
  pad->onCollisionEnter({});
  w.frame(2);
  EXPECT_NEAR(body->velocity().z - v0, 2 * once, 0.1f) << "the second contact pushes again";
  w.run(0.5);
  // About 1.09 s after the first contact but only 0.54 s after the second, so the second contact
  // has not extended the flag.
  EXPECT_FALSE(pad->jumpy) << "the first routine's end clears the flag";
  w.frame();
  EXPECT_FALSE(anim->isPlaying());
  // Runs past the end of the second contact's own second, to show that its routine does not set
  // the flag again.
  w.run(0.6);
  EXPECT_FALSE(pad->jumpy);
}

INSTANTIATE_TEST_SUITE_P(
    MushRoomAndBounciness, BouncePads,
    ::testing::Values(PadCase{"bounciness", ""},
                      PadCase{"MushRoom",
                              R"(, "party": "Spores", "puff": "sounds/sfx/bounce_pad.wav")"}));

TEST(MushRoom, PlaysItsPuffAndShowsSporesOnlyDuringTheBounce) {
  HazardWorld w;
  w.scene(200, R"({"name": "Pad", "components": [{"type": "BoxCollider"},
      {"type": "AudioSource", "playOnAwake": false},
      {"type": "MushRoom", "sphr": "Sphere", "y": 10, "party": "Spores",
       "puff": "sounds/sfx/bounce_pad.wav"}]},
      {"name": "Spores", "components": [{"type": "ParticleEmitter", "emit": false}]},
      )" + ball({0, 0.5, 10}));
  w.load(200);
  w.frame();
  auto* spores = w.get<eng::ParticleEmitter>("Spores");
  w.find("Pad")->getComponent<BouncePad>()->onCollisionEnter({});
  w.frame();
  EXPECT_TRUE(spores->emitting());
  EXPECT_TRUE(w.get<eng::AudioSource>("Pad")->isPlaying());
  // Longer than the one-second bounce, after which the spores must have stopped.
  w.run(1.1);
  EXPECT_FALSE(spores->emitting());
}

TEST(Lift, LeavesItsForceOnTheBallUntilAnotherZoneSetsAnother) {
  HazardWorld w;
  w.scene(200, R"({"name": "Up", "position": [0, 1, 0], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
      {"type": "Bubbles", "sphr": "Sphere", "y": 12}]},
      {"name": "Clear", "position": [10, 1, 0], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
      {"type": "Bubbles", "sphr": "Sphere", "y": 0}]},
      )" + ball({0, 0.5, 0}));
  w.load(200);
  w.frame(3);
  auto* force = w.get<eng::ConstantForce>("Sphere");
  EXPECT_EQ(force->force, glm::vec3(0, 12, 0));
  // x = 5 lies between the zones, which reach to 1 and start at 9, so neither touches the ball.
  w.get<eng::Rigidbody>("Sphere")->setPosition({5, 0.5, 0});
  w.frame(10);
  EXPECT_EQ(force->force, glm::vec3(0, 12, 0)) << "outside the zone the force stays";
  EXPECT_GT(w.get<eng::Rigidbody>("Sphere")->velocity().y, 0.0f) << "and lifts the ball";
  w.get<eng::Rigidbody>("Sphere")->setPosition({10, 0.5, 0});
  w.frame(3);
  // The second zone replaces the force with its own y of 0; adding to it would have left 12.
  EXPECT_EQ(force->force, glm::vec3(0));
}

}  // namespace
}  // namespace game::test
