#pragma once
// Registers every class of the game with the engine's class registry, under the names scene files
// use.

namespace eng {
class Registry;
}

namespace game {
void registerGameClasses(eng::Registry& registry);
}
