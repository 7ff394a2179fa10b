#pragma once
// A keyboard autopilot for level tests: it steers the ball along waypoints as a careful player
// would.

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/physics/physics_components.h"
#include "tests/game/level/level_fixture.h"

namespace game::test {

// Steers the ball with the keys towards each waypoint in turn, as a careful player would: it aims
// for a velocity towards the waypoint and presses the keys that close the gap.
struct Autopilot {
  std::vector<glm::vec3> waypoints;
  size_t next = 0;
  float cruise = 9.0f;

  void drive(eng::GameObject& ball, eng::InputState& in, glm::vec3 velocity) {
    const glm::vec3 p = ball.transform().position();
    while (next + 1 < waypoints.size() &&
           glm::length(glm::vec2(waypoints[next].x - p.x, waypoints[next].z - p.z)) < 3.0f) {
      ++next;
    }
    glm::vec3 to = waypoints[next] - p;
    to.y = 0;
    const float dist = glm::length(to);
    const glm::vec3 want = dist > 0 ? to / dist * std::min(cruise, 2.0f + dist) : glm::vec3(0);
    const glm::vec3 err = want - glm::vec3(velocity.x, 0, velocity.z);
    set(in, "w", err.z > 0.4f);
    set(in, "s", err.z < -0.4f);
    set(in, "d", err.x > 0.4f);
    set(in, "a", err.x < -0.4f);
  }
  void set(eng::InputState& in, const char* key, bool on) {
    if (on && !in.key(key)) {
      in.pressKey(key);
      if (script) *script += std::to_string(*frame) + " key down " + key + "\n";
    }
    if (!on && in.key(key)) {
      in.releaseKey(key);
      if (script) *script += std::to_string(*frame) + " key up " + key + "\n";
    }
  }
  // When set, the presses are written down as an input script (docs/input-script.md).
  std::string* script = nullptr;
  const long* frame = nullptr;
};

inline const std::vector<glm::vec3> kLevel1Route = {
    {0, 0, 38},       {4, 0, 43.5},     {26, 0, 43.5},   {28.5, 0, 50},
    {28.5, -6, 82},   {28.5, -6, 97},   {22, -6, 99.5},  {-8, -6, 99.5},
    {-10.5, -6, 104}, {-10.5, -3, 125}, {-10.5, -3, 132}};

inline const std::vector<glm::vec3> kLevel2Route = {
    {0, 0, 25},      {-4, 0, 27.5},   {-24, -2, 27.5}, {-26.5, -2, 33},
    {-26.5, -5, 56}, {-24, -5, 59.5}, {-2, -5, 59.5},  {0.5, -5, 64},
    {0.5, -5, 90},   {0.5, -2, 104},  {0.5, -2, 112}};

// Drives the route until the level's finish records the run; returns the frames it took.
inline int driveToFinish(LevelRun& run, const std::vector<glm::vec3>& route, int level) {
  Autopilot pilot{route};
  const std::string lvl = familyKey(keys::Lvl, level);
  for (int frame = 0; frame < 45 * 90; ++frame) {
    eng::GameObject* ball = run.find("Sphere");
    if (!ball) return -1;
    const glm::vec3 v = ball->getComponent<eng::Rigidbody>()->velocity();
    run.frame([&](eng::InputState& in) { pilot.drive(*ball, in, v); });
    if (run.store().hasKey(lvl)) {
      run.frame([](eng::InputState& in) { in.releaseAll(); });
      return frame;
    }
  }
  return -1;
}

}  // namespace game::test
