#pragma once
// A small level-like world for the hazard and mechanism tests: the game's sounds, materials,
// templates and textures, scene files written by each test over a 60 m floor, and the death,
// hazard and prop classes (the saw template carries its timed removal) and the achievement scripts
// that the death-count effects carry.

#include <string>

#include "game/services/register_services.h"
#include "tests/game/support/game_world.h"

namespace game {
void registerHazardClasses(eng::Registry& registry);
void registerDeathClasses(eng::Registry& registry);
void registerPropClasses(eng::Registry& registry);
}  // namespace game

namespace game::test {

class HazardWorld : public GameWorld {
 public:
  HazardWorld()
      : GameWorld({.name = "hazards",
                   .classes = {registerDeathClasses, registerHazardClasses, registerPropClasses,
                               registerServicesClasses}}) {}

  // A scene of the given objects (the body of a JSON list), optionally over a floor.
  void scene(int index, const std::string& objects, bool floor = true) {
    GameWorld::scene(index, objects, floor ? 60.0f : 0.0f);
  }
};

// The ball as the levels have it: "Sphere", tag "Player", a body and a constant force.
inline std::string ball(glm::vec3 p, const std::string& extra = "") {
  return R"({"name": "Sphere", "tag": "Player", "position": )" + vec(p) + R"(, "components": [
      {"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.5},
      {"type": "ConstantForce"})" +
         extra + "]}";
}

}  // namespace game::test
