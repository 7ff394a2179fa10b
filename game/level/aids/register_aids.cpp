/*
 * Gives the registry the names under which scene files refer to these behaviours, and the fields a
 * scene can fill in. registerAidClasses is the one way in and calls the four group functions.
 * Members that code works out at run time, such as the sizes and positions of Tip, are left out.
 */
#include "engine/core/codecs.h"
#include "engine/core/registry.h"
#include "game/level/aids/aids_dev.h"
#include "game/level/aids/aids_layout.h"
#include "game/level/aids/hints.h"
#include "game/level/aids/reduced.h"

namespace game {

namespace {

void registerHints(eng::Registry& r) {
  r.add<Tip>("Tip").QM_FIELD(Tip, tip).QM_FIELD(Tip, strip);
  r.add<Instancy>("Instancy").QM_FIELD(Instancy, tip);
  // A scene can give alpha and fadeDir, but start sets them to 1 and -1, so only the texture,
  // fadeSpeed and drawDepth keep their scene values.
  r.add<Fadeinout>("Fadeinout")
      .QM_FIELD(Fadeinout, fadeOutTexture)
      .QM_FIELD(Fadeinout, fadeSpeed)
      .QM_FIELD(Fadeinout, drawDepth)
      .QM_FIELD(Fadeinout, alpha)
      .QM_FIELD(Fadeinout, fadeDir);
}

void registerLayoutAids(eng::Registry& r) {
  r.add<TestButtonSize>("TestButtonSize")
      .QM_FIELD(TestButtonSize, arrow_up)
      .QM_FIELD(TestButtonSize, arrow_down)
      .QM_FIELD(TestButtonSize, arrow_left)
      .QM_FIELD(TestButtonSize, arrow_right);
  // joyBack is declared in the shared base, so both sides bind it through JoystickPlacement.
  r.add<InitJoyRight>("InitJoyRight").QM_FIELD(JoystickPlacement, joyBack);
  r.add<InitLeftJoy>("InitLeftJoy").QM_FIELD(JoystickPlacement, joyBack);
}

void registerReducedScreens(eng::Registry& r) {
  r.add<GUIBonus>("GUIBonus")
      .QM_FIELD(GUIBonus, TimerText)
      .QM_FIELD(GUIBonus, Pause)
      .QM_FIELD(GUIBonus, Resume)
      .QM_FIELD(GUIBonus, Quit)
      .QM_FIELD(GUIBonus, color)
      .QM_FIELD(GUIBonus, Controlds)
      .QM_FIELD(GUIBonus, timerTexture)
      .QM_FIELD(GUIBonus, back1)
      .QM_FIELD(GUIBonus, pause_back)
      .QM_FIELD(GUIBonus, startBack)
      .QM_FIELD(GUIBonus, Stat)
      .QM_FIELD(GUIBonus, cam)
      .QM_FIELD(GUIBonus, smooth);
  r.add<timer>("timer");
  // swipeDelta is a distance in pixels that the scene may set, 50 by default; GUIBonus works its
  // own out from the screen width instead (72 at 1280).
  r.add<GUI_Rotate>("GUI_Rotate")
      .QM_FIELD(GUI_Rotate, cam)
      .QM_FIELD(GUI_Rotate, smooth)
      .QM_FIELD(GUI_Rotate, swipeDelta);
}

void registerDeveloperAids(eng::Registry& r) {
  r.add<Speed>("Speed");
  r.add<PrefabAtPoint>("PrefabAtPoint")
      .QM_FIELD(PrefabAtPoint, object)
      .QM_FIELD(PrefabAtPoint, rate);
  r.add<Ghost>("Ghost").QM_FIELD(Ghost, sphere);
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
