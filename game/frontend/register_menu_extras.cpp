/*
 * Ties the class names used as registry keys to the behaviours behind them, and binds the fields
 * each one takes from outside. Private helpers and values worked out at run time stay unbound.
 */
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
  registry.add<BackgroundAlpha>("BackgroundAlpha").QM_FIELD(BackgroundAlpha, Out);
  registry.add<BackGroundAlpha2>("BackGroundAlpha2")
      .QM_FIELD(BackGroundAlpha2, mat)
      .QM_FIELD(BackGroundAlpha2, Snow)
      .QM_FIELD(BackGroundAlpha2, Rain);

  registry.add<LanguageController>("LanguageController")
      .QM_FIELD(LanguageController, currentLanguage);
  registry.add<TestScript>("TestScript").QM_FIELD(TestScript, defaultLanguage);

  using M = MenuScript;
  // `Music`, `levelReached` and `window` are left out: onGui() looks up the first and rereads the
  // second from the save on every event, and `window` starts on the main page.
  registry.add<M>("MenuScript")
      .QM_FIELD(M, guiskin)
      .QM_FIELD(M, game)
      .QM_FIELD(M, arrow_left)
      .QM_FIELD(M, arrow_right)
      .QM_FIELD(M, lvlReached)
      .QM_FIELD(M, lvlNotReached)
      .QM_FIELD(M, chpok);
}

}  // namespace game
