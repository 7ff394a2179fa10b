#include "engine/core/codecs.h"
#include "engine/core/registry.h"
#include "game/level/aids/aids_dev.h"
#include "game/level/aids/aids_layout.h"
#include "game/level/aids/hints.h"
#include "game/level/aids/reduced.h"

namespace game {

namespace {

void registerHints(eng::Registry& r) {
  r.add<Tip>("Tip").field("tip", &Tip::tip).field("strip", &Tip::strip);
  r.add<Instancy>("Instancy").field("tip", &Instancy::tip);
  r.add<Fadeinout>("Fadeinout")
      .field("fadeOutTexture", &Fadeinout::fadeOutTexture)
      .field("fadeSpeed", &Fadeinout::fadeSpeed)
      .field("drawDepth", &Fadeinout::drawDepth)
      .field("alpha", &Fadeinout::alpha)
      .field("fadeDir", &Fadeinout::fadeDir);
}

void registerLayoutAids(eng::Registry& r) {
  r.add<TestButtonSize>("TestButtonSize")
      .field("arrow_up", &TestButtonSize::arrow_up)
      .field("arrow_down", &TestButtonSize::arrow_down)
      .field("arrow_left", &TestButtonSize::arrow_left)
      .field("arrow_right", &TestButtonSize::arrow_right);
  r.add<InitJoyRight>("InitJoyRight").field("joyBack", &JoystickPlacement::joyBack);
  r.add<InitLeftJoy>("InitLeftJoy").field("joyBack", &JoystickPlacement::joyBack);
}

void registerReducedScreens(eng::Registry& r) {
  r.add<GUIBonus>("GUIBonus")
      .field("TimerText", &GUIBonus::TimerText)
      .field("Pause", &GUIBonus::Pause)
      .field("Resume", &GUIBonus::Resume)
      .field("Quit", &GUIBonus::Quit)
      .field("color", &GUIBonus::color)
      .field("Controlds", &GUIBonus::Controlds)
      .field("timerTexture", &GUIBonus::timerTexture)
      .field("back1", &GUIBonus::back1)
      .field("pause_back", &GUIBonus::pause_back)
      .field("startBack", &GUIBonus::startBack)
      .field("Stat", &GUIBonus::Stat)
      .field("cam", &GUIBonus::cam)
      .field("smooth", &GUIBonus::smooth);
  r.add<timer>("timer");
  r.add<GUI_Rotate>("GUI_Rotate")
      .field("cam", &GUI_Rotate::cam)
      .field("smooth", &GUI_Rotate::smooth)
      .field("swipeDelta", &GUI_Rotate::swipeDelta);
}

void registerDeveloperAids(eng::Registry& r) {
  r.add<Speed>("Speed");
  r.add<PrefabAtPoint>("PrefabAtPoint")
      .field("object", &PrefabAtPoint::object)
      .field("rate", &PrefabAtPoint::rate);
  r.add<Ghost>("Ghost").field("sphere", &Ghost::sphere);
  // "Test" in scene files is the flame jet.
  r.add<dev::Test>("DevTest");
}

}  // namespace

void registerAidClasses(eng::Registry& registry) {
  registerHints(registry);
  registerLayoutAids(registry);
  registerReducedScreens(registry);
  registerDeveloperAids(registry);
}

}  // namespace game
