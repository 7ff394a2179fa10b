#pragma once
// Developer aids for building levels: the ball's speed on screen, a template dropped where the
// mouse points, a recorder of the ball's positions and a fixed test line for the developer log.

#include <glm/vec3.hpp>

#include <cstddef>
#include <deque>
#include <string>

#include "engine/core/engine.h"
#include "game/level/hazards/hazards_common.h"

namespace game {

// Writes the speed of the own rigid body in red at (200, 200) while the game runs.
class Speed : public eng::Behaviour {
 public:
  float n = 0;

  void onGui(eng::Gui& gui) override;
};

// While the primary mouse button is held, drops a copy of `object` on the surface under the
// pointer, stood up along the surface normal, at most once per `rate` seconds of game time. It
// sits on an object with a camera.
class PrefabAtPoint : public SceneChecked {
 public:
  eng::TemplateRef object;
  float rate = 0;
  float nextCopy = 0;

  void update() override;
};

// Records the world position of `sphere` in every physics step and moves its own object by the
// recorded positions. The record keeps the newest kMaxPositions positions, and each step logs one
// line, so a long session neither fills memory nor floods the log.
class Ghost : public SceneChecked {
 public:
  eng::Ref<eng::GameObject> sphere;
  glm::vec3 pos{0.0f};
  std::deque<glm::vec3> array;

  static constexpr std::size_t kMaxPositions = 250;  // five seconds of physics steps

  void awake() override;
  void start() override;
  void fixedUpdate() override;
};

// A behaviour's speed as the label shows it: the shortest decimal that reads back the same float.
std::string speedText(float n);

namespace dev {

// A first-pass test class with one fixed log line; registered as "DevTest", since "Test" is the
// flame jet's name in scene files.
class Test : public eng::Behaviour {
 public:
  // Class-wide (reset by resetSharedState); nothing writes or reads it.
  static inline int jig = 10;

  void myfunc();
};

}  // namespace dev

}  // namespace game
