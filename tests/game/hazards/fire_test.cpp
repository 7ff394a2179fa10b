// Flame jets, fans and wind: the cycle timelines, the sound's distance fade and fade-out, the
// blades' shared spin and the wind's push per collider inside.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/physics_components.h"
#include "engine/render/particle_components.h"
#include "game/level/hazards/hazards_fire.h"
#include "tests/game/hazards/hazard_world.h"

namespace game::test {
namespace {

// Each test writes its objects as JSON, loads them as scene 200, steps the world and compares
// component state with values worked out by hand. Passing false to scene leaves out the floor
// where nothing needs to rest on one. The fan tests share the static FanRotate::zSpeed, which
// links a fan to blades on another object and outlives a world. The wind test compares gains from
// separate worlds that differ only in the number of bodies inside the volume.
struct Sample {
  double at;  // seconds after the jet starts
  bool flame, collider;
};

TEST(FlameJet, ShowsFlameThenArmsItsColliderAndRepeats) {
  HazardWorld w;
  w.scene(200, R"({"name": "Jet", "components": [
      {"type": "BoxCollider", "isTrigger": true}, {"type": "ParticleEmitter", "emit": false},
      {"type": "Test", "emitting": 1, "stopped": 2}]})",
          false);
  w.load(200);
  w.frame();
  const double t0 = w.now();  // the cycle starts in the first frame
  // The times must ascend, because the loop below only steps forward. With emitting 1 and stopped
  // 2 the next burst begins after about 3 s. In that burst the flame shows at 3.3 while the
  // collider is still off, and by 3.6 both are on.
  const Sample samples[] = {{0.1, true, true},   {0.5, true, true},   {1.1, true, true},
                            {1.5, false, false}, {3.0, false, false}, {3.3, true, false},
                            {3.6, true, true},   {4.6, false, false}};
  auto* jet = w.get<game::Test>("Jet");
  for (const Sample& s : samples) {
    // Stops on the first frame at or past the sample, so a check can fall up to 1/45 s late. Keep
    // samples further than that from a switch.
    while (w.now() < t0 + s.at)
      w.frame();
    EXPECT_EQ(jet->flammy, s.flame) << "at " << s.at;
    EXPECT_EQ(w.find("Jet")->getComponent<eng::ParticleEmitter>()->emitting(), s.flame);
    EXPECT_EQ(w.find("Jet")->getComponent<eng::Collider>()->enabled(), s.collider) << s.at;
  }
}

TEST(Fan, RunsItsBladesAtTwoThousandThenStands) {
  HazardWorld w;
  w.scene(200, R"({"name": "Fan", "components": [
      {"type": "BoxCollider", "isTrigger": true}, {"type": "winder", "emitting": 3, "stopped": 3}]},
      {"name": "Blades", "components": [{"type": "FanRotate"}]})",
          false);
  w.load(200);
  w.frame();
  EXPECT_EQ(FanRotate::zSpeed, 2000) << "the fan blows from its first frame";
  const glm::quat before = w.find("Blades")->transform().localRotation();
  w.frame();
  // 2000 degrees per second at 45 frames per second is about 44.4 degrees a frame. Despite the
  // name zSpeed the turn is about the Y axis, and multiplying it on the right makes that the
  // blades' own axis.
  const glm::quat turn = glm::angleAxis(glm::radians(2000.0f / 45), glm::vec3(0, 1, 0));
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(std::abs(glm::dot(w.find("Blades")->transform().localRotation(), before * turn)),
              1.0f, 1e-5f);
  w.run(3.1);
  EXPECT_EQ(FanRotate::zSpeed, 0);
  EXPECT_FALSE(w.find("Fan")->getComponent<eng::Collider>()->enabled()) << "no wind";
  const glm::quat still = w.find("Blades")->transform().localRotation();
  w.run(1.0);
  EXPECT_EQ(w.find("Blades")->transform().localRotation(), still);
  // About 6.1 s have now passed, just beyond one full cycle of 3 s blowing and 3 s standing.
  w.run(2.0);
  EXPECT_EQ(FanRotate::zSpeed, 2000);
}

TEST(Fan, BladesInASceneWithoutFansStandWhateverTheLastLevelLeft) {
  HazardWorld w;
  w.scene(200, R"({"name": "Blades", "components": [{"type": "FanRotate"}]})", false);
  // Set before the load, so the blades can stand still only if loading clears the leftover speed.
  FanRotate::zSpeed = 2000;  // a level left while its fan ran
  w.load(200);
  const glm::quat before = w.find("Blades")->transform().localRotation();
  w.frame(10);
  EXPECT_EQ(w.find("Blades")->transform().localRotation(), before);
}

// The expected volume is 1 - ballDistance / coef, held at 0: 2 of 10 gives 0.8, and 15 of 10 gives
// 0.
struct FadeCase {
  const char* cls;
  float ballDistance, coef, volume;
  // Goes straight before "coef" in the JSON, so a non-empty value must end with a comma. The
  // platform cases use amplitude 0 to keep the distance fixed.
  const char* extra = "";
};

class SoundFade : public ::testing::TestWithParam<FadeCase> {};

TEST_P(SoundFade, FollowsTheBallsDistance) {
  const FadeCase c = GetParam();
  HazardWorld w;
  w.scene(200,
          R"({"name": "Ball", "position": [)" + std::to_string(c.ballDistance) +
              R"(, 0, 0]},
      {"name": "H", "components": [{"type": "BoxCollider", "isTrigger": true},
       {"type": "AudioSource", "clip": "sounds/sfx/fan.wav", "loop": true},
       {"type": ")" +
              std::string(c.cls) + R"(", "sphere": "Ball", )" + c.extra + R"("coef": )" +
              std::to_string(c.coef) + "}]}",
          false);
  w.load(200);
  w.frame(2);
  EXPECT_NEAR(w.get<eng::AudioSource>("H")->getVolume(), c.volume, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(JetFanAndPlatform, SoundFade,
                         ::testing::Values(FadeCase{"Test", 5, 10, 0.5f},
                                           FadeCase{"Test", 15, 10, 0.0f},
                                           FadeCase{"winder", 2, 10, 0.8f},
                                           FadeCase{"moving", 15, 10, 0.0f, R"("amplitude": 0, )"},
                                           FadeCase{"moving", 2, 10, 0.8f, R"("amplitude": 0, )"}));

TEST(FlameJet, ItsSoundDiesWithinAFifthOfASecondOnceTheFlameStops) {
  HazardWorld w;
  w.scene(200, R"({"name": "Ball"},
      {"name": "Jet", "components": [{"type": "BoxCollider", "isTrigger": true},
       {"type": "AudioSource", "clip": "sounds/sfx/flame_jet.wav", "loop": true},
       {"type": "Test", "emitting": 1, "stopped": 2, "sphere": "Ball", "coef": 100}]})",
          false);
  w.load(200);
  auto* jet = w.get<game::Test>("Jet");
  auto* source = w.get<eng::AudioSource>("Jet");
  // Gets well into the first burst; if the flag were still false, the loop below would end at
  // once.
  w.run(0.5);
  while (jet->flammy)
    w.frame();
  // The burst ends in the frame's routines, after that frame's sound update.
  EXPECT_NEAR(source->getVolume(), 1.0f, 1e-4f);
  w.frame(4);
  // The fade takes 5 per second: after 4 frames 5 * 4 / 45 = 0.444 is gone, and after 9 frames
  // exactly 1.
  EXPECT_NEAR(source->getVolume(), 1.0f - 5.0f * 4 / 45, 1e-4f);
  w.frame(5);
  EXPECT_NEAR(source->getVolume(), 0.0f, 1e-6f) << "gone within 0.2 s";
  w.frame();
  EXPECT_EQ(source->getVolume(), 0.0f) << "and held at 0";
  w.run(2.0);
  EXPECT_NEAR(source->getVolume(), 1.0f, 1e-4f) << "no fade-in when the next burst starts";
}

// The ball's gain in speed over 10 frames with `rocks` bodies resting inside a wind volume that
// lies far from the ball.
float windGain(int rocks) {
  HazardWorld w;
  std::string objects = R"({"name": "Wind", "position": [0, 1, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [6, 2, 4]},
        {"type": "wind", "sphr": "Sphere", "x": 10, "y": 0, "z": 0}]})";
  // The bodies lie at x = -2, -0.5 and 1, so up to three fit within the volume's -3 to 3.
  for (int i = 0; i < rocks; ++i) {
    objects += R"(, {"name": "Rock)" + std::to_string(i) + R"(", "position": [)" +
               std::to_string(i * 1.5 - 2) + R"(, 0.25, 0], "components": [{"type": "Rigidbody",
               "mass": 50}, {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]})";
  }
  // The ball hangs in the air so that no floor friction takes part of the push.
  w.scene(200, objects + ", " + ball({0, 10, 20}));
  w.load(200);
  w.frame(3);
  auto* body = w.get<eng::Rigidbody>("Sphere");
  const float v0 = body->velocity().x;
  w.frame(10);
  return body->velocity().x - v0;
}

TEST(Wind, PushesTheBallOncePerColliderInsideWhereverTheBallIs) {
  EXPECT_NEAR(windGain(0), 0.0f, 1e-6f);
  const float one = windGain(1);
  EXPECT_GT(one, 0.5f) << "the ball outside is pushed while a body stays inside";
  // Ratios to the gain from one body keep the check independent of the push's absolute size.
  EXPECT_NEAR(windGain(2) / one, 2.0f, 0.05f);
  EXPECT_NEAR(windGain(3) / one, 3.0f, 0.08f);
}

}  // namespace
}  // namespace game::test
