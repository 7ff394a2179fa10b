/*
 * Maps script ids to table rows of checks, and one shared behaviour runs its row when the object
 * starts or, for a row marked onEntry, when something enters its trigger. Registration walks the
 * same ids, so a class's registered name and the checks it runs come from one row. Reporting first
 * asks the services whether the player is signed in, then hands the row to reportChecks, which
 * reads the saved keys at that moment.
 */
#include "game/services/achievement_scripts.h"

#include <utility>

#include "engine/core/registry.h"
#include "engine/services/services_module.h"
#include "game/common/progress.h"
#include "game/services/gpgs_ids.h"

namespace game {

namespace {

using Ids = GPGSIds;
constexpr int kComplete = 41;  // SavedLevel after the last bonus level

// The closing 2 must equal the number of checks listed, since a check past it would not be run.
// The object's own achievement has no condition, while the second needs SavedLevel to be exactly
// 41.
constexpr ScriptRow bonusObject(const char* name, const char* own) {
  return {
      name,
      false,
      {always(own), keyEquals(keys::SavedLevel, kComplete, Ids::achievement_the_king_of_quillmere)},
      2};
}

// The stage's eight flags start at `first`: all eight, then each star group of four.
constexpr ScriptRow stageGold(const char* name, int first, const char* stage, const char* a1,
                              const char* a2, const char* b1, const char* b2) {
  // With first = 9 the stage achievement needs Gold9 to Gold16, a1 and a2 need 9 to 12, and b1 and
  // b2 need 13 to 16. The checks are independent, so a full stage reports all five of these.
  return {name,
          false,
          {keyEquals(keys::SavedLevel, kComplete, Ids::achievement_the_king_of_quillmere),
           goldsAll(first, first + 7, stage), goldsAll(first, first + 3, a1, a2),
           goldsAll(first + 4, first + 7, b1, b2)},
          4};
}

constexpr ScriptRow single(const char* name, const char* own, bool onEntry = false) {
  return {name, onEntry, {always(own)}, 1};
}

// Rows are found by position, so they must stand in ScriptId order. Too few rows would still
// compile and leave the last ones with a null name and no checks.
constexpr std::array<ScriptRow, static_cast<size_t>(ScriptId::Count)> kScripts = {{
    bonusObject("Earth", Ids::achievement_earth),
    bonusObject("Discoball", Ids::achievement_discoball),
    bonusObject("Christmas", Ids::achievement_christmas),
    bonusObject("Sviborg", Ids::achievement_sviborg),
    bonusObject("Fire", Ids::achievement_fire),
    bonusObject("Watermelon", Ids::achievement_watermelon),
    bonusObject("Eye", Ids::achievement_eye),
    bonusObject("Smile", Ids::achievement_smile),
    stageGold("GoldenWinter", 1, Ids::achievement_golden_winter,
              Ids::achievement_welcome_to_the_fog_city, Ids::achievement_football,
              Ids::achievement_a_bit_higher, Ids::achievement_bowling),
    stageGold("GoldenCanyon", 9, Ids::achievement_golden_canyon, Ids::achievement_outer_space,
              Ids::achievement_basketball, Ids::achievement_are_you_afraid_of_the_dark,
              Ids::achievement_billiard),
    stageGold("GoldenForst", 17, Ids::achievement_golden_forest, Ids::achievement_its_wet_here,
              Ids::achievement_tennis, Ids::achievement_black_and_white, Ids::achievement_golf),
    stageGold("GoldenCity", 25, Ids::achievement_golden_city, Ids::achievement_hungry,
              Ids::achievement_volleyball, Ids::achievement_dont_get_your_feet_wet,
              Ids::achievement_baseball),
    // Whichever count made the level spawn the effect, every count standing at its value reports.
    {"DeathAchievements",
     false,
     {keyEquals(keys::FlameCounter, 20, Ids::achievement_dont_play_with_fire),
      keyEquals(keys::FlameCounter, 50, Ids::achievement_hell_on_earth),
      keyEquals(keys::GuilCounter, 20, Ids::achievement_the_headless_horseman),
      keyEquals(keys::MineCounter, 20, Ids::achievement_watch_your_step),
      keyEquals(keys::MineCounter, 50, Ids::achievement_miner_dabble)},
     5},
    single("SilentLeague", Ids::achievement_fog_city_football_championship),
    single("SpaceGolf", Ids::achievement_space_golf),
    single("SwampVolley", Ids::achievement_swamp_volley),
    single("NoirLeague", Ids::achievement_noir_soccer_league),
    single("RoomBowl", Ids::achievement_room_bowling),
    single("AquaBasket", Ids::achievement_aqua_basketball),
    single("King", Ids::achievement_the_king_of_quillmere, true),
    single("estAchievemnt", Ids::achievement_dont_play_with_fire),
}};

// The comma fold adds one class per index, left to right, pairing Achiever<I> with the name in row
// I.
template <size_t... I>
void registerEach(eng::Registry& r, std::index_sequence<I...>) {
  (r.add<Achiever<static_cast<ScriptId>(I)>>(kScripts[I].name), ...);
}

}  // namespace

// The id must be below Count. The table has static storage, so a script can keep a pointer to its
// row for as long as it lives.
const ScriptRow& scriptRow(ScriptId id) {
  return kScripts[static_cast<size_t>(id)];
}

void AchievementScript::start() {
  if (!row_->onEntry) report();
}

// The collider is not looked at, so anything that enters counts, and a later entry reports again.
void AchievementScript::onTriggerEnter(eng::Collider&) {
  if (row_->onEntry) report();
}

// While signed out nothing is reported and nothing is kept for later.
void AchievementScript::report() {
  eng::GameServices& services = eng::gameServices(engine());
  if (!services.isSignedIn()) return;
  reportChecks(engine(), services, std::span(row_->checks.data(), row_->checkCount));
}

void registerAchievementScripts(eng::Registry& registry) {
  registerEach(registry, std::make_index_sequence<static_cast<size_t>(ScriptId::Count)>());
}

}  // namespace game
