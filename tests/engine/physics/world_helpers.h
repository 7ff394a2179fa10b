#pragma once
// Small builders shared by the physics tests.

#include <vector>

#include "engine/physics/physics_world.h"

namespace eng::phys::fixture {

constexpr float kDt = 0.02f;

struct Ball {
  BodyId body;
  ColliderId collider;
};

inline Ball addBall(PhysicsWorld& world, glm::vec3 at, float radius = 0.5f, BodyDesc desc = {}) {
  desc.pose.position = at;
  BodyId body = world.addBody(desc);
  ColliderDesc shape;
  shape.shape = SphereShape{radius};
  shape.body = body;
  return {body, world.addCollider(shape)};
}

inline ColliderId addBox(PhysicsWorld& world, glm::vec3 centre, glm::vec3 half,
                         bool trigger = false) {
  ColliderDesc desc;
  desc.shape = BoxShape{half};
  desc.pose.position = centre;
  desc.trigger = trigger;
  return world.addCollider(desc);
}

// A straight floor along +x from x = 0: pieces of 1 x thickness x 4 with their tops at y = 0.
inline std::vector<ColliderId> addBoxRun(PhysicsWorld& world, int pieces, float thickness = 0.5f) {
  std::vector<ColliderId> ids;
  for (int i = 0; i < pieces; ++i) {
    ids.push_back(
        addBox(world, {i + 0.5f, -0.5f * thickness, 0.0f}, {0.5f, 0.5f * thickness, 2.0f}));
  }
  return ids;
}

inline void run(PhysicsWorld& world, int steps) {
  for (int i = 0; i < steps; ++i)
    world.step(kDt);
}

}  // namespace eng::phys::fixture
