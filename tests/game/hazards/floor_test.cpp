// Breaking floors, falling rocks and floor buttons: the glass floor's crack and burst, the rock's
// throw by its side flags, the counted buttons' reward and the count that outlives a scene, and the
// one-shot blast button.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/physics_components.h"
#include "engine/render/particle_components.h"
#include "engine/render/render_components.h"
#include "game/level/hazards/mechanisms_floor.h"
#include "tests/game/hazards/hazard_world.h"

namespace game::test {
namespace {

// The helpers here return JSON text that the tests join into scenes, with the breakable pieces
// starting as kinematic bodies that a hazard later releases. Tests either let physics report the
// contact or call onTriggerEnter and onCollisionEnter directly, which fixes the number and moment
// of entries. Results are read from counts of spawned "(Clone)" objects, body and collider flags,
// positions and velocities. ButtonCount::button_counter is static and survives from one world to
// the next, so tests that depend on its reset give it a value before loading.
std::string pane(const char* name, float x) {
  return R"({"name": ")" + std::string(name) + R"(", "position": [)" + std::to_string(x) +
         R"(, 0, 0], "components": [{"type": "MeshRenderer", "mesh": "box",
          "material": "materials/hazards/glass.json"}, {"type": "Rigidbody", "isKinematic": true},
          {"type": "BoxCollider", "size": [1, 0.2, 2]}]})";
}

// A glass floor over a hole, with the ball above it; `panes` false leaves the floor without pieces.
std::string glassScene(bool panes = true) {
  // The trigger spans y 0.1 to 1.1 and the ball's lowest point starts at 0.11, just over Support's
  // top at 0.1. The ball is therefore inside from the start, and the timing runs from the load.
  return R"({"name": "Glass", "position": [0, 0, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [2, 1, 2], "center": [0, 0.6, 0]},
        {"type": "Rigidi", "sec": 0.5, "sqd1": "materials/hazards/glass_cracked.json",
         "Glass": "hazards/GlassBurst", "Crack": "hazards/GlassCrack", "collidi": "Support",
         "ps": "Shards", "emity": true}], "children": [)" +
         (panes ? pane("PaneA", -0.5f) + ", " + pane("PaneB", 0.5f) : "") + R"(]},
      {"name": "Support", "components": [{"type": "BoxCollider", "size": [2, 0.2, 2]}]},
      {"name": "Shards", "components": [{"type": "ParticleEmitter", "emit": false}]},
      )" +
         ball({0, 0.61f, 0});
}

TEST(GlassFloor, CracksAfterSecAndBurstsAfterTwiceSec) {
  HazardWorld w;
  w.scene(200, glassScene(), false);
  w.load(200);
  // With sec 0.5 the crack is due at 0.5 s and the burst at 1.0 s. The checks at 0.3, 0.6 and 1.1
  // s fall on either side of both.
  w.run(0.3);
  EXPECT_EQ(w.count("GlassCrack(Clone)"), 0);
  w.run(0.3);
  EXPECT_EQ(w.count("GlassCrack(Clone)"), 1);
  EXPECT_TRUE(w.get<eng::ParticleEmitter>("Shards")->emitting());
  auto* a = w.get<eng::MeshRenderer>("PaneA");
  EXPECT_NE(a->drawnMaterial()->name.find("glass_cracked"), std::string::npos);
  EXPECT_TRUE(w.get<eng::Rigidbody>("PaneA")->isKinematic) << "cracked, not yet broken";
  // From the crack on the panes no longer collide, so until the burst Support alone carries the
  // ball.
  EXPECT_FALSE(w.get<eng::Collider>("PaneA")->enabled());
  w.run(0.5);
  EXPECT_EQ(w.count("GlassBurst(Clone)"), 1);
  EXPECT_FALSE(w.get<eng::Rigidbody>("PaneB")->isKinematic);
  EXPECT_TRUE(w.get<eng::Collider>("PaneB")->enabled());
  EXPECT_FALSE(w.get<eng::Collider>("Support")->enabled());
  // The blast point is the floor's own position raised by 8.
  EXPECT_EQ(w.get<Rigidi>("Glass")->explosionPos, glm::vec3(0, 8, 0));
  w.run(0.5);
  // Blasted away from a point 8 units above the floor: down.
  EXPECT_LT(w.position("PaneA").y, -0.5f);
  EXPECT_LT(w.position("Sphere").y, -0.5f) << "the ball drops through";
}

TEST(GlassFloor, WithoutPiecesItCracksButKeepsHoldingTheBall) {
  HazardWorld w;
  w.scene(200, glassScene(false), false);
  w.load(200);
  w.run(1.2);
  EXPECT_EQ(w.count("GlassCrack(Clone)"), 1);
  EXPECT_EQ(w.count("GlassBurst(Clone)"), 1);
  // Both effects still appear, but without pieces the burst leaves Support's collider on. The
  // scene has no other floor, so the ball's height proves that it is held.
  EXPECT_TRUE(w.get<eng::Collider>("Support")->enabled());
  EXPECT_GT(w.position("Sphere").y, 0.5f);
}

TEST(GlassFloor, OnlyTheBallSetsItOffAndEachEntryRunsItAgain) {
  HazardWorld w;
  w.scene(200, glassScene(), false);
  w.load(200);
  auto* floor = w.get<Rigidi>("Glass");
  eng::Collider* ball = w.get<eng::Collider>("Sphere");
  eng::Collider* other = w.get<eng::Collider>("Support");
  // Lets physics report the ball's own entry first. With the direct call below that makes two
  // runs, while the entry of Support must add none; otherwise the counts would be 3.
  w.frame();
  floor->onTriggerEnter(*other);
  floor->onTriggerEnter(*ball);  // a second entry of the ball, besides the one physics reported
  w.run(1.2);
  EXPECT_EQ(w.count("GlassCrack(Clone)"), 2);
  EXPECT_EQ(w.count("GlassBurst(Clone)"), 2);
}

// forcy is the signed strength expected from the two flags: right gives 250 even when left is set
// too, left alone gives -250, and neither gives 0.
struct ThrowCase {
  bool left, right;
  int forcy;
};

class RockThrow : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(RockThrow, IsReleasedAfterTwiceSecAndThrownBySide) {
  const ThrowCase c = GetParam();
  HazardWorld w;
  w.scene(200, R"({"name": "Cave", "position": [0, 0, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 3], "center": [0, 1, 0]},
        {"type": "Cave", "sec": 0.3, "Glass": "hazards/RockDust", "rigidChild": "Cave/Rock",
         "left": )" +
                   std::string(c.left ? "true" : "false") + R"(, "right": )" +
                   (c.right ? "true" : "false") + R"(}],
        "children": [{"name": "Rock", "position": [0, 6, 0], "components": [
          {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
          {"type": "SphereCollider", "radius": 0.5}]}]},
      )" + ball({0, 0.5, 0}));
  w.load(200);
  // The release is due at 2 * 0.3 = 0.6 s, so the rock is checked at 0.5 s and again at 0.8 s.
  w.run(0.5);
  auto* rock = w.get<eng::Rigidbody>("Rock");
  EXPECT_TRUE(rock->isKinematic) << "waits 2 × sec";
  EXPECT_FALSE(w.get<eng::Collider>("Rock")->enabled());
  w.run(0.3);
  EXPECT_FALSE(rock->isKinematic);
  EXPECT_TRUE(w.get<eng::Collider>("Rock")->enabled());
  EXPECT_EQ(w.get<Cave>("Cave")->throwStrength(), c.forcy);
  EXPECT_EQ(w.count("RockDust(Clone)"), 1);
  w.frame(2);
  // Thrown along the line from (5, 3, 0) beside the rock: +250 away from it, −250 toward it.
  const glm::vec3 away = glm::normalize(glm::vec3(-5, -3, 0));
  const glm::vec3 v = rock->velocity();
  // The force acts for one physics step of 0.02 s, so 250 becomes a speed of 5 and -250 becomes -5
  // along the line. The rock has gravity off, so nothing else adds to its velocity.
  EXPECT_NEAR(glm::dot(v, away), float(c.forcy) * 0.02f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Sides, RockThrow,
                         ::testing::Values(ThrowCase{false, true, 250},
                                           ThrowCase{true, false, -250}, ThrowCase{true, true, 250},
                                           ThrowCase{false, false, 0}));

TEST(FallingRock, TwoEntriesThrowTwiceButRaiseTheDustOnce) {
  HazardWorld w;
  w.scene(200, R"({"name": "Cave", "components": [{"type": "BoxCollider", "isTrigger": true},
        {"type": "Cave", "sec": 0.3, "Glass": "hazards/RockDust", "rigidChild": "Rock",
         "right": true}]},
      {"name": "Rock", "position": [30, 6, 0], "components": [
          {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
          {"type": "SphereCollider", "radius": 0.5}]},
      )" + ball({20, 0.5, 20}));
  // The ball stands far from the trigger, so the only entries are the direct calls below.
  w.load(200);
  auto* cave = w.get<Cave>("Cave");
  eng::Collider* ball = w.get<eng::Collider>("Sphere");
  cave->onTriggerEnter(*ball);
  w.run(0.3);
  cave->onTriggerEnter(*ball);
  // The entries at 0 and 0.3 s throw at 0.6 and 0.9 s. This point, 0.75 s, lies between the
  // throws, and the next one, 1.15 s, lies after both.
  w.run(0.45);
  const float once = glm::length(w.get<eng::Rigidbody>("Rock")->velocity());
  w.run(0.4);
  // Both throws push the same way and gravity is off, so the second doubles the speed instead of
  // replacing it.
  EXPECT_NEAR(glm::length(w.get<eng::Rigidbody>("Rock")->velocity()), 2 * once, 0.1f);
  EXPECT_EQ(w.count("RockDust(Clone)"), 1);
  cave->onTriggerEnter(*w.get<eng::Collider>("Rock"));
  w.run(1.0);
  EXPECT_EQ(w.count("RockDust(Clone)"), 1) << "another body starts nothing";
}

// Each object ends with a comma, so the caller must append at least one more object to keep the
// list valid. "Glass" names the button itself as the thing to sink, and yPos is the height it is
// put at.
std::string countedButtons(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    s += R"({"name": "B)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i * 3) +
         R"(, 0.15, 0], "components": [{"type": "BoxCollider", "size": [1, 0.3, 1]},
          {"type": "AudioSource", "clip": "sounds/sfx/floor_button.wav", "playOnAwake": false},
          {"type": "ButtonCount", "Glass": "B)" +
         std::to_string(i) + R"(", "yPos": -0.3}]},)";
  }
  return s;
}

// The null in "first" checks that an empty slot among the pieces is passed over. Crate stands 1
// unit to the +x side of Centre, which is why the later push shows in its x velocity.
const char* kReward = R"({"name": "Reward", "position": [0, 0, 10], "components": [
      {"type": "AudioSource", "clip": "sounds/sfx/reward.wav", "playOnAwake": false},
      {"type": "ButtonObject", "complete": "Centre", "first": ["Crate", null], "won": "Reward"}]},
    {"name": "Centre", "position": [0, 1, 10]},
    {"name": "Crate", "position": [1, 0.5, 10], "components": [
      {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]})";

TEST(CountedButtons, SixPressesInAnyOrderStartTheRewardAndItSoundsOnce) {
  HazardWorld w;
  w.scene(200, countedButtons(6) + kReward);
  // Loading has to clear this. If the 4 stayed, the second press would already reach six.
  ButtonCount::button_counter = 4;  // left by another level
  w.load(200);
  EXPECT_EQ(ButtonCount::button_counter, 0);
  w.frame();
  // Leaves out button 2, whose press below is the sixth.
  for (int i : {3, 0, 5, 1, 4}) {
    w.find(("B" + std::to_string(i)).c_str())->getComponent<ButtonCount>()->onCollisionEnter({});
    w.frame();
  }
  EXPECT_TRUE(w.get<eng::Rigidbody>("Crate")->isKinematic) << "five presses do nothing";
  auto* b2 = w.get<ButtonCount>("B2");
  b2->onCollisionEnter({});
  EXPECT_EQ(ButtonCount::button_counter, 6);
  EXPECT_EQ(w.position("B2").y, -0.3f) << "sunk";
  EXPECT_FALSE(w.get<eng::Collider>("B2")->enabled()) << "each button counts once";
  // The count rises within the press itself; the reward is checked after a frame has run.
  w.frame();
  EXPECT_FALSE(w.get<eng::Rigidbody>("Crate")->isKinematic);
  auto* won = w.get<eng::AudioSource>("Reward");
  EXPECT_TRUE(won->isPlaying());
  // The playback time is noted because isPlaying alone would also be true for a sound restarted
  // every frame.
  const double t = won->engine().system<eng::AudioModule>()->backend().time(won->sourceId());
  w.frame(10);
  EXPECT_GT(won->engine().system<eng::AudioModule>()->backend().time(won->sourceId()), t)
      << "played on, not restarted every frame";
  // The pieces keep being pushed from below the centre while the count stays at six.
  EXPECT_GT(w.get<eng::Rigidbody>("Crate")->velocity().x, 0.5f);
}

TEST(CountedButtons, ACountLeftAtSixDoesNotSetOffTheNextScenesReward) {
  HazardWorld w;
  // This scene has no buttons, so the count of 6 must be cleared by a load that brings only the
  // reward.
  w.scene(200, kReward);
  ButtonCount::button_counter = 6;
  w.load(200);
  w.frame(5);
  EXPECT_TRUE(w.get<eng::Rigidbody>("Crate")->isKinematic);
  EXPECT_FALSE(w.get<eng::AudioSource>("Reward")->isPlaying());
}

TEST(CountedButtons, ButtonsPressedByPhysicsCount) {
  HazardWorld w;
  // The box starts above B1 at x = 3 and the ball above B0 at x = 0. Both land well within the
  // second that is run.
  w.scene(200, countedButtons(2) + R"({"name": "Box", "position": [3, 1.2, 0], "components": [
      {"type": "Rigidbody"}, {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]},)" +
                   ball({0, 1.0f, 0}));
  w.load(200);
  w.run(1.0);
  EXPECT_EQ(ButtonCount::button_counter, 2) << "any body presses a button";
}

TEST(BlastButton, BlastsOnceAndThenDoesNothing) {
  HazardWorld w;
  w.scene(200, R"({"name": "Button", "position": [0, 0.15, 0], "components": [
      {"type": "BoxCollider", "size": [1, 0.3, 1]},
      {"type": "AudioSource", "clip": "sounds/sfx/floor_button.wav", "playOnAwake": false},
      {"type": "ButtonDestroy", "Glass": "Button", "complete": "Centre",
       "first": ["Brick", null], "yPos": 0.02}]},
    {"name": "Centre", "position": [0, 1, 10]},
    {"name": "Brick", "position": [0, 0.5, 10], "components": [
      {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]})");
  w.load(200);
  w.frame();
  auto* b = w.get<ButtonDestroy>("Button");
  b->onCollisionEnter({});
  // Centre is at y 1, and the blast point lies 3 below it at y -2, directly under the brick, so
  // the push has no sideways part.
  EXPECT_EQ(b->explosionPos, glm::vec3(0, -2, 10));
  EXPECT_EQ(w.position("Button").y, 0.02f);
  w.frame(2);
  auto* brick = w.get<eng::Rigidbody>("Brick");
  // The tolerance leaves room for the speed that gravity takes away over the two frames.
  EXPECT_NEAR(brick->velocity().y, 10.0f, 1.0f) << "an impulse of 10 straight up from below";
  // Raises the button and silences it again, so that a second sink or sound would show.
  w.find("Button")->transform().setPosition({0, 0.15f, 0});
  w.get<eng::AudioSource>("Button")->stop();
  b->onCollisionEnter({});
  EXPECT_EQ(w.position("Button").y, 0.15f) << "no second sink";
  EXPECT_FALSE(w.get<eng::AudioSource>("Button")->isPlaying());
}

TEST(WallButton, PutsTheWallAtItsPoint) {
  HazardWorld w;
  w.scene(200, R"({"name": "Button", "components": [{"type": "BoxCollider"},
      {"type": "button", "wall": "Wall", "x": 4, "y": -3, "z": 8}]},
    {"name": "Wall", "position": [1, 1, 1]})",
          false);
  w.load(200);
  w.get<button>("Button")->onCollisionEnter({});
  // The point is absolute: used as an offset from (1, 1, 1), it would put the wall at (5, -2, 9).
  EXPECT_EQ(w.position("Wall"), glm::vec3(4, -3, 8));
}

}  // namespace
}  // namespace game::test
