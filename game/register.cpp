#include "game/register.h"

#include "engine/core/codecs.h"
#include "engine/gui/gui_components.h"
#include "game/common/keep_first_family.h"
#include "game/level/screen/guis.h"
#include "game/level/setup/arrow_pad.h"
#include "game/level/setup/initialize_game.h"
#include "game/level/setup/pc_controller.h"
#include "game/services/register_services.h"

namespace game {

void registerFinishClasses(eng::Registry& registry);
void registerFrontendClasses(eng::Registry& registry);
void registerMenuExtraClasses(eng::Registry& registry);
void registerHazardClasses(eng::Registry& registry);
void registerDeathClasses(eng::Registry& registry);
void registerPropClasses(eng::Registry& registry);
void registerAidClasses(eng::Registry& registry);
void registerEffectClasses(eng::Registry& registry);

namespace {

void registerLevelSetUp(eng::Registry& r) {
  r.add<InitializeGame>("InitializeGame")
      .QM_FIELD(InitializeGame, TouchController)
      .QM_FIELD(InitializeGame, AccelerometerController)
      .QM_FIELD(InitializeGame, Music1)
      .QM_FIELD(InitializeGame, Music2)
      .QM_FIELD(InitializeGame, Music3)
      .QM_FIELD(InitializeGame, MusicSky)
      .QM_FIELD(InitializeGame, MusicSpace)
      .QM_FIELD(InitializeGame, MusicCave)
      .QM_FIELD(InitializeGame, MusicSwamp)
      .QM_FIELD(InitializeGame, MusicNoir)
      .QM_FIELD(InitializeGame, MusicRoom)
      .QM_FIELD(InitializeGame, MusicUnderwater)
      .QM_FIELD(InitializeGame, swampPoint);
}

void registerInLevelScreen(eng::Registry& r) {
  r.add<GUIS>("GUIS")
      .QM_FIELD(GUIS, TimerText)
      .QM_FIELD(GUIS, ParText)
      .QM_FIELD(GUIS, Pause)
      .QM_FIELD(GUIS, Resume)
      .QM_FIELD(GUIS, Quit)
      .QM_FIELD(GUIS, menu_index)
      .QM_FIELD(GUIS, color)
      .QM_FIELD(GUIS, Controlds)
      .QM_FIELD(GUIS, timerTexture)
      .QM_FIELD(GUIS, starTexture)
      .QM_FIELD(GUIS, back1)
      .QM_FIELD(GUIS, back2)
      .QM_FIELD(GUIS, pause_back)
      .QM_FIELD(GUIS, startBack)
      .QM_FIELD(GUIS, Stat)
      .QM_FIELD(GUIS, restart)
      .QM_FIELD(GUIS, cam)
      .QM_FIELD(GUIS, toPitch)
      .QM_FIELD(GUIS, timeToDecrease);
  r.add<PitchDecrease>("PitchDecrease");
  r.add<PitchIncrease>("PitchIncrease");
}

template <class Pad>
void registerPad(eng::Registry& r, const char* name) {
  r.add<Pad>(name)
      .QM_FIELD(ArrowPad, sphere)
      .QM_FIELD(ArrowPad, arrow_up)
      .QM_FIELD(ArrowPad, arrow_down)
      .QM_FIELD(ArrowPad, arrow_left)
      .QM_FIELD(ArrowPad, arrow_right)
      .QM_FIELD(ArrowPad, moveSpeed);
}

}  // namespace

void registerGameClasses(eng::Registry& registry) {
  registerKeepFirstClasses(registry);
  registerLevelSetUp(registry);
  registerInLevelScreen(registry);
  registerPad<TouchController>(registry, "TouchController");
  registerPad<AccelerometerController>(registry, "AccelerometerController");
  registry.add<PCcontroller>("PCcontroller").QM_FIELD(PCcontroller, moveSpeed);
  registerDeathClasses(registry);
  registerPropClasses(registry);
  registerHazardClasses(registry);
  registerFinishClasses(registry);
  registerServicesClasses(registry);
  registerFrontendClasses(registry);
  registerMenuExtraClasses(registry);
  registerAidClasses(registry);
  registerEffectClasses(registry);
}

}  // namespace game
