#pragma once
// A level world for the finish tests: scenes the test writes, the game's templates and fonts, every
// game class and the screen GUI.

#include <string>

#include "game/finish/finish_controller.h"
#include "game/register.h"
#include "tests/game/support/game_world.h"

namespace game::test {

// A level scene: an in-level screen object to be removed, a ball, and the level's finish.
// `ballInside` puts the ball in the finish volume, so the first physics step finishes the level.
inline std::string levelScene(int level, bool ballInside = true) {
  const std::string ballAt = ballInside ? "[0, 0.2, 0]" : "[50, 0, 0]";
  return R"({"objects": [
    {"name": "GUIElements"},
    {"name": "Sphere", "tag": "Player", "position": )" +
         ballAt + R"(, "components": [
       {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.25}]},
    {"template": "finish/nl)" +
         std::to_string(level) + R"(", "position": [0, 0, 0]}
  ]})";
}

class FinishWorld : public GameWorld {
 public:
  FinishWorld(int w = 1280, int h = 720)
      : GameWorld({.name = "finish",
                   .link = {"templates", "fonts"},
                   .classes = {registerGameClasses},
                   .width = w,
                   .height = h}) {}

  void scene(int index, const std::string& text) { writeScene(index, text); }
  // Writes the level scene for `level` under its own index and loads it.
  void loadLevel(int level, bool ballInside = true) {
    scene(level, levelScene(level, ballInside));
    load(level);
  }
  FinishController* controller() { return engine().findObjectOfType<FinishController>(); }
};

}  // namespace game::test
