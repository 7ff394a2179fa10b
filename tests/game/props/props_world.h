#pragma once
// A small level-like world for the prop tests: the game's own data, scene files written by each
// test over a 60 m floor, and the prop classes (or every game class).

#include <fstream>
#include <string>

#include "tests/game/support/game_world.h"

namespace game {
void registerPropClasses(eng::Registry& registry);
void registerGameClasses(eng::Registry& registry);
}  // namespace game

namespace game::test {

class PropsWorld : public GameWorld {
 public:
  // `wholeGame`: every game class, for scenes made of the game's own templates (the kit's ball).
  explicit PropsWorld(bool wholeGame = false)
      : GameWorld({.name = "props",
                   .prepare = [](const fs::path& dir) { fs::create_directories(dir / "clips"); },
                   .classes = {wholeGame ? registerGameClasses : registerPropClasses}}) {}

  void write(const std::string& rel, const std::string& text) {
    std::ofstream(dataDir() / rel) << text;
  }
  // A scene of the given objects (the body of a JSON list), optionally over a floor.
  void scene(int index, const std::string& objects, bool floor = true) {
    GameWorld::scene(index, objects, floor ? 60.0f : 0.0f);
  }
  // The scene, loaded; fails the test with the loader's message when it does not load.
  void loadObjects(const std::string& objects, bool floor = true, int index = 1) {
    scene(index, objects, floor);
    load(index);
  }
};

// The ball as the levels have it: "Sphere", tag "Player", a body and a sphere collider.
inline std::string ball(glm::vec3 p, const std::string& extra = "") {
  return R"({"name": "Sphere", "tag": "Player", "position": )" + vec(p) + R"(, "components": [
      {"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.5})" +
         extra + "]}";
}

}  // namespace game::test
