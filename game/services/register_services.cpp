#include "game/services/register_services.h"

#include "engine/core/codecs.h"
#include "engine/gui/style.h"
#include "game/services/achievement_scripts.h"
#include "game/services/leaders.h"

namespace game {

void registerServicesClasses(eng::Registry& registry) {
  registry.add<Leaders>("Leaders")
      .field("guiskin", &Leaders::guiskin)
      .field("Gplay", &Leaders::Gplay)
      .field("Loady", &Leaders::Loady)
      .field("Leaderboards", &Leaders::Leaderboards)
      .field("Back", &Leaders::Back)
      .field("achieve", &Leaders::achieve);
  registerAchievementScripts(registry);
}

}  // namespace game
