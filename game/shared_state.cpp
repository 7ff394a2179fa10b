/*
 * Undoes, in one call, what earlier play left in static fields: the keep-first instances, then the
 * level counters, then rain, menu and language state.
 */
#include "game/shared_state.h"

#include <utility>

#include "game/common/keep_first_family.h"
#include "game/effects/rain.h"
#include "game/frontend/localisation.h"
#include "game/frontend/menushka.h"
#include "game/level/aids/aids_dev.h"
#include "game/level/aids/reduced.h"
#include "game/level/deaths/deaths.h"
#include "game/level/hazards/hazards_fire.h"
#include "game/level/hazards/mechanisms_floor.h"
#include "game/level/screen/guis.h"

namespace game {

namespace {

template <size_t... I>
void resetKeepFirst(std::index_sequence<I...>) {
  (KeepFirstObject<I>::instance.reset(), ...);
}

// Not all of these rest at zero: pitchy goes back to 2 and jig to 10. A change to a field's
// initial value must be repeated here.
void resetLevelState() {
  GUIS::timi = 0;
  GUIS::counter = 0.0f;
  GUIS::pitchy = 2;
  GUIBonus::minutes = 0;
  GUIBonus::seconds = 0;
  GUIBonus::counter = 0.0f;
  timer::minutes = 0;
  timer::seconds = 0;
  timer::semiseconds = 0;
  GUI_Rotate::counter = 0.0f;
  dev::Test::jig = 10;
  TriggerDeath::destro = false;
  FanRotate::zSpeed = 0;
  ButtonCount::button_counter = 0;
}

}  // namespace

void resetSharedState() {
  // The count comes from kKeepFirstClasses, so a class added there is covered.
  resetKeepFirst(std::make_index_sequence<kKeepFirstClasses.size()>());
  resetLevelState();
  RainAnimator::on = false;
  menushka::window = 0;
  menushka::bonus = {};
  menushka::links = MenuLinks{};
  LanguageManager::Reset();
}

}  // namespace game
