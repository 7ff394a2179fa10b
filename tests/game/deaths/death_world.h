#pragma once
// A level-like world for the death tests: the game's death templates and materials (with
// placeholder skin textures, so nothing depends on the drawn images) and sounds, scene files
// written by each test over a 40 m floor, the death classes and the achievement scripts that the
// death-count effects and the themed props carry.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "game/services/register_services.h"
#include "tests/game/support/game_world.h"

namespace game {
void registerDeathClasses(eng::Registry& registry);
}

namespace game::test {

class DeathWorld : public GameWorld {
 public:
  DeathWorld()
      : GameWorld({.name = "deaths",
                   .link = {"sounds"},
                   .prepare = copyDeathData,
                   .classes = {registerDeathClasses, registerServicesClasses}}) {}

  // A scene of the given objects (a JSON list body) over a floor.
  void scene(int index, const std::string& objects) { GameWorld::scene(index, objects, 40.0f); }

 private:
  static void copyDeathData(const fs::path& dir) {
    const fs::path data = QM_DATA_DIR;
    fs::create_directories(dir / "templates");
    fs::create_directories(dir / "materials");
    fs::create_directories(dir / "textures/balls");
    fs::copy(data / "templates/deaths", dir / "templates/deaths", fs::copy_options::recursive);
    fs::copy(data / "materials/balls", dir / "materials/balls", fs::copy_options::recursive);
    fs::copy(data / "materials/deaths", dir / "materials/deaths", fs::copy_options::recursive);
    // Some skins are lit from lookups: the materials read them.
    fs::copy(data / "textures/lookup", dir / "textures/lookup", fs::copy_options::recursive);
    for (int n = 0; n < 17; ++n) {
      const std::vector<std::uint8_t> px = {std::uint8_t(n * 15), 80, 200, 255};
      std::string error;
      eng::writePng((dir / ("textures/balls/ball" + std::to_string(n) + ".png")).string(), 1, 1, px,
                    &error);
    }
  }
};

// The ball as a level has it: tag "Player", object "Sphere".
inline std::string ball(float x, float y, float z) {
  return R"({"name": "Sphere", "tag": "Player", "position": [)" + std::to_string(x) + ", " +
         std::to_string(y) + ", " + std::to_string(z) + R"(], "components": [
      {"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.5},
      {"type": "MeshRenderer", "mesh": "sphere", "material": "materials/deaths/white.json"}]})";
}

}  // namespace game::test
