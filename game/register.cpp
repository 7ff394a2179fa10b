#include "game/register.h"

#include "engine/core/registry.h"

namespace game {

void registerGameClasses(eng::Registry& registry) {
  // The game's behaviours are added here as they are built.
  (void)registry;
}

}  // namespace game
