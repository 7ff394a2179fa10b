/*
 * Ties component classes to the names and fields the engine's registry knows them by.
 * registerGameClasses is the single entry point: it registers the level set-up, the in-level
 * screen, the pads and the keyboard steering itself and calls one function for each other group.
 * Separately, two constant tables name classes that scenes do without, either because they are
 * kept out on purpose or because their work is done at build time.
 */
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

// These are declared by hand, not through a header. A definition whose name, namespace or
// parameter differs from the line here still compiles and shows up only as a link error.
void registerFinishClasses(eng::Registry& registry);
void registerFrontendClasses(eng::Registry& registry);
void registerMenuExtraClasses(eng::Registry& registry);
void registerHazardClasses(eng::Registry& registry);
void registerDeathClasses(eng::Registry& registry);
void registerPropClasses(eng::Registry& registry);
void registerAidClasses(eng::Registry& registry);
void registerEffectClasses(eng::Registry& registry);

namespace {

// qualitys, ControlPreset, singly and doubly are left out because awake fills them from the
// settings or by name. A new field that a scene should set has to be added to this list as well as
// to the class.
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

// Only the references, the colour and the slide speed are listed. The layout numbers are left out
// since layout computes them from the screen size, and the statics belong to the class, not to one
// object.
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
  // The two triggers need no fields: they reach the screen through the static GUIS::pitchy.
  r.add<PitchDecrease>("PitchDecrease");
  r.add<PitchIncrease>("PitchIncrease");
}

// The fields are named through ArrowPad, where they are declared, while the registry gets the
// concrete Pad: ArrowPad has a pure virtual layoutFor and cannot be created itself. One template
// keeps both pads' field lists the same.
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
  // moveSpeed is 0 by default in this class, unlike the pads' 8, so the keyboard pushes with no
  // force until a value is set.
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

namespace game {

namespace {

// Each entry pairs a class name with the reason it stays out of the scenes. The names are plain
// text, so the compiler does not notice a misspelt one or one that has since been registered.
constexpr KeptOutClass kKeptOut[] = {
    {"Speed", "developer aid: a red speed readout for tuning levels"},
    {"PrefabAtPoint",
     "developer aid: drops a template where the mouse points, for building levels"},
    {"Ghost", "developer aid: records the ball's positions to the developer log"},
    {"DevTest", "developer aid: writes one test line to the developer log, called by nothing"},
    {"TestButtonSize", "developer aid: tries arrow art at another size on the keys f v g b"},
    {"MarbleControl", "holds one setting that nothing reads; does nothing while the game runs"},
    {"MenuScript",
     "the older fixed-pixel menu: a main menu of its own (scene 231), kept beside the "
     "game's menu, which a level or the menu scene cannot carry without two menus"},
    {"TestScript",
     "the language pack's demonstration screen (scene 230): the game's own screens do "
     "not take their texts from language packs"},
    {"GUI_Rotate",
     "a camera turner for a scene with no in-level screen: every level carries one, full or "
     "reduced, that turns the camera and tells the arrow pads which way it faces; a second "
     "turner on that camera fights it over the swipes only one of them counts"},
    {"InitJoyRight",
     "lays out a joystick's art, but nothing reads a joystick: an aid for trying "
     "control art, which would show players a stick that steers nothing"},
    {"InitLeftJoy",
     "lays out a joystick's art, but nothing reads a joystick: an aid for trying "
     "control art, which would show players a stick that steers nothing"},
};

// The lookup bakers do their work in tools/bake; three ball skins read the textures they bake.
constexpr BuildTimeClass kBuildTime[] = {
    {"MobileISpecLookupTexture", "tools/bake/lookups.json", "textures/lookup/rim_shine.png",
     "materials/balls/ball11.json"},
    {"MobileSkinLookupTexture", "tools/bake/lookups.json", "textures/lookup/soft_skin.png",
     "materials/balls/ball9.json"},
    {"ToonPack", "tools/bake/lookups.json", "textures/lookup/toon.png",
     "materials/balls/ball4.json"},
};

}  // namespace

// The span looks into a constant array that lives as long as the program, so a caller may keep it,
// and cannot change the entries through it.
std::span<const KeptOutClass> classesKeptOutOfScenes() {
  return kKeptOut;
}

// Also a view of a constant array. Its three rows share one bake job file and differ in the
// texture made and the ball material that reads it.
std::span<const BuildTimeClass> classesUsedAtBuildTime() {
  return kBuildTime;
}

}  // namespace game
