/*
 * Checks how bodies move under forces, drag, freezing, kinematic control, sleep and moving
 * platforms, and that a run can be repeated exactly. Forces are queued on a body and take effect
 * in the next step, so the tests set up a state, step, and compare velocities with values worked
 * out by hand. Tests on the floating ball each get a new world without gravity or floor; loops
 * inside a test reuse that world and must reset what earlier cases changed. The last test compares
 * two full runs bit by bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/engine/physics/world_helpers.h"

namespace eng::phys {
namespace {

using fixture::addBall;
using fixture::addBox;
using fixture::addBoxRun;
using fixture::Ball;
using fixture::kDt;
using fixture::run;

// A ball of mass 2 and radius 0.5 in empty space (inertia 0.4 * m * r^2 = 0.2).
struct FloatingBall : ::testing::Test {
  PhysicsWorld world;
  Ball ball;
  void SetUp() override {
    world.setGravity({0, 0, 0});
    BodyDesc desc;
    desc.mass = 2.0f;
    // Without angular drag and with a high spin limit, the measured spin is just what the torque
    // gives, up to 1 / 0.2 = 5 rad/s for an impulse.
    desc.angularDrag = 0.0f;
    desc.maxAngularSpeed = 100.0f;
    ball = addBall(world, {0, 0, 0}, 0.5f, desc);
  }
};

TEST_F(FloatingBall, ForceModesChangeVelocityOnceInTheNextStep) {
  struct Case {
    ForceMode mode;
    float dv;    // from 4 along x, mass 2, dt 0.02
    float spin;  // from a torque of 1 about z, inertia 0.2
  };
  // Force and Impulse divide by mass or inertia; Force and Acceleration scale with the time step.
  // For a total push of 4 that gives 4 / 2 * 0.02 = 0.04, 4 / 2 = 2, 4, and 4 * 0.02 = 0.08 m/s in
  // the order of the rows.
  const Case cases[] = {
      {ForceMode::Force, 4.0f / 2 * kDt, 1.0f / 0.2f * kDt},
      {ForceMode::Impulse, 4.0f / 2, 1.0f / 0.2f},
      {ForceMode::VelocityChange, 4.0f, 1.0f},
      {ForceMode::Acceleration, 4.0f * kDt, 1.0f * kDt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // The world is shared by all cases, so speed left from the previous one has to be cleared.
    world.setVelocity(ball.body, {0, 0, 0});
    world.setAngularVelocity(ball.body, {0, 0, 0});
    world.addForce(ball.body, {2, 0, 0}, c.mode);
    world.addForce(ball.body, {2, 0, 0}, c.mode);  // accumulates
    world.addTorque(ball.body, {0, 0, 1}, c.mode);
    EXPECT_EQ(world.velocity(ball.body).x, 0.0f);  // nothing before the step
    world.step(kDt);
    // The tolerance is absolute for small results and grows with the expected value above 1, in
    // keeping with float precision.
    EXPECT_NEAR(world.velocity(ball.body).x, c.dv, 1e-5f * std::max(1.0f, c.dv));
    EXPECT_NEAR(world.angularVelocity(ball.body).z, c.spin, 1e-4f * std::max(1.0f, c.spin));
    // A second step without new forces must leave the velocity alone: the queue is emptied once it
    // has been applied.
    world.step(kDt);
    EXPECT_NEAR(world.velocity(ball.body).x, c.dv, 1e-5f * std::max(1.0f, c.dv));
  }
}

// v *= max(0, 1 - drag * dt) after every step, for the spin with the angular drag alike.
TEST_F(FloatingBall, DragFollowsTheDocumentedFormula) {
  // The last value exercises the clamp: 1 - 80 * 0.02 = -0.6 becomes 0, so the ball stops dead
  // instead of reversing. Its spin, with half that drag, still keeps 1 - 40 * 0.02 = 0.2 of its
  // speed each step.
  for (float drag : {0.5f, 3.0f, 80.0f}) {
    SCOPED_TRACE(drag);
    world.setDrag(ball.body, drag);
    world.setAngularDrag(ball.body, drag * 0.5f);
    world.setVelocity(ball.body, {10, 0, -4});
    world.setAngularVelocity(ball.body, {0, 6, 0});
    glm::vec3 v{10, 0, -4};
    float w = 6;
    for (int i = 0; i < 25; ++i) {
      world.step(kDt);
      // The expected values are multiplied up step by step like the body's own, because a closed
      // form such as a power would round differently and could miss the tight float comparison.
      v *= std::max(0.0f, 1.0f - drag * kDt);
      w *= std::max(0.0f, 1.0f - drag * 0.5f * kDt);
      ASSERT_FLOAT_EQ(world.velocity(ball.body).x, v.x) << "step " << i;
      ASSERT_FLOAT_EQ(world.velocity(ball.body).z, v.z) << "step " << i;
      ASSERT_FLOAT_EQ(world.angularVelocity(ball.body).y, w) << "step " << i;
    }
  }
}

TEST_F(FloatingBall, ExplosionPushesAlongTheLineFromThePoint) {
  struct Case {
    float strength;
    glm::vec3 point;
    float radius;
    float upward;
    glm::vec3 dv;  // impulse mode, mass 2
  };
  // Full strength gives 10 / 2 = 5 m/s. Inside a radius it falls off linearly: at distance 2 of 4
  // the factor is 1 - 2 / 4 = 0.5, hence 2.5 m/s. Lowering the point from (-1, 0, 0) to (-1, -1,
  // 0) turns the push to 45 degrees without changing its size.
  const Case cases[] = {
      {10, {-3, 0, 0}, 0, 0, {5, 0, 0}},     // pushed away
      {-10, {-3, 0, 0}, 0, 0, {-5, 0, 0}},   // drawn in
      {10, {0, 0, 400}, 0, 0, {0, 0, -5}},   // radius 0: full strength at any distance
      {10, {0, -2, 0}, 4, 0, {0, 2.5f, 0}},  // halfway to the radius: half strength
      {10, {0, 0, 5}, 4, 0, {0, 0, 0}},      // beyond the radius: nothing
      {10, {-1, 0, 0}, 0, 1, {5 * 0.7071068f, 5 * 0.7071068f, 0}},  // point lowered by 1
      {10, {0, 0, 0}, 0, 0, {0, 0, 0}},  // at the centre: nothing, and no NaN
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strength);
    world.setVelocity(ball.body, {0, 0, 0});
    world.addExplosionForce(ball.body, c.strength, c.point, c.radius, c.upward, ForceMode::Impulse);
    world.step(kDt);
    glm::vec3 v = world.velocity(ball.body);
    EXPECT_NEAR(v.x, c.dv.x, 1e-4f);
    EXPECT_NEAR(v.y, c.dv.y, 1e-4f);
    EXPECT_NEAR(v.z, c.dv.z, 1e-4f);
    // The step has moved the ball, and the next case measures its distance and direction from the
    // origin.
    world.setBodyPose(ball.body, {});
  }
}

TEST_F(FloatingBall, ConstantForceActsEveryStepUntilChanged) {
  world.setConstantForce(ball.body, {{0, 12, 0}});
  run(world, 10);
  // Ten steps of 12 / 2 * 0.02 = 0.12 m/s add up to 1.2.
  EXPECT_NEAR(world.velocity(ball.body).y, 10 * 12.0f / 2 * kDt, 1e-4f);
  world.setConstantForce(ball.body, {});
  run(world, 10);
  // Clearing the force stops the acceleration but keeps the speed gained so far.
  EXPECT_NEAR(world.velocity(ball.body).y, 1.2f, 1e-4f);

  // The relative part turns with the body: its +z is world +x after a quarter turn about y.
  world.setVelocity(ball.body, {0, 0, 0});
  world.setBodyPose(ball.body, {{0, 0, 0}, glm::angleAxis(1.5707964f, glm::vec3(0, 1, 0))});
  ConstantForce relative;
  relative.relativeForce = {0, 0, 2};
  world.setConstantForce(ball.body, relative);
  world.step(kDt);
  glm::vec3 v = world.velocity(ball.body);
  EXPECT_NEAR(v.x, 2.0f / 2 * kDt, 1e-5f);
  EXPECT_NEAR(v.z, 0.0f, 1e-5f);
}

TEST_F(FloatingBall, FrozenAxesIgnorePushes) {
  world.setFreeze(ball.body, {true, false, false}, {false, false, true});
  world.addForce(ball.body, {3, 3, 3}, ForceMode::VelocityChange);
  world.addTorque(ball.body, {2, 2, 2}, ForceMode::VelocityChange);
  world.step(kDt);
  // The frozen components must be exactly zero, not merely small, and the free ones get the full
  // change.
  EXPECT_EQ(world.velocity(ball.body), glm::vec3(0, 3, 3));
  EXPECT_EQ(world.angularVelocity(ball.body), glm::vec3(2, 2, 0));
  EXPECT_EQ(world.bodyPose(ball.body).position.x, 0.0f);
}

TEST(Kinematic, SwitchingOnStopsTheBallAndOffHandsItBack) {
  PhysicsWorld world;
  addBoxRun(world, 20);
  auto ball = addBall(world, {2, 0.5f, 0});
  world.setVelocity(ball.body, {3, 0, 0});
  run(world, 5);
  world.setKinematic(ball.body, true);
  // The velocity reads zero at once, before any step has run.
  EXPECT_EQ(world.velocity(ball.body), glm::vec3(0));
  Pose held = world.bodyPose(ball.body);
  // A large impulse makes a leak easy to see. It must be dropped rather than kept for later, which
  // the check on x after the release confirms.
  world.addForce(ball.body, {100, 0, 0}, ForceMode::Impulse);  // ignored while kinematic
  run(world, 20);
  EXPECT_EQ(world.bodyPose(ball.body).position, held.position);

  // Lifted by its pose, then released: it falls from rest.
  world.setBodyPose(ball.body, {held.position + glm::vec3(0, 2, 0)});
  // Lifting 2 m within one 0.02 s step amounts to 100 m/s, and none of that may remain when the
  // body becomes dynamic again.
  run(world, 1);
  world.setKinematic(ball.body, false);
  EXPECT_EQ(world.velocity(ball.body), glm::vec3(0));
  run(world, 10);
  // A fall from rest at 9.81 m/s² reaches about 1.96 m/s in these 0.2 s.
  EXPECT_LT(world.velocity(ball.body).y, -1.0f);
  EXPECT_NEAR(world.bodyPose(ball.body).position.x, held.position.x, 1e-3f);
}

TEST(Sleep, RestingBallSleepsAndAForceWakesIt) {
  PhysicsWorld world;
  addBox(world, {0, -0.5f, 0}, {5, 0.5f, 5});
  auto ball = addBall(world, {0, 0.5f, 0});
  BodyDesc awake;
  // This second ball rests in the same way but may not sleep, which shows that sleeping comes from
  // the setting and not from the scene.
  awake.sleepAllowed = false;
  auto restless = addBall(world, {3, 0.5f, 0}, 0.5f, awake);
  run(world, 200);
  EXPECT_TRUE(world.isSleeping(ball.body));
  EXPECT_FALSE(world.isSleeping(restless.body));

  world.addForce(ball.body, {50, 0, 0});
  // The force wakes the ball as soon as it is added; otherwise the next step could skip the body
  // and lose the push.
  EXPECT_FALSE(world.isSleeping(ball.body));
  world.step(kDt);
  EXPECT_GT(world.velocity(ball.body).x, 0.5f);
}

// A platform moved by its pose each step carries what rests on it by friction: a crate slips at the
// start, then moves at the platform's speed; a free ball rolls, and takes 2/7 of the platform's
// speed (a solid sphere rolling without slipping). A platform that teleports carries nothing.
TEST(MovingPlatform, CarriesWhatRestsOnIt) {
  enum class Platform { KinematicBody, MovedCollider, TeleportedCollider };
  for (Platform kind :
       {Platform::KinematicBody, Platform::MovedCollider, Platform::TeleportedCollider}) {
    SCOPED_TRACE(static_cast<int>(kind));
    PhysicsWorld world;
    // The deck's top lies at -0.25 + 0.25 = 0, so the crate at y = 0.25 and the ball at y = 0.5
    // start out resting on it.
    glm::vec3 start{0, -0.25f, 0};
    glm::vec3 half{4, 0.25f, 4};
    BodyId body;
    ColliderId deck;
    if (kind == Platform::KinematicBody) {
      BodyDesc desc;
      desc.isKinematic = true;
      desc.pose.position = start;
      body = world.addBody(desc);
      ColliderDesc shape;
      shape.shape = BoxShape{half};
      shape.body = body;
      world.addCollider(shape);
    } else {
      deck = addBox(world, start, half);
    }
    BodyId crate = world.addBody(BodyDesc{{{-2, 0.25f, 0}}, 5.0f});
    ColliderDesc crateShape;
    crateShape.shape = BoxShape{{0.25f, 0.25f, 0.25f}};
    crateShape.body = crate;
    crateShape.material.friction = 1.0f;
    world.addCollider(crateShape);
    BodyDesc free;
    free.angularDrag = 0;
    free.maxAngularSpeed = 100;
    auto ball = addBall(world, {2, 0.5f, 0}, 0.5f, free);
    run(world, 30);  // settle

    const float speed = 2.0f;
    for (int i = 1; i <= 50; ++i) {
      // Each pose is computed from the start, so rounding doesn't build up. Counting from 1 makes
      // the first step move too: 2 * 0.02 = 0.04 m a step, 2 m in all.
      Pose at{start + glm::vec3(0, 0, speed * kDt * i)};
      if (kind == Platform::KinematicBody) world.setBodyPose(body, at);
      if (kind == Platform::MovedCollider) world.setColliderPose(deck, at);
      if (kind == Platform::TeleportedCollider)
        world.setColliderPose(deck, at, PoseChange::Teleport);
      world.step(kDt);
    }
    float crateSpeed = world.velocity(crate).z;
    float ballSpeed = world.velocity(ball.body).z;
    // The teleported deck covers the same path, but without a surface speed there is no friction
    // to drag its load along.
    if (kind == Platform::TeleportedCollider) {
      EXPECT_NEAR(crateSpeed, 0.0f, 0.05f);
      EXPECT_NEAR(ballSpeed, 0.0f, 0.05f);
    } else {
      EXPECT_NEAR(crateSpeed, speed, 0.05f);
      // The deck travels 2 m; the crate must cover at least 1.6 m, which allows for the slip at
      // the start.
      EXPECT_GT(world.bodyPose(crate).position.z, 0.8f * speed * 50 * kDt);
      // 2 * 2 / 7 is about 0.57 m/s.
      EXPECT_NEAR(ballSpeed, speed * 2 / 7, 0.05f);
    }
  }
}

struct Snapshot {
  std::vector<float> numbers;
  std::vector<ContactEvent> events;
};

// Every input depends only on constants and the step number, never on a clock or random source, so
// two calls feed their worlds the same data. The scene mixes a trigger, a moving collider, forces
// and balls that land, to bring many parts of the solver into play.
Snapshot busyRun() {
  PhysicsWorld world;
  std::vector<ColliderId> floor = addBoxRun(world, 12);
  ColliderId zone = addBox(world, {6, 0.5f, 0}, {1, 1, 1}, true);
  ColliderId pusher = addBox(world, {9, 0.5f, 1.5f}, {0.5f, 0.5f, 0.5f});
  std::vector<Ball> balls;
  for (int i = 0; i < 4; ++i)
    balls.push_back(addBall(world, {1.0f + i, 1.0f + i * 0.3f, 0}, 0.4f));
  Snapshot s;
  for (int step = 0; step < 150; ++step) {
    world.addForce(balls[0].body, {8, 0, 0.5f});
    world.addExplosionForce(balls[1].body, 3, {0, 0, 0}, 0, 0, ForceMode::Force);
    // The pusher slides across the row from z = 1.5 to 1.5 - 0.02 * 149 = -1.48 during the run.
    world.setColliderPose(pusher, {{9, 0.5f, 1.5f - 0.02f * step}});
    world.step(kDt);
    // Events are gathered after each step because the world's list only covers the latest one.
    for (const ContactEvent& e : world.events())
      s.events.push_back(e);
  }
  for (const Ball& b : balls) {
    Pose p = world.bodyPose(b.body);
    glm::vec3 v = world.velocity(b.body), w = world.angularVelocity(b.body);
    // Thirteen floats per ball: position, rotation, velocity and spin, so 52 for the four.
    s.numbers.insert(s.numbers.end(),
                     {p.position.x, p.position.y, p.position.z, p.rotation.w, p.rotation.x,
                      p.rotation.y, p.rotation.z, v.x, v.y, v.z, w.x, w.y, w.z});
  }
  (void)zone;
  (void)floor;
  return s;
}

TEST(Determinism, TwoIdenticalRunsAreBitIdentical) {
  Snapshot one = busyRun();
  Snapshot two = busyRun();
  // The sizes must agree first, since the comparison below reads both arrays with the length of
  // the first.
  ASSERT_EQ(one.numbers.size(), two.numbers.size());
  // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 count as different, and a NaN
  // can't hide a match or a mismatch.
  EXPECT_EQ(std::memcmp(one.numbers.data(), two.numbers.data(), one.numbers.size() * sizeof(float)),
            0);
  ASSERT_EQ(one.events.size(), two.events.size());
  // Guards against a run in which nothing touches and the event loop has nothing to compare.
  EXPECT_GT(one.events.size(), 100u);
  for (size_t i = 0; i < one.events.size(); ++i) {
    const ContactEvent& x = one.events[i];
    const ContactEvent& y = two.events[i];
    // Fields are compared one at a time, because padding bytes inside a whole event could differ
    // without meaning anything.
    ASSERT_TRUE(x.phase == y.phase && x.a == y.a && x.b == y.b && x.trigger == y.trigger) << i;
    ASSERT_EQ(std::memcmp(&x.point, &y.point, sizeof(glm::vec3)), 0) << i;
    ASSERT_EQ(std::memcmp(&x.relativeVelocity, &y.relativeVelocity, sizeof(glm::vec3)), 0) << i;
  }
}

}  // namespace
}  // namespace eng::phys
