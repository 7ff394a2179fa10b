#pragma once
// Plays a level through the keys as a player would: it follows the level's route
// (data/runs/<n>.route, written by the level builder), eases off before turns and weaves, and
// writes down every press as an input script (docs/input-script.md) so the run can be replayed
// frame for frame.

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/input_script.h"
#include "engine/input/input.h"
#include "engine/physics/physics_components.h"
#include "game/common/progress.h"
#include "tests/game/level/level_fixture.h"

namespace game::test {

struct Waypoint {
  glm::vec3 at;
  float speed;  // how fast to pass it, m/s
};

inline std::string dataPath(const std::string& rel) {
  return std::string(QM_DATA_DIR) + "/" + rel;
}

inline bool readText(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

// "x y z speed" a line; '#' starts a comment. Empty on a missing or malformed file.
inline std::vector<Waypoint> loadRoute(int level) {
  std::string text;
  if (!readText(dataPath("runs/" + std::to_string(level) + ".route"), &text)) return {};
  std::vector<Waypoint> route;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    Waypoint w{};
    if (!(f >> w.at.x >> w.at.y >> w.at.z >> w.speed)) return {};
    route.push_back(w);
  }
  return route;
}

class Autopilot {
 public:
  explicit Autopilot(std::vector<Waypoint> route) : route_(std::move(route)) {}

  // Sets w a s d for frame `frame` from the ball's position and velocity.
  void steer(glm::vec3 pos, glm::vec3 vel, eng::InputState& in, long frame) {
    const glm::vec2 p(pos.x, pos.z);
    advance(p);
    const glm::vec2 target = ahead(p, lookahead(vel));
    const glm::vec2 to = target - p;
    const float len = glm::length(to);
    const glm::vec2 want = len > 1e-3f ? to / len * plannedSpeed(p) : glm::vec2(0);
    const glm::vec2 err = want - glm::vec2(vel.x, vel.z);
    set(in, "w", err.y > kDeadBand, frame);
    set(in, "s", err.y < -kDeadBand, frame);
    set(in, "d", err.x > kDeadBand, frame);
    set(in, "a", err.x < -kDeadBand, frame);
  }
  void releaseAll(eng::InputState& in, long frame) {
    for (const char* k : {"w", "a", "s", "d"})
      set(in, k, false, frame);
  }
  const std::string& script() const { return script_; }
  size_t leg() const { return leg_; }

 private:
  static constexpr float kDeadBand = 0.3f;
  static constexpr float kBraking = 5.0f;  // m/s² the keys can take off, with some to spare

  glm::vec2 flat(size_t i) const { return {route_[i].at.x, route_[i].at.z}; }

  // Where along leg i (from waypoint i to i + 1) the ball is, 0 … 1 between its ends.
  float along(size_t i, glm::vec2 p) const {
    const glm::vec2 a = flat(i), b = flat(i + 1);
    const glm::vec2 ab = b - a;
    const float l2 = glm::dot(ab, ab);
    return l2 > 0 ? glm::dot(p - a, ab) / l2 : 1.0f;
  }
  void advance(glm::vec2 p) {
    while (leg_ + 2 < route_.size() &&
           (along(leg_, p) >= 1.0f || glm::length(flat(leg_ + 1) - p) < 1.0f)) {
      ++leg_;
    }
  }
  float lookahead(glm::vec3 vel) const {
    return std::clamp(0.35f * glm::length(glm::vec2(vel.x, vel.z)), 2.0f, 4.5f);
  }
  // The point `dist` metres on along the route from the ball's foot on the current leg.
  glm::vec2 ahead(glm::vec2 p, float dist) const {
    const float t = std::clamp(along(leg_, p), 0.0f, 1.0f);
    glm::vec2 at = glm::mix(flat(leg_), flat(leg_ + 1), t);
    for (size_t i = leg_ + 1; i < route_.size(); ++i) {
      const glm::vec2 next = flat(i);
      const float l = glm::length(next - at);
      if (l >= dist) return at + (next - at) / l * dist;
      dist -= l;
      at = next;
    }
    return at;
  }
  // The fastest speed from which every waypoint in the next stretch can still be passed at its own.
  float plannedSpeed(glm::vec2 p) const {
    float best = route_[leg_ + 1].speed;
    float d = glm::length(flat(leg_ + 1) - p);
    for (size_t i = leg_ + 1; i < route_.size() && d < 60.0f; ++i) {
      best = std::min(best, std::sqrt(route_[i].speed * route_[i].speed + 2 * kBraking * d));
      if (i + 1 < route_.size()) d += glm::length(flat(i + 1) - flat(i));
    }
    return best;
  }
  void set(eng::InputState& in, const char* key, bool on, long frame) {
    if (on == in.key(key)) return;
    if (on) {
      in.pressKey(key);
    } else {
      in.releaseKey(key);
    }
    script_ += std::to_string(frame) + (on ? " key down " : " key up ") + key + "\n";
  }

  std::vector<Waypoint> route_;
  size_t leg_ = 0;
  std::string script_;
};

struct RunResult {
  bool finished = false;
  int ms = 0;       // lvl<N> as the finish wrote it
  long frames = 0;  // frames run, the start banner's included
  glm::vec3 last{0};
};

// Starts the level with the "f" key (frames 1 and 2) and lets the autopilot play it to the finish.
inline RunResult drive(LevelRun& run, int level, Autopilot& pilot, long maxFrames) {
  RunResult r;
  const std::string lvl = familyKey(keys::Lvl, level);
  run.tapKey("f");
  for (long f = 3; f <= maxFrames; ++f) {
    eng::GameObject* ball = run.find("Sphere");
    if (!ball) break;
    const glm::vec3 v = ball->getComponent<eng::Rigidbody>()->velocity();
    const glm::vec3 p = ball->transform().position();
    r.last = p;
    run.frame([&](eng::InputState& in) { pilot.steer(p, v, in, f); });
    r.frames = f;
    if (run.store().hasKey(lvl)) {
      run.frame([&](eng::InputState& in) { pilot.releaseAll(in, f + 1); });
      r.finished = true;
      r.ms = run.store().getInt(lvl);
      return r;
    }
    if (run.engine().timeScale() == 0.0f) break;  // died: the level started over behind its banner
  }
  return r;
}

// Feeds a recorded script frame by frame, as the program's headless run does, until the finish
// writes the run's time or the script runs out.
inline RunResult replay(LevelRun& run, int level, eng::InputScript& script) {
  RunResult r;
  const std::string lvl = familyKey(keys::Lvl, level);
  const long last = script.lastFrame() + 45;
  for (long f = 1; f <= last; ++f) {
    run.frame([&](eng::InputState& in) { script.apply(f, in); });
    r.frames = f;
    if (run.store().hasKey(lvl)) {
      r.finished = true;
      r.ms = run.store().getInt(lvl);
      break;
    }
  }
  if (eng::GameObject* ball = run.find("Sphere")) r.last = ball->transform().position();
  return r;
}

}  // namespace game::test
