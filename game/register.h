#pragma once
// Registers every class of the game with the engine's class registry, under the names scene files
// use.

#include <span>
#include <string_view>

namespace eng {
class Registry;
}

namespace game {
void registerGameClasses(eng::Registry& registry);

// A registered behaviour that no shipped scene (0 … 40) carries, and why a player never meets it.
struct KeptOutClass {
  std::string_view name;
  std::string_view reason;
};
// The one list of them; every other behaviour stands in a shipped scene or in a template one uses
// or spawns (checked over the data by tests/game/data).
std::span<const KeptOutClass> classesKeptOutOfScenes();
}  // namespace game
