// Cost of one fixed step in a level-sized world: one ball rolling over 300 static pieces, 20
// platforms moved by their pose every step and 30 trigger volumes along the track.

#include <benchmark/benchmark.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/physics_world.h"

namespace {

using namespace eng::phys;

constexpr float kDt = 0.02f;

struct Level {
  PhysicsWorld world;
  BodyId ball;
  std::vector<ColliderId> platforms;
  std::vector<Pose> homes;
  int step = 0;

  Level() {
    // A track of 300 floor pieces, 20 columns of 15 rows, 1 x 4 m each.
    for (int i = 0; i < 300; ++i) {
      ColliderDesc piece;
      piece.shape = BoxShape{{0.5f, 0.25f, 2.0f}};
      piece.pose.position = {static_cast<float>(i / 15) + 0.5f, -0.25f, (i % 15) * 4.0f};
      world.addCollider(piece);
    }
    for (int i = 0; i < 20; ++i) {
      ColliderDesc deck;
      deck.shape = BoxShape{{1.5f, 0.2f, 1.5f}};
      deck.pose.position = {25.0f + (i % 5) * 4.0f, 1.0f, (i / 5) * 8.0f};
      platforms.push_back(world.addCollider(deck));
      homes.push_back(deck.pose);
    }
    for (int i = 0; i < 30; ++i) {
      ColliderDesc zone;
      zone.shape = BoxShape{{1.0f, 1.0f, 1.0f}};
      zone.trigger = true;
      zone.pose.position = {(i % 10) * 2.0f + 0.5f, 1.0f, (i / 10) * 20.0f + 2.0f};
      world.addCollider(zone);
    }
    BodyDesc desc;
    desc.pose.position = {1.0f, 0.5f, 2.0f};
    ball = world.addBody(desc);
    ColliderDesc sphere;
    sphere.shape = SphereShape{0.5f};
    sphere.body = ball;
    world.addCollider(sphere);
  }

  void advance() {
    float t = step * kDt;
    for (size_t i = 0; i < platforms.size(); ++i) {
      Pose p = homes[i];
      p.position.z += 2.0f * std::sin(1.256f * t + static_cast<float>(i));
      world.setColliderPose(platforms[i], p);
    }
    // Steer the ball round the track as the arrow pads would: towards a point circling the middle.
    glm::vec3 target{10.0f + 8.0f * std::cos(0.4f * t), 0.5f, 28.0f + 8.0f * std::sin(0.4f * t)};
    glm::vec3 to = target - world.bodyPose(ball).position;
    to.y = 0.0f;
    if (glm::length(to) > 0.01f) world.addForce(ball, glm::normalize(to) * 8.0f);
    world.step(kDt);
    ++step;
  }
};

void BM_LevelStep(benchmark::State& state) {
  Level level;
  for (int i = 0; i < 50; ++i)
    level.advance();  // settle, fill the pair caches
  for (auto _ : state) {
    level.advance();
    benchmark::DoNotOptimize(level.world.events().data());
  }
  glm::vec3 at = level.world.bodyPose(level.ball).position;
  state.counters["ball_x"] = at.x;
  state.counters["ball_y"] = at.y;
  state.counters["events"] = static_cast<double>(level.world.events().size());
}
BENCHMARK(BM_LevelStep)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
