#pragma once
// Plays a level through the keys as a player would: it follows the level's route
// (data/runs/<n>.route, written by the level builder), eases off before turns and weaves, waits
// for swinging platforms and rides them, picks the route up again past a portal, and writes down
// every press as an input script (docs/input-script.md) so the run can be replayed frame for frame.

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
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
  // A carrier to wait for here ("wait") or to ride from here to the next waypoint ("ride"), named
  // in the scene, and how far it swings each way about the ride's waypoint.
  std::string hold;
  std::string carrier;
  float reach = 0;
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

// "x y z speed [wait|ride carrier reach]" a line; '#' starts a comment. Empty on a missing or
// malformed file.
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
    if (f >> w.hold && !(f >> w.carrier >> w.reach)) return {};
    route.push_back(w);
  }
  return route;
}

class Autopilot {
 public:
  explicit Autopilot(std::vector<Waypoint> route) : route_(std::move(route)) {}

  // Where a named object of the scene is now: the carriers the route waits for and rides.
  void watch(std::function<glm::vec3(const std::string&)> where) { where_ = std::move(where); }

  // Sets w a s d for frame `frame` from the ball's position and velocity.
  void steer(glm::vec3 pos, glm::vec3 vel, eng::InputState& in, long frame) {
    const glm::vec2 p(pos.x, pos.z);
    if (frame > 3 && glm::length(p - last_) > kJump) rejoin(p);
    last_ = p;
    speed_ = glm::length(glm::vec2(vel.x, vel.z));
    const float swingNow = swingFor(leg_ + 1);
    approaching_ = swingNow < swing_;
    swing_ = swingNow;
    advance(p);
    const glm::vec2 want = riding()    ? towardCarrier(p)
                           : waiting() ? toward(p, flat(leg_ + 1), route_[leg_ + 1].speed)
                                       : routeVelocity(p, vel);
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
  static constexpr float kJump = 3.0f;     // further than a frame can roll: a portal moved the ball

  static constexpr float kHoldGain = 1.5f;   // 1/s: how hard the ball is held to a point
  static constexpr float kRideSpeed = 4.0f;  // m/s, boarding a carrier and keeping to its middle
  static constexpr float kRideAhead = 1.0f;  // m ahead of the carrier's middle the ball rides

  glm::vec2 flat(size_t i) const { return {route_[i].at.x, route_[i].at.z}; }

  glm::vec2 routeVelocity(glm::vec2 p, glm::vec3 vel) const {
    const glm::vec2 to = ahead(p, lookahead(vel)) - p;
    const float len = glm::length(to);
    return len > 1e-3f ? to / len * plannedSpeed(p) : glm::vec2(0);
  }
  // Heading for a wait's waypoint: there the ball is held until the carrier comes.
  bool waiting() const { return where_ && route_[leg_ + 1].hold == "wait"; }
  // Heading for the ride's waypoint: on (or onto) the carrier, kept to its middle.
  bool riding() const { return where_ && route_[leg_ + 1].hold == "ride"; }
  // Held a metre ahead of the carrier's middle, the ball has less to roll to the far edge.
  glm::vec2 towardCarrier(glm::vec2 p) const {
    const glm::vec3 c = where_(route_[leg_ + 1].carrier);
    const glm::vec2 dir = glm::normalize(flat(leg_ + 2) - flat(leg_ + 1));
    return toward(p, glm::vec2(c.x, c.z) + kRideAhead * dir, kRideSpeed);
  }
  // Towards `to`, slowing in to stop there, at most `cap` m/s.
  static glm::vec2 toward(glm::vec2 p, glm::vec2 to, float cap) {
    const glm::vec2 want = kHoldGain * (to - p);
    const float len = glm::length(want);
    return len > cap ? want / len * cap : want;
  }
  // How far along its swing the carrier of waypoint i is from the ride's waypoint (0 with none).
  float swingFor(size_t i) const {
    if (!where_ || i >= route_.size() || route_[i].hold.empty()) return 0;
    const size_t ride = route_[i].hold == "wait" ? i + 1 : i;
    if (ride + 1 >= route_.size()) return 0;
    const glm::vec2 dir = glm::normalize(flat(ride + 1) - flat(ride));
    const glm::vec3 c = where_(route_[i].carrier);
    return glm::dot(glm::vec2(c.x, c.z) - flat(ride), dir);
  }
  // Past a wait the ball rolls on as the carrier comes in to the near edge; off a ride, once it
  // has reached the far one.
  bool mayPass(size_t i) const {
    const Waypoint& w = route_[i];
    if (w.hold.empty() || !where_) return true;
    if (w.hold == "wait") {
      // Set off from rest at the wait, so the ball always takes as long to reach the edge.
      const bool settled = speed_ < kSettled && glm::length(flat(i) - last_) < kSettled;
      return settled && approaching_ && swing_ < -(w.reach - kBoardAhead) &&
             swing_ > -(w.reach - kBoardLate);
    }
    return !approaching_ && swing_ > w.reach - kLeaveShort;
  }
  // The carrier's swing still to come, from the wait, when the ball may set off: it reaches the
  // edge as the carrier gets there.
  static constexpr float kBoardAhead = 3.7f;
  static constexpr float kBoardLate = 1.1f;
  static constexpr float kSettled = 0.5f;     // m/s and m: at rest at the wait
  static constexpr float kLeaveShort = 1.6f;  // m of its swing left when the ball rolls off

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
      if (!mayPass(leg_ + 1)) return;
      ++leg_;
      swing_ = swingFor(leg_ + 1);
    }
  }
  // After a portal: carry on from the waypoint nearest the ball's new place.
  void rejoin(glm::vec2 p) {
    size_t best = leg_;
    for (size_t i = leg_ + 1; i + 1 < route_.size(); ++i) {
      if (glm::length(flat(i) - p) < glm::length(flat(best) - p)) best = i;
    }
    leg_ = best;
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
  glm::vec2 last_{0};  // the ball's place and speed in this frame
  float speed_ = 0;
  std::function<glm::vec3(const std::string&)> where_;
  float swing_ = 0;           // the current hold's carrier, along its swing
  bool approaching_ = false;  // and coming towards the near edge
  std::string script_;
};

struct RunResult {
  bool finished = false;
  int ms = 0;       // lvl<N> as the finish wrote it
  long frames = 0;  // frames run, the start banner's included
  glm::vec3 last{0};
};

// Starts the level (frames 1 and 2, as its in-level screen takes it) and lets the autopilot play it to the finish,
// after standing still for `idle` frames.
inline RunResult drive(LevelRun& run, int level, Autopilot& pilot, long maxFrames, long idle = 0) {
  RunResult r;
  const std::string lvl = familyKey(keys::Lvl, level);
  pilot.watch([&run](const std::string& name) {
    eng::GameObject* o = run.find(name.c_str());
    return o ? o->transform().position() : glm::vec3(0);
  });
  run.startPlay();
  run.frames(idle);
  for (long f = 3 + idle; f <= maxFrames; ++f) {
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
