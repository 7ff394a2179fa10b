/*
 * Builds small physics worlds, steps them and checks the contact events and ray hits they report.
 * The event list describes the latest step alone, so most contact tests go through a helper that
 * steps the world, checks the list's order and writes one letter per step for a chosen pair. The
 * resulting string, such as "ESS" or "X--", shows the whole life of a contact in one comparison.
 * The raycast tests run no step at all: they query colliders straight after adding or disabling
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "tests/engine/physics/world_helpers.h"

namespace eng::phys {
namespace {

using fixture::addBall;
using fixture::addBox;
using fixture::kDt;

// Accepts the two colliders in either order, because the world, not the caller, decides which of
// them is a. The event is returned by value, so it stays valid after a later step replaces the
// list. The first match is enough, as a pair occurs at most once per step.
std::optional<ContactEvent> eventFor(const PhysicsWorld& world, ColliderId x, ColliderId y) {
  for (const ContactEvent& e : world.events()) {
    if ((e.a == x && e.b == y) || (e.a == y && e.b == x)) return e;
  }
  return std::nullopt;
}

// Each step's list holds each pair once, a < b, in pair order.
void expectOrdered(const std::vector<ContactEvent>& events) {
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_LT(events[i].a, events[i].b);
    if (i > 0) {
      auto before = std::pair(events[i - 1].a, events[i - 1].b);
      // The strict comparison rejects duplicates as well as wrong order: the pair (1, 2) followed
      // by (1, 2) fails.
      EXPECT_LT(before, std::pair(events[i].a, events[i].b));
    }
  }
}

// Phases of one pair over a number of steps; '-' for a step without an event for it.
std::string phases(PhysicsWorld& world, ColliderId x, ColliderId y, int steps) {
  std::string out;
  for (int i = 0; i < steps; ++i) {
    world.step(kDt);
    // Ordering is checked on the full list of every step, so each test that uses this helper also
    // covers pairs it doesn't ask about.
    expectOrdered(world.events());
    auto e = eventFor(world, x, y);
    out += !e                                ? '-'
           : e->phase == ContactPhase::Enter ? 'E'
           : e->phase == ContactPhase::Stay  ? 'S'
                                             : 'X';
  }
  return out;
}

TEST(ContactEvents, SolidContactEntersStaysEveryStepAndExits) {
  PhysicsWorld world;
  ColliderId floor = addBox(world, {0, -0.5f, 0}, {5, 0.5f, 5});
  auto ball = addBall(world, {0, 0.6f, 0});

  // Falls 10 cm, lands, then rests: one enter and a stay in every later step.
  std::string seen = phases(world, floor, ball.collider, 60);
  auto landed = seen.find('E');
  ASSERT_NE(landed, std::string::npos);
  // At 9.81 m/s² a 10 cm fall takes about 0.143 s, or some 7 steps of 0.02 s, so 12 leaves room
  // for how the solver times the landing.
  EXPECT_LT(landed, 12u);
  EXPECT_EQ(seen.substr(0, landed), std::string(landed, '-'));
  // No gap or second enter is allowed after landing. With a landing at index 7, for example, the
  // remaining 60 - 7 - 1 = 52 characters must all be 'S'.
  EXPECT_EQ(seen.substr(landed + 1), std::string(seen.size() - landed - 1, 'S'));
  auto resting = eventFor(world, floor, ball.collider);
  ASSERT_TRUE(resting);
  EXPECT_FALSE(resting->trigger);
  // The normal points from b towards a: up when the ball is a.
  float up = resting->a == ball.collider ? 1.0f : -1.0f;
  EXPECT_NEAR(resting->normal.y, up, 1e-3f);
  EXPECT_NEAR(resting->point.y, 0.0f, 0.02f);

  // Moving the ball away ends the contact, which is reported once in the next step. From 5 m up it
  // can't land again within three steps.
  world.setBodyPose(ball.body, {{0, 5, 0}});
  EXPECT_EQ(phases(world, floor, ball.collider, 3), "X--");
}

TEST(ContactEvents, EnterCarriesTheApproachVelocity) {
  PhysicsWorld world;
  ColliderId floor = addBox(world, {0, -0.5f, 0}, {5, 0.5f, 5});
  // The centre starts one radius plus a 0.5 m gap above the floor. At 3 m/s the ball covers at
  // least 0.06 m a step, so it arrives well within the 20 steps allowed below.
  auto ball = addBall(world, {0, 0.5f + 0.5f, 0});
  world.setVelocity(ball.body, {0, -3, 0});
  std::optional<ContactEvent> enter;
  for (int i = 0; i < 20 && !enter; ++i) {
    world.step(kDt);
    auto e = eventFor(world, floor, ball.collider);
    if (e && e->phase == ContactPhase::Enter) enter = e;
  }
  ASSERT_TRUE(enter);
  // The relative velocity is that of a with respect to b, so its sign flips when the ball is b.
  float ballSign = enter->a == ball.collider ? 1.0f : -1.0f;
  // Gravity adds to the initial 3 m/s on the way down, hence strictly below -3. A velocity taken
  // after the impact was resolved would fail here, since the floor has stopped the fall by then.
  EXPECT_LT(ballSign * enter->relativeVelocity.y, -3.0f);  // falling towards the floor
}

TEST(ContactEvents, TriggerReportsPassageWithoutStoppingTheBody) {
  PhysicsWorld world;
  world.setGravity({0, 0, 0});
  ColliderId zone = addBox(world, {3, 0, 0}, {1, 1, 1}, true);
  auto ball = addBall(world, {0, 0, 0});
  world.setVelocity(ball.body, {5, 0, 0});

  std::string seen = phases(world, zone, ball.collider, 60);
  // Overlap from x = 1.5 to 4.5 at 0.1 m per step.
  auto first = seen.find('E');
  ASSERT_NE(first, std::string::npos);
  auto last = seen.find('X');
  ASSERT_NE(last, std::string::npos);
  EXPECT_EQ(seen.substr(first, last - first + 1), "E" + std::string(last - first - 1, 'S') + "X");
  // The zone spans x = 2 to 4 and the ball's radius of 0.5 widens that by half a metre at each
  // end. That makes 3 m at 5 * 0.02 = 0.1 m a step, about 30 steps between enter and exit.
  EXPECT_NEAR(last - first, 30, 2);
  EXPECT_EQ(seen.substr(last + 1), std::string(seen.size() - last - 1, '-'));
  // An unchanged speed shows that the trigger applied no push or friction.
  EXPECT_FLOAT_EQ(world.velocity(ball.body).x, 5.0f);
}

// A contact that ends because a collider is switched off or removed still gets its exit, in the
// next step's list, naming the collider even when it is gone.
TEST(ContactEvents, DisabledOrRemovedColliderEndsItsContacts) {
  enum class How { DisableFloor, RemoveFloor, DisableBall, RemoveBody };
  for (How how : {How::DisableFloor, How::RemoveFloor, How::DisableBall, How::RemoveBody}) {
    SCOPED_TRACE(static_cast<int>(how));
    PhysicsWorld world;
    ColliderId floor = addBox(world, {0, -0.5f, 0}, {5, 0.5f, 5});
    auto ball = addBall(world, {0, 0.5f, 0});
    // The ball starts exactly touching the floor, so the enter falls in the very first step and
    // the contact is live before it is cut off.
    EXPECT_EQ(phases(world, floor, ball.collider, 3), "ESS");
    switch (how) {
      case How::DisableFloor:
        world.setColliderEnabled(floor, false);
        break;
      case How::RemoveFloor:
        world.removeCollider(floor);
        break;
      case How::DisableBall:
        world.setColliderEnabled(ball.collider, false);
        break;
      case How::RemoveBody:
        // The collider goes first and its body after it, so the contact must end through the
        // collider's own removal.
        world.removeCollider(ball.collider);
        world.removeBody(ball.body);
        break;
    }
    // The lookup only compares ids, so it still works with the id of a collider that has been
    // removed.
    EXPECT_EQ(phases(world, floor, ball.collider, 3), "X--");
  }
}

TEST(ContactEvents, ReenabledColliderEntersAgain) {
  PhysicsWorld world;
  world.setGravity({0, 0, 0});
  ColliderId zone = addBox(world, {0, 0, 0}, {2, 2, 2}, true);
  auto ball = addBall(world, {0, 0, 0});
  EXPECT_EQ(phases(world, zone, ball.collider, 2), "ES");
  // The ball never leaves the zone in this test; both the exit and the second enter come from the
  // switch alone.
  world.setColliderEnabled(zone, false);
  EXPECT_EQ(phases(world, zone, ball.collider, 2), "X-");
  world.setColliderEnabled(zone, true);
  EXPECT_EQ(phases(world, zone, ball.collider, 2), "ES");
}

// Which overlapping pairs report: a trigger with anything solid as long as one side moves (a body,
// or a collider moved by its pose); never two triggers; never two static colliders.
TEST(ContactEvents, TriggerPairsThatReport) {
  enum Kind { StaticSolid, StaticTrigger, MovedSolid, MovedTrigger, DynamicBall, KinematicBall };
  struct Case {
    Kind first, second;
    bool reports;
  };
  const Case cases[] = {
      {StaticTrigger, DynamicBall, true},   {StaticTrigger, KinematicBall, true},
      {StaticTrigger, StaticSolid, false},  {StaticTrigger, MovedSolid, true},
      {MovedTrigger, StaticSolid, true},    {MovedTrigger, DynamicBall, true},
      {MovedTrigger, KinematicBall, true},  {StaticTrigger, StaticTrigger, false},
      {MovedTrigger, StaticTrigger, false}, {MovedTrigger, MovedTrigger, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.first << " with " << c.second);
    PhysicsWorld world;
    world.setGravity({0, 0, 0});
    auto make = [&world](Kind kind, float x) {
      if (kind == DynamicBall || kind == KinematicBall) {
        BodyDesc desc;
        desc.isKinematic = kind == KinematicBall;
        return addBall(world, {x, 0, 0}, 0.5f, desc).collider;
      }
      bool trigger = kind == StaticTrigger || kind == MovedTrigger;
      ColliderId id = addBox(world, {x, 0, 0}, {0.5f, 0.5f, 0.5f}, trigger);
      // A nudge of 1 cm through the pose is what makes the box count as moved. Without it the
      // Moved kinds would be the same as the Static ones and their rows would test nothing new.
      if (kind == MovedSolid || kind == MovedTrigger) world.setColliderPose(id, {{x, 0.01f, 0}});
      return id;
    };
    ColliderId one = make(c.first, 0.0f);
    // Each shape reaches 0.5 along x, so centres 0.6 apart overlap by 0.4 for every combination of
    // kinds. A missing event is therefore due to the kinds and not to distance.
    ColliderId two = make(c.second, 0.6f);
    world.step(kDt);
    auto e = eventFor(world, one, two);
    EXPECT_EQ(e.has_value(), c.reports);
    if (e) {
      EXPECT_TRUE(e->trigger);
    }
  }
}

TEST(ContactEvents, TriggerOnABodyRidesWithItAndIgnoresItsOwnBody) {
  PhysicsWorld world;
  world.setGravity({0, 0, 0});
  auto ball = addBall(world, {0, 0, 0});
  ColliderDesc halo;
  halo.shape = SphereShape{1.5f};
  halo.trigger = true;
  halo.body = ball.body;
  ColliderId sense = world.addCollider(halo);
  ColliderId post = addBox(world, {5, 0, 0}, {0.5f, 0.5f, 0.5f});

  world.step(kDt);
  // The halo surrounds its own ball from the start, yet no event may appear. The post's near face
  // at x = 4.5 is still beyond the halo's reach of 1.5.
  EXPECT_TRUE(world.events().empty());
  // At x = 3.5 the halo reaches 5.0 and overlaps the post, while the ball itself ends at 4.0 and
  // doesn't touch it.
  world.setBodyPose(ball.body, {{3.5f, 0, 0}});
  EXPECT_EQ(phases(world, sense, post, 2), "ES");
  EXPECT_FALSE(eventFor(world, sense, ball.collider));
}

TEST(Raycast, FindsTheNearestColliderThatPassesTheFilter) {
  PhysicsWorld world;
  ColliderDesc near;
  near.shape = BoxShape{{0.5f, 0.5f, 0.5f}};
  near.pose.position = {3, 0, 0};
  near.layer = 2;
  ColliderId nearId = world.addCollider(near);
  ColliderId zone = addBox(world, {1.5f, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
  ColliderId far = addBox(world, {6, 0, 0}, {0.5f, 0.5f, 0.5f});

  struct Case {
    std::uint32_t mask;
    bool triggers;
    float reach;
    ColliderId expected;
    float distance;
  };
  // Distances run to the near faces: 3 - 0.5 = 2.5, 1.5 - 0.5 = 1 for the trigger and 6 - 0.5 =
  // 5.5. A reach of 2 stops short of the first solid box, and a mask of 0 accepts no layer.
  const Case cases[] = {
      {kAllLayers, false, 100, nearId, 2.5f}, {kAllLayers, true, 100, zone, 1.0f},
      {~(1u << 2), false, 100, far, 5.5f},    {1u << 2, false, 100, nearId, 2.5f},
      {kAllLayers, false, 2.0f, {}, 0},       {0, true, 100, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    // The direction has length 2 on purpose: distance and reach must come out in metres, not in
    // multiples of the direction vector.
    auto hit = world.raycast({0, 0, 0}, {2, 0, 0}, c.reach, c.mask, c.triggers);
    ASSERT_EQ(hit.has_value(), static_cast<bool>(c.expected));
    if (!hit) continue;
    EXPECT_EQ(hit->collider, c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.x, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
  }

  world.setColliderEnabled(nearId, false);
  // Disabling takes effect without a step. The trigger at x = 1.5 lies nearer but isn't returned,
  // so the default arguments leave triggers out.
  EXPECT_EQ(world.raycast({0, 0, 0}, {1, 0, 0}, 100)->collider, far);
}

TEST(Raycast, NamesTheColliderOfABodyWithSeveralColliders) {
  PhysicsWorld world;
  world.setGravity({0, 0, 0});
  BodyId body = world.addBody({});
  ColliderId parts[2];
  for (int i = 0; i < 2; ++i) {
    ColliderDesc desc;
    desc.shape = BoxShape{{0.5f, 0.5f, 0.5f}};
    desc.body = body;
    // The position is relative to the body, which puts the two boxes at either side of the body's
    // origin.
    desc.pose.position = {0, 0, i == 0 ? -2.0f : 2.0f};
    desc.layer = i;
    parts[i] = world.addCollider(desc);
  }
  for (int i = 0; i < 2; ++i) {
    float z = i == 0 ? -2.0f : 2.0f;
    auto hit = world.raycast({0, 10, z}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, parts[i]);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
  }
  // The ray passes over the second box, which is on layer 1, while the mask admits only layer 0.
  // The filter works per collider, not per body.
  EXPECT_FALSE(world.raycast({0, 10, 2}, {0, -1, 0}, 100, 1u << 0));
}

}  // namespace
}  // namespace eng::phys
