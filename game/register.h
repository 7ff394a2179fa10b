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
// or spawns, or is used at build time (checked over the data by tests/game/data).
std::span<const KeptOutClass> classesKeptOutOfScenes();

// A registered behaviour that no shipped scene carries because its work is done before the game
// ships: a tool runs it over a description and commits what it makes, and shipped data reads that.
struct BuildTimeClass {
  std::string_view name;
  std::string_view madeBy;  // the tool's description that runs it, from the source root
  std::string_view makes;   // the file it makes, under data/
  std::string_view usedBy;  // shipped data that reads that file, under data/
};
std::span<const BuildTimeClass> classesUsedAtBuildTime();
}  // namespace game
