/*
 * Registers the menu widget and then passes the same registry on for the achievement scripts.
 */
#include "game/services/register_services.h"

#include "engine/core/codecs.h"
#include "engine/gui/style.h"
#include "game/services/achievement_scripts.h"
#include "game/services/leaders.h"

namespace game {

void registerServicesClasses(eng::Registry& registry) {
  // The fields listed are the skin and textures; layout and state are worked out at run time.
  registry.add<Leaders>("Leaders")
      .QM_FIELD(Leaders, guiskin)
      .QM_FIELD(Leaders, Gplay)
      .QM_FIELD(Leaders, Loady)
      .QM_FIELD(Leaders, Leaderboards)
      .QM_FIELD(Leaders, Back)
      .QM_FIELD(Leaders, achieve);
  registerAchievementScripts(registry);
}

}  // namespace game
