#include "engine/core/registry.h"

namespace game {

// The finish controllers, the result screen and the loading screen register here.
void registerFinishClasses(eng::Registry& registry) { (void)registry; }

}  // namespace game
