#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/engine/physics/world_helpers.h"

namespace eng::phys {
namespace {

using fixture::addBall;
using fixture::addBox;
using fixture::kDt;

enum class Floor { Boxes, MeshTiles, OneMesh, BoxesWithStep };

// A top quad from x0 to x1, 4 wide, at height y, as two triangles appended to a mesh.
void addQuad(MeshShape& mesh, float x0, float x1, float y) {
  auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), {{x0, y, -2}, {x1, y, -2}, {x1, y, 2}, {x0, y, 2}});
  mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// Forty pieces one metre long along +x, tops at y = 0. BoxesWithStep raises the pieces from 20 on
// by 3 cm: a real edge the ball must still feel.
std::vector<ColliderId> buildFloor(PhysicsWorld& world, Floor kind) {
  std::vector<ColliderId> ids;
  if (kind == Floor::Boxes || kind == Floor::BoxesWithStep) {
    for (int i = 0; i < 40; ++i) {
      float lift = kind == Floor::BoxesWithStep && i >= 20 ? 0.03f : 0.0f;
      ids.push_back(addBox(world, {i + 0.5f, -0.25f + lift, 0}, {0.5f, 0.25f, 2}));
    }
  } else if (kind == Floor::MeshTiles) {
    for (int i = 0; i < 40; ++i) {
      ColliderDesc desc;
      MeshShape tile;
      addQuad(tile, 0, 1, 0);
      desc.shape = tile;
      desc.pose.position = {static_cast<float>(i), 0, 0};
      ids.push_back(world.addCollider(desc));
    }
  } else {
    ColliderDesc desc;
    MeshShape run;
    for (int i = 0; i < 40; ++i)
      addQuad(run, i, i + 1, 0);
    desc.shape = run;
    ids.push_back(world.addCollider(desc));
  }
  return ids;
}

struct Rise {
  float most = 0;    // highest centre height above the start
  int airborne = 0;  // steps without any contact with the floor
};

Rise rollAcross(Floor kind) {
  PhysicsWorld world;
  std::vector<ColliderId> floor = buildFloor(world, kind);
  BodyDesc desc;
  desc.angularDrag = 0;
  desc.maxAngularSpeed = 100;
  auto ball = addBall(world, {1.5f, 0.5f, 0}, 0.5f, desc);
  for (int i = 0; i < 10; ++i)
    world.step(kDt);  // settle
  float start = world.bodyPose(ball.body).position.y;
  world.setVelocity(ball.body, {15, 0, 0});
  world.setAngularVelocity(ball.body, {0, 0, -15 / 0.5f});  // rolling, not sliding
  Rise rise;
  while (world.bodyPose(ball.body).position.x < 38.5f) {
    world.step(kDt);
    rise.most = std::max(rise.most, world.bodyPose(ball.body).position.y - start);
    bool onFloor = false;
    for (const ContactEvent& e : world.events()) {
      bool mine = e.a == ball.collider || e.b == ball.collider;
      if (mine && e.phase != ContactPhase::Exit) onFloor = true;
    }
    if (!onFloor) ++rise.airborne;
  }
  return rise;
}

TEST(Seams, FastBallRollsOverAdjacentPiecesWithoutBeingKickedUp) {
  for (Floor kind : {Floor::Boxes, Floor::MeshTiles, Floor::OneMesh}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Rise rise = rollAcross(kind);
    EXPECT_LT(rise.most, 0.01f);
    EXPECT_EQ(rise.airborne, 0);
  }
}

TEST(Seams, ARealStepStillKicksTheBall) {
  Rise rise = rollAcross(Floor::BoxesWithStep);
  EXPECT_GT(rise.most, 0.03f + 0.01f);
}

// A ball fired at a 5 cm slab stays on the near side at any speed up to 60 m/s; without continuous
// collision the fastest shots pass through, which shows the set-up can tell.
TEST(Tunnelling, FastBallNeverPassesAThinSlab) {
  struct Case {
    float speed;
    bool continuous;
    bool passes;
  };
  const Case cases[] = {{10, true, false}, {30, true, false}, {60, true, false}, {60, false, true}};
  for (bool wall : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << (wall ? "wall " : "floor ") << c.speed);
      PhysicsWorld world;
      world.setGravity({0, 0, 0});
      glm::vec3 half = wall ? glm::vec3(0.025f, 3, 3) : glm::vec3(3, 0.025f, 3);
      addBox(world, {0, 0, 0}, half);
      glm::vec3 toward = wall ? glm::vec3(1, 0, 0) : glm::vec3(0, -1, 0);
      BodyDesc desc;
      desc.continuous = c.continuous;
      auto ball = addBall(world, -toward * 3.3f, 0.25f, desc);
      world.setVelocity(ball.body, toward * c.speed);
      for (int i = 0; i < 25; ++i)
        world.step(kDt);
      float side = glm::dot(world.bodyPose(ball.body).position, toward);
      EXPECT_EQ(side > 0, c.passes) << side;
    }
  }
}

}  // namespace
}  // namespace eng::phys
