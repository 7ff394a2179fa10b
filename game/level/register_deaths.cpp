#include "engine/core/registry.h"

namespace game {

// Deaths, ball skins, fragments and themed props register here.
void registerDeathClasses(eng::Registry& registry) { (void)registry; }

}  // namespace game
