#include "engine/audio/audio_clip.h"
#include "engine/core/codecs.h"
#include "engine/core/registry.h"
#include "engine/gui/style.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "game/frontend/localisation_screens.h"
#include "game/frontend/old_menu.h"
#include "game/frontend/transitions.h"

namespace game {

// The menu's page-transition overlays, the localisation behaviours and the older fixed-pixel menu.
void registerMenuExtraClasses(eng::Registry& registry) {
  registry.add<BackgroundAlpha>("BackgroundAlpha").field("Out", &BackgroundAlpha::Out);
  registry.add<BackGroundAlpha2>("BackGroundAlpha2")
      .field("mat", &BackGroundAlpha2::mat)
      .field("Snow", &BackGroundAlpha2::Snow)
      .field("Rain", &BackGroundAlpha2::Rain);

  registry.add<LanguageController>("LanguageController")
      .field("currentLanguage", &LanguageController::currentLanguage);
  registry.add<TestScript>("TestScript").field("defaultLanguage", &TestScript::defaultLanguage);

  using M = MenuScript;
  registry.add<M>("MenuScript")
      .field("guiskin", &M::guiskin)
      .field("game", &M::game)
      .field("arrow_left", &M::arrow_left)
      .field("arrow_right", &M::arrow_right)
      .field("lvlReached", &M::lvlReached)
      .field("lvlNotReached", &M::lvlNotReached)
      .field("chpok", &M::chpok);
}

}  // namespace game
