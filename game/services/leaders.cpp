/*
 * Signs the player in at menu start and turns the outcome into posted times, a one-time round of
 * achievement reports and two buttons. Both ways into a sign-in, start and a press on the button,
 * end in attemptEnded, which stops the spinner, posts the times and decides on the catch-up. The
 * drawing code reads the same flags in each GUI pass, and also sets them itself once the services
 * say the player is signed in.
 */
#include "game/services/leaders.h"

#include "engine/services/services_module.h"
#include "game/common/progress.h"
#include "game/services/achievement_checks.h"
#include "game/services/gpgs_ids.h"

namespace game {

namespace {

using Ids = GPGSIds;

// Indexed by level minus one, so the order matters: level 32 is slot 31, and level 33 is slot 32,
// the first bonus board.
constexpr const char* kLeaderboards[kLevelCount] = {
    Ids::leaderboard_level_1,       Ids::leaderboard_level_2,       Ids::leaderboard_level_3,
    Ids::leaderboard_level_4,       Ids::leaderboard_level_5,       Ids::leaderboard_level_6,
    Ids::leaderboard_level_7,       Ids::leaderboard_level_8,       Ids::leaderboard_level_9,
    Ids::leaderboard_level_10,      Ids::leaderboard_level_11,      Ids::leaderboard_level_12,
    Ids::leaderboard_level_13,      Ids::leaderboard_level_14,      Ids::leaderboard_level_15,
    Ids::leaderboard_level_16,      Ids::leaderboard_level_17,      Ids::leaderboard_level_18,
    Ids::leaderboard_level_19,      Ids::leaderboard_level_20,      Ids::leaderboard_level_21,
    Ids::leaderboard_level_22,      Ids::leaderboard_level_23,      Ids::leaderboard_level_24,
    Ids::leaderboard_level_25,      Ids::leaderboard_level_26,      Ids::leaderboard_level_27,
    Ids::leaderboard_level_28,      Ids::leaderboard_level_29,      Ids::leaderboard_level_30,
    Ids::leaderboard_level_31,      Ids::leaderboard_level_32,      Ids::leaderboard_bonus_level_1,
    Ids::leaderboard_bonus_level_2, Ids::leaderboard_bonus_level_3, Ids::leaderboard_bonus_level_4,
    Ids::leaderboard_bonus_level_5, Ids::leaderboard_bonus_level_6, Ids::leaderboard_bonus_level_7,
    Ids::leaderboard_bonus_level_8};

// The catch-up: bonus-level golds, completion, then the stage rules Canyon, City, Forest, Winter.
constexpr AchievementCheck kCatchUp[] = {
    goldsAll(33, 33, Ids::achievement_earth),
    goldsAll(34, 34, Ids::achievement_discoball),
    goldsAll(35, 35, Ids::achievement_christmas),
    goldsAll(36, 36, Ids::achievement_sviborg),
    goldsAll(37, 37, Ids::achievement_fire),
    goldsAll(38, 38, Ids::achievement_watermelon),
    goldsAll(39, 39, Ids::achievement_eye),
    goldsAll(40, 40, Ids::achievement_smile),
    keyEquals(keys::SavedLevel, 41, Ids::achievement_the_king_of_quillmere),
    goldsAll(9, 16, Ids::achievement_golden_canyon),
    goldsAll(9, 12, Ids::achievement_outer_space, Ids::achievement_basketball),
    goldsAll(13, 16, Ids::achievement_are_you_afraid_of_the_dark, Ids::achievement_billiard),
    goldsAll(25, 32, Ids::achievement_golden_city),
    goldsAll(25, 28, Ids::achievement_hungry, Ids::achievement_volleyball),
    goldsAll(29, 32, Ids::achievement_dont_get_your_feet_wet, Ids::achievement_baseball),
    goldsAll(17, 24, Ids::achievement_golden_forest),
    goldsAll(17, 20, Ids::achievement_its_wet_here, Ids::achievement_tennis),
    goldsAll(21, 24, Ids::achievement_black_and_white, Ids::achievement_golf),
    goldsAll(1, 8, Ids::achievement_golden_winter),
    goldsAll(1, 4, Ids::achievement_welcome_to_the_fog_city, Ids::achievement_football),
    goldsAll(5, 8, Ids::achievement_a_bit_higher, Ids::achievement_bowling),
};

}  // namespace

// Levels outside 1 to kLevelCount give null, so a caller must test the result.
const char* leaderboardOfLevel(int level) {
  return level >= 1 && level <= kLevelCount ? kLeaderboards[level - 1] : nullptr;
}

void Leaders::start() {
  switchy = Gplay;
  eng::Engine& e = engine();
  scrinWidth = static_cast<float>(e.screenWidth());
  scrinHeight = static_cast<float>(e.screenHeight());
  // The button side comes from the width alone, which keeps the buttons square on any screen
  // shape. An 800 by 480 screen gives xy = 80, w = 64, yy2 = 152 and yy about 400.8.
  xy = scrinWidth / 100.0f * 10.0f;
  yy = scrinHeight / 100.0f * 83.5f;
  w = scrinWidth / 100.0f * 8.0f;
  yy2 = scrinWidth / 100.0f * 19.0f;
  eng::GameServices& services = eng::gameServices(e);
  services.activate();
  // The widget may be gone (another scene loaded) when the attempt ends.
  eng::Ref<Leaders> self(this);
  services.signIn([self](bool success) {
    if (self) self->attemptEnded(success);
  });
}

void Leaders::onGui(eng::Gui& gui) {
  gui.setSkin(guiskin);
  eng::GameServices& services = eng::gameServices(engine());
  // possible is tested first, so until an attempt ends or a sign-in is seen the button is neither
  // drawn nor pressable.
  if (possible && gui.button({yy2, yy, w, w}, achieve)) services.showAchievements();
  if (Back) gui.drawTexture({xy, yy, w, w}, Back);
  signInButton(gui);
  // The step is per GUI pass, not per second, so the turning speed follows how often onGui is
  // called.
  if (rot) angle += 2.0f;
  // This stands after the drawing, so a sign-in noticed here changes the buttons from the next
  // pass on. It also ends the spin without waiting for the callback.
  if (services.isSignedIn()) {
    switchy = Leaderboards;
    rot = false;
    angle = 0;
    possible = true;
  }
}

void Leaders::signInButton(eng::Gui& gui) {
  eng::GameServices& services = eng::gameServices(engine());
  // The rotation changes the GUI matrix, so it is put back below; otherwise whatever is drawn
  // later would turn too.
  const glm::mat3 saved = gui.matrix();
  gui.beginGroup(
      {0, 0, static_cast<float>(gui.screenWidth()), static_cast<float>(gui.screenHeight())});
  gui.rotateAroundPivot(angle, {xy + w * 0.5f, yy + w * 0.5f});
  if (gui.button({xy, yy, w, w}, switchy)) {
    if (!services.isSignedIn()) {
      rot = true;
      switchy = Loady;
      eng::Ref<Leaders> self(this);
      services.signIn([self](bool success) {
        if (self) self->attemptEnded(success);
      });
    }
    // Asked again rather than in an else, so a client that signs in at once opens the leaderboards
    // on the same press; with a slower one it takes another press.
    if (services.isSignedIn()) services.showLeaderboards();
  }
  gui.endGroup();
  gui.setMatrix(saved);
}

// The catch-up runs after the first sign-in that works, whoever started it: a client that signs
// the player in by itself at menu start (as the local one does) would otherwise never leave the
// button a sign-in to start. After a failed attempt its reports would reach a signed-out client
// and be lost, and marking the save done would make that loss permanent.
void Leaders::attemptEnded(bool success) {
  switchy = Leaderboards;
  rot = false;
  angle = 0;
  Submitting();
  possible = true;
  if (success && readKey(engine(), keys::Unused) == 0) Unused();
}

void Leaders::Submitting() {
  eng::Engine& e = engine();
  for (int n = 1; n <= kLevelCount; ++n)
    level[n - 1] = readKey(e, familyKey(keys::Best, n));
  eng::GameServices& services = eng::gameServices(e);
  for (int n = 1; n <= kLevelCount; ++n) {
    // Zero and NoBestTime are both treated as no time to send, so such levels are skipped.
    const std::int64_t best = level[n - 1];
    if (best > 0 && best != NoBestTime)
      services.reportScore(best, kLeaderboards[n - 1], [](bool) {});
  }
}

void Leaders::Unused() {
  eng::Engine& e = engine();
  for (int n = 1; n <= kLevelCount; ++n)
    gold[n - 1] = readKey(e, familyKey(keys::Gold, n));
  king = readKey(e, keys::SavedLevel);
  // With Gold9 to Gold12 set and Gold13 not, the 9 to 12 check reports its two achievements while
  // the 13 to 16 and 9 to 16 checks stay silent.
  reportChecks(e, eng::gameServices(e), kCatchUp);
  // Set after the reports; attemptEnded tests for 0, so later sign-ins skip the catch-up.
  writeKey(e, keys::Unused, 1);
}

}  // namespace game
