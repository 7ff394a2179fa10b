// Demonstration pieces: the refraction maps scrolling apart, an object turning round another on the
// R switch, and the orbit camera on mouse, wheel and Space.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics_components.h"
#include "game/effects/demo_cameras.h"
#include "tests/game/effects/effects_fixture.h"

namespace game {
namespace {

using test::EffectsWorld;

// Drives the demo components through whole engine frames and compares the poses, angles and
// material offsets they leave. Two pure functions, the scroll wrap and the angle clamp, are
// checked on their own first, and later tests build on their results. The rest write a small
// scene, load it, feed input for one frame at a time and read the transforms back. Frames last
// 1/45 s, so 45 of them make the second on which the turning tests count. The orbit tests share
// one scene template whose pitch, body and target they fill in.
void expectNear(const glm::vec3& got, const glm::vec3& want, float eps, const std::string& what) {
  EXPECT_LT(glm::length(got - want), eps)
      << what << ": got (" << got.x << ", " << got.y << ", " << got.z << ")";
}

TEST(RefractScroll, WrapsTimeTimesSpeedIntoOneTextureWidth) {
  const struct {
    double time;
    // The product wraps into 0 to 1: 50 * 0.025 = 1.25 leaves 0.25. A negative product wraps
    // upwards, so 2 * -0.75 = -1.5 gives 0.5 and not -0.5.
    float speed, want;
  } cases[] = {{50, 0.025f, 0.25f}, {40, 0.025f, 0}, {0, 0.025f, 0},
               {90, 0.025f, 0.25f}, {1.5, 1, 0.5f},  {2, -0.75f, 0.5f}};
  for (const auto& c : cases)
    EXPECT_NEAR(refractScroll(c.time, c.speed), c.want, 1e-5) << c.time << " s at " << c.speed;
}

TEST(OrbitClampAngle, BringsBackOneTurnThenClamps) {
  // The wrap happens only beyond a full turn. 370 becomes 10, but 350 is kept and clamps to 80,
  // and exactly -360 is kept too: wrapped to 0 it would stay inside the limits instead of ending
  // at -20.
  const struct {
    float angle, want;
  } cases[] = {{100, 80}, {-400, -20}, {-30, -20}, {30, 30}, {370, 10}, {350, 80}, {-360, -20}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(CSB_ScrollInScript::ClampAngle(c.angle, -20, 80), c.want) << c.angle;
  // One turn only: -400 becomes -40 before the clamp.
  EXPECT_FLOAT_EQ(CSB_ScrollInScript::ClampAngle(-400, -1000, 1000), -40);
}

TEST(Refraction, ScrollsTheSharedMaterialSoEveryUserMovesAlike) {
  EffectsWorld world;
  ASSERT_TRUE(world.ready()) << world.error();
  world.scene(3, R"({"objects": [
    {"name": "Water", "components": [
      {"type": "MeshRenderer", "mesh": "plane", "material": "materials/demo/white.json"},
      {"type": "dot3_refract", "refract_material": "materials/demo/orange.json"}]},
    {"name": "Pool", "components": [
      {"type": "MeshRenderer", "mesh": "plane", "material": "materials/demo/orange.json"}]}]})");
  world.load(3);
  // 50 s at 0.025 a second gives the 0.25 of the first scroll case, and the two maps take it with
  // opposite signs on both axes.
  eng::stepFrame(world.engine(), 50'000'000'000);  // one long frame to 50 s of game time
  auto* fx = world.find<dot3_refract>("Water");
  const eng::Material* shared = fx->refract_material.get();
  // Comparing addresses shows that Water, given a white material by the scene, now draws with the
  // very object Pool uses. A private copy would scroll Water alone.
  EXPECT_EQ(world.find<eng::MeshRenderer>("Water")->drawnMaterial(), shared) << "no copy";
  EXPECT_EQ(world.find<eng::MeshRenderer>("Pool")->drawnMaterial(), shared);
  EXPECT_NEAR(shared->textureOffset("_NormalMap").x, -0.25f, 1e-4);
  EXPECT_NEAR(shared->textureOffset("_NormalMap").y, 0.25f, 1e-4);
  EXPECT_NEAR(shared->textureOffset("_NormalMap2").x, 0.25f, 1e-4);
  EXPECT_NEAR(shared->textureOffset("_NormalMap2").y, -0.25f, 1e-4);
}

class Demo : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(world.ready()) << world.error(); }
  // The result of find is dereferenced unchecked, so the name must exist in the loaded scene.
  eng::Transform& at(const std::string& name) { return world.engine().find(name)->transform(); }
  EffectsWorld world;
};

TEST_F(Demo, RotatorTurnsPositionAndOrientationAndRSwitchesIt) {
  world.scene(3, R"({"objects": [
    {"name": "Hub", "position": [2, 0, 0]},
    {"name": "Moon", "position": [3, 0, 0], "components": [
      {"type": "CSB_RotateScript", "Rotator": "Hub", "axis": [0, 1, 0], "angle": 90}]}]})");
  world.load(3);
  world.frame(45);  // one second
  // Moon starts one unit along +x from Hub. A quarter turn about +y carries +x to -z, which gives
  // (2, 0, -1), and carries the forward axis from +z to +x.
  expectNear(at("Moon").position(), {2, 0, -1}, 1e-3, "a quarter turn round the hub");
  expectNear(at("Moon").forward(), {1, 0, 0}, 1e-3, "facing turned with it");
  world.frame([](eng::InputState& in) { in.pressKey("r"); });
  // Read after the frame with the key press, so any movement within that frame doesn't count
  // against the stop.
  const glm::vec3 stopped = at("Moon").position();
  // The release needs a frame of its own, so that the later press is a new one and not a key still
  // held. It also shows that letting go doesn't switch the turning back on.
  world.frame([](eng::InputState& in) { in.releaseKey("r"); });
  world.frame(20);
  expectNear(at("Moon").position(), stopped, 1e-6, "R stops it");
  world.frame([](eng::InputState& in) { in.pressKey("r"); });
  world.frame(5);
  EXPECT_GT(glm::length(at("Moon").position() - stopped), 0.05f) << "R starts it again";
}

// An orbit camera ten units behind its target, as the scene places it.
const char* kOrbit = R"({"objects": [
  {"name": "Target", "position": [1, 2, 3]},
  {"name": "Orbit", "position": [0, 0, -20], "rotation": [%PITCH%, 30, 0], "components": [
    %BODY% {"type": "CSB_ScrollInScript", "target": %TARGET%,
     "OnKeyRotation": [0, 90, 0]}]}]})";

class Orbit : public Demo {
 protected:
  void load(const std::string& target = "\"Target\"", const std::string& body = "",
            const std::string& pitch = "10") {
    std::string text = kOrbit;
    // The replaced lengths must match the placeholders. The texts go in as raw JSON: a target name
    // brings its own quotes, null has none, and a body must end with a comma because another
    // component follows it.
    text.replace(text.find("%PITCH%"), 7, pitch);
    text.replace(text.find("%BODY%"), 6, body);
    text.replace(text.find("%TARGET%"), 8, target);
    world.scene(3, text);
    world.load(3);
  }
  CSB_ScrollInScript& orbit() { return *world.find<CSB_ScrollInScript>("Orbit"); }
  // Works out the expected position independently of the component: back along the rotated z axis
  // from the target, whose position here must match the one in the scene template.
  glm::vec3 placed(float pitch, float yaw, float distance) {
    return eng::quatFromEuler({pitch, yaw, 0}) * glm::vec3(0, 0, -distance) + glm::vec3(1, 2, 3);
  }
  static void drag(eng::InputState& in, glm::vec2 pixels, float y = 300) {
    // Position and motion are set separately because they play different parts: the pointer's
    // height decides whether a drag steers at all, and the motion decides how far. The default
    // height of 300 is well clear of the top band.
    in.pressMouse(0);
    in.setMousePosition({400, y});
    in.addMouseMotion(pixels);
  }
};

TEST_F(Orbit, FirstFramePlacesItFromTheStartAnglesThenOnlyDragsAndWheelMoveIt) {
  load();
  world.frame();
  EXPECT_NEAR(orbit().x, 30, 1e-3);
  EXPECT_NEAR(orbit().y, 10, 1e-3);
  EXPECT_TRUE(orbit().started);
  // The scene puts the camera elsewhere, so matching this point proves that the first frame moved
  // it without any input.
  expectNear(at("Orbit").position(), placed(10, 30, 10), 1e-3, "first placement at distance 10");
  // Moves the camera away by hand to show that idle frames don't write the position again.
  at("Orbit").setPosition({5, 5, 5});
  world.frame(3);
  expectNear(at("Orbit").position(), {5, 5, 5}, 1e-6, "left alone without a drag");
  // 10 pixels right and 10 up: the mouse axes read 1 each.
  world.frame([](eng::InputState& in) { drag(in, {10, 10}); });
  // x holds the yaw and y the pitch. The drag adds 5 degrees of yaw, to 35, and takes 2.4 from the
  // pitch, to 7.6, so dragging up lowers the pitch.
  EXPECT_NEAR(orbit().x, 30 + 250 * 0.02f, 1e-3);
  EXPECT_NEAR(orbit().y, 10 - 120 * 0.02f, 1e-3);
  expectNear(at("Orbit").position(), placed(orbit().y, orbit().x, 10), 1e-3, "dragged");
}

TEST_F(Orbit, WheelClampsTheDistanceOnlyOnceItTurns) {
  load();
  world.frame(2);
  EXPECT_FLOAT_EQ(orbit().distance, 10) << "above MaxDist until the wheel turns";
  const struct {
    // The steps build on each other, so their order matters. The wheel is subtracted and the
    // result held between 1.3 and 8: 10 - 0.5 is cut to 8, then 8 - 1 = 7, then 1.3 at the near
    // limit, 1.3 + 2 = 3.3, and 8 again.
    float wheel, distance;
  } steps[] = {{0.5f, 8}, {1, 7}, {100, 1.3f}, {-2, 3.3f}, {-50, 8}};
  for (const auto& s : steps) {
    world.frame([&](eng::InputState& in) { in.addScroll(s.wheel); });
    EXPECT_NEAR(orbit().distance, s.distance, 1e-5) << "wheel " << s.wheel;
    EXPECT_NEAR(glm::length(at("Orbit").position() - glm::vec3(1, 2, 3)), s.distance, 1e-3)
        << "the wheel places it too";
  }
}

TEST_F(Orbit, PitchFromTheMouseIsHeldAtTheLimits) {
  load();
  world.frame();
  // 90 degrees more pitch: y - axis x 2.4 with the axis at -37.5 (375 pixels down).
  world.frame([](eng::InputState& in) { drag(in, {0, -375}); });
  EXPECT_FLOAT_EQ(orbit().y, 80);
  // 1000 pixels up would take the pitch from 80 down by 240 to -160, still within one turn, so the
  // lower limit alone decides the result.
  world.frame([](eng::InputState& in) { drag(in, {0, 1000}); });
  EXPECT_FLOAT_EQ(orbit().y, -20);
}

TEST_F(Orbit, TopBandOfSeventyPixelsDoesNotSteer) {
  load();
  const glm::vec3 scenePose = at("Orbit").position();
  const struct {
    float y;
    // The screen is 720 high and the pointer's y grows upwards, so the band starts at 650 and
    // includes it; half a pixel lower steers.
    bool steers;
  } cases[] = {{719, false}, {650, false}, {649.5f, true}};
  for (const auto& c : cases) {
    // Reloading gives a component that has not started, so the drag falls in its first frame.
    // Inside the band even that first placement is held back.
    load();
    world.frame([&](eng::InputState& in) { drag(in, {50, 0}, c.y); });
    EXPECT_EQ(orbit().started, c.steers) << "pointer at " << c.y;
    EXPECT_EQ(at("Orbit").position() != scenePose, c.steers) << "pointer at " << c.y;
  }
}

TEST_F(Orbit, SpaceSpinsItRoundTheTargetAndTheNextDragSnapsBack) {
  load();
  world.frame();
  const glm::vec3 before = at("Orbit").position();
  world.frame([](eng::InputState& in) { in.pressKey("space"); });
  world.frame([](eng::InputState& in) { in.releaseKey("space"); });
  EXPECT_TRUE(orbit().rotateMe);
  // A frame turns the camera 2 degrees, about 0.34 units at this radius, far over the tolerance
  // below. The count therefore holds only if the spin begins in the frame of the press itself.
  world.frame(43);  // with the two frames above: one second at 90 degrees a second
  const glm::vec3 r = before - glm::vec3(1, 2, 3);
  const glm::vec3 want = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) * r;
  expectNear(at("Orbit").position() - glm::vec3(1, 2, 3), want, 2e-2, "a quarter turn");
  EXPECT_NEAR(at("Orbit").eulerAngles().z, 0, 1e-3) << "no roll";
  EXPECT_NEAR(orbit().x, 30, 1e-3) << "the spin leaves the kept angles";
  // A drag of no pixels changes neither angle, yet it places the camera again from the kept ones,
  // which undoes the spin.
  world.frame([](eng::InputState& in) { drag(in, {0, 0}); });
  expectNear(at("Orbit").position(), before, 1e-3, "snapped back to the kept angles");
}

TEST_F(Orbit, WithoutATargetOnlyTheWheelAndSpaceChange) {
  load("null");
  const glm::vec3 scenePose = at("Orbit").position();
  world.frame([](eng::InputState& in) {
    drag(in, {30, 30});
    in.addScroll(1);
    in.pressKey("space");
  });
  world.frame(10);
  // The wheel still works on the stored distance, 10 - 1 cut to 8, although there is no target to
  // place the camera around.
  EXPECT_FLOAT_EQ(orbit().distance, 8);
  EXPECT_TRUE(orbit().rotateMe);
  EXPECT_FALSE(orbit().started);
  expectNear(at("Orbit").position(), scenePose, 1e-6, "nothing moves");
}

TEST_F(Orbit, ABodyOnTheCameraHasItsRotationLocked) {
  load("\"Target\"", R"({"type": "Rigidbody", "useGravity": false},)");
  // The component needs this frame to place the camera before the pose is taken as the reference.
  world.frame();
  const glm::quat placed = at("Orbit").rotation();
  world.find<eng::Rigidbody>("Orbit")->setAngularVelocity({0, 5, 0});
  world.frame(10);
  const glm::quat now = at("Orbit").rotation();
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_NEAR(std::abs(glm::dot(now, placed)), 1, 1e-5) << "a spin on the body does not turn it";
}

TEST_F(Orbit, APitchDownInTheSceneReadsAsNearlyAFullTurnAndClampsHigh) {
  load("\"Target\"", "", "-10");
  world.frame();
  // A pitch of -10 would lie inside the limits of -20 to 80 and stay as it is; it ends at 80 only
  // because the angle is read back as 350.
  EXPECT_NEAR(orbit().y, 80, 1e-3) << "350 is within one turn, so the clamp holds it at 80";
}

}  // namespace
}  // namespace game
