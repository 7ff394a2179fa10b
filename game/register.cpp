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
      .field("TouchController", &InitializeGame::TouchController)
      .field("AccelerometerController", &InitializeGame::AccelerometerController)
      .field("Music1", &InitializeGame::Music1)
      .field("Music2", &InitializeGame::Music2)
      .field("Music3", &InitializeGame::Music3)
      .field("MusicSky", &InitializeGame::MusicSky)
      .field("MusicSpace", &InitializeGame::MusicSpace)
      .field("MusicCave", &InitializeGame::MusicCave)
      .field("MusicSwamp", &InitializeGame::MusicSwamp)
      .field("MusicNoir", &InitializeGame::MusicNoir)
      .field("MusicRoom", &InitializeGame::MusicRoom)
      .field("MusicUnderwater", &InitializeGame::MusicUnderwater)
      .field("swampPoint", &InitializeGame::swampPoint);
}

void registerInLevelScreen(eng::Registry& r) {
  r.add<GUIS>("GUIS")
      .field("TimerText", &GUIS::TimerText)
      .field("ParText", &GUIS::ParText)
      .field("Pause", &GUIS::Pause)
      .field("Resume", &GUIS::Resume)
      .field("Quit", &GUIS::Quit)
      .field("menu_index", &GUIS::menu_index)
      .field("color", &GUIS::color)
      .field("Controlds", &GUIS::Controlds)
      .field("timerTexture", &GUIS::timerTexture)
      .field("starTexture", &GUIS::starTexture)
      .field("back1", &GUIS::back1)
      .field("back2", &GUIS::back2)
      .field("pause_back", &GUIS::pause_back)
      .field("startBack", &GUIS::startBack)
      .field("Stat", &GUIS::Stat)
      .field("restart", &GUIS::restart)
      .field("cam", &GUIS::cam)
      .field("toPitch", &GUIS::toPitch)
      .field("timeToDecrease", &GUIS::timeToDecrease);
  r.add<PitchDecrease>("PitchDecrease");
  r.add<PitchIncrease>("PitchIncrease");
}

template <class Pad>
void registerPad(eng::Registry& r, const char* name) {
  r.add<Pad>(name)
      .field("sphere", &ArrowPad::sphere)
      .field("arrow_up", &ArrowPad::arrow_up)
      .field("arrow_down", &ArrowPad::arrow_down)
      .field("arrow_left", &ArrowPad::arrow_left)
      .field("arrow_right", &ArrowPad::arrow_right)
      .field("moveSpeed", &ArrowPad::moveSpeed);
}

}  // namespace

void registerGameClasses(eng::Registry& registry) {
  registerKeepFirstClasses(registry);
  registerLevelSetUp(registry);
  registerInLevelScreen(registry);
  registerPad<TouchController>(registry, "TouchController");
  registerPad<AccelerometerController>(registry, "AccelerometerController");
  registry.add<PCcontroller>("PCcontroller").field("moveSpeed", &PCcontroller::moveSpeed);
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
