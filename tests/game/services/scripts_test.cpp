// The achievement scripts report on start (King: on every entry) only while signed in, each by its
// own table row.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/physics_components.h"
#include "game/services/achievement_scripts.h"
#include "tests/game/services/services_world.h"

namespace game::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Both tests that loop over this list look each class up by its exact string, so the spellings,
// "GoldenForst" and "estAchievemnt" included, must equal the registered names. A script left out
// of the list is skipped by both loops.
constexpr const char* kAllScripts[] = {"Earth",
                                       "Discoball",
                                       "Christmas",
                                       "Sviborg",
                                       "Fire",
                                       "Watermelon",
                                       "Eye",
                                       "Smile",
                                       "GoldenWinter",
                                       "GoldenCanyon",
                                       "GoldenForst",
                                       "GoldenCity",
                                       "DeathAchievements",
                                       "SilentLeague",
                                       "SpaceGolf",
                                       "SwampVolley",
                                       "NoirLeague",
                                       "RoomBowl",
                                       "AquaBasket",
                                       "King",
                                       "estAchievemnt"};

// Builds the whole log line the fake is expected to hold: "earth" becomes "reportProgress
// achievement_earth 100". Tests compare complete lines, so a different progress value fails too.
std::string report(const std::string& achievement) {
  return "reportProgress achievement_" + achievement + " 100";
}

struct KeyValue {
  std::string key;
  int value;
};

// One signed-in run. An empty save means no key is written before the scene loads; empty reports
// mean the script must stay silent although signed in.
struct Case {
  const char* script;
  std::vector<KeyValue> save;
  std::vector<std::string> reports;  // achievement names without their prefix
};

// Gold<first> ... Gold<last> at 1, then the other keys.
std::vector<KeyValue> golds(int first, int last, std::vector<KeyValue> more = {}) {
  // golds(9, 12, {{"Gold13", 0}}) gives Gold9 to Gold12 at 1, then Gold13 at 0. Keys are written
  // in this order, so an extra entry that repeats a key of the range is written last.
  std::vector<KeyValue> out;
  for (int n = first; n <= last; ++n)
    out.push_back({familyKey(keys::Gold, n), 1});
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

class ScriptsTest : public ::testing::TestWithParam<Case> {};

TEST_P(ScriptsTest, ReportsOnStartWhileSignedIn) {
  const Case& c = GetParam();
  ServicesWorld world;
  // Sign-in and save are both set before the scene loads, so the script finds them in place when
  // it starts.
  world.fake().setSignedIn(true);
  for (const KeyValue& kv : c.save)
    world.setKey(kv.key, kv.value);
  world.loadWith(c.script);
  EXPECT_THAT(world.fake().log(), IsEmpty());  // not at creation
  world.frame(3);                              // once, not every frame
  std::vector<std::string> expected;
  for (const std::string& a : c.reports)
    expected.push_back(report(a));
  // Order and count both matter: a report repeated in the second or third frame makes the log
  // longer than expected. With no expected reports, only an empty log matches.
  EXPECT_THAT(world.fake().log(), ElementsAreArray(expected));
}

// Each row runs in a fresh world. The rows sit at the edges of the conditions: flameCounter 20
// reports dont_play_with_fire and 50 reports hell_on_earth, but 19 and 21 report nothing for
// flames, so a counter must hit its value exactly. SavedLevel 41 adds the_king_of_quillmere, and
// Gold keys outside a script's own range must not make it report.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptsTest,
    ::testing::Values(
        Case{"Earth", {{"SavedLevel", 40}}, {"earth"}},
        Case{"Smile", {{"SavedLevel", 41}}, {"smile", "the_king_of_quillmere"}},
        Case{"Sviborg", {}, {"sviborg"}},
        Case{"GoldenWinter",
             golds(1, 8, {{"SavedLevel", 41}}),
             {"the_king_of_quillmere", "golden_winter", "welcome_to_the_fog_city", "football",
              "a_bit_higher", "bowling"}},
        Case{"GoldenCanyon", golds(9, 12, {{"Gold13", 0}}), {"outer_space", "basketball"}},
        Case{"GoldenForst", golds(21, 24, {{"Gold20", 2}}), {"black_and_white", "golf"}},
        Case{"GoldenCity",
             golds(25, 32),
             {"golden_city", "hungry", "volleyball", "dont_get_your_feet_wet", "baseball"}},
        Case{"GoldenCity", golds(1, 24, {{"SavedLevel", 33}}), {}},
        Case{"DeathAchievements",
             {{"flameCounter", 20}, {"mineCounter", 20}},
             {"dont_play_with_fire", "watch_your_step"}},
        Case{"DeathAchievements",
             {{"flameCounter", 21}, {"guilCounter", 20}},
             {"the_headless_horseman"}},
        Case{"DeathAchievements",
             {{"flameCounter", 50}, {"mineCounter", 50}},
             {"hell_on_earth", "miner_dabble"}},
        Case{"DeathAchievements",
             {{"flameCounter", 19}, {"guilCounter", 50}, {"mineCounter", 49}},
             {}},
        Case{"SilentLeague", {}, {"fog_city_football_championship"}},
        Case{"SpaceGolf", {}, {"space_golf"}}, Case{"SwampVolley", {}, {"swamp_volley"}},
        Case{"NoirLeague", {}, {"noir_soccer_league"}}, Case{"RoomBowl", {}, {"room_bowling"}},
        Case{"AquaBasket", {}, {"aqua_basketball"}},
        Case{"King", {{"SavedLevel", 41}}, {}},  // the trigger reports on entry only
        Case{"estAchievemnt", {}, {"dont_play_with_fire"}}),
    [](const ::testing::TestParamInfo<Case>& p) {
      // The index keeps test names unique, which GoogleTest requires: GoldenCity has two rows,
      // which become GoldenCity_6 and GoldenCity_7.
      return std::string(p.param.script) + "_" + std::to_string(p.index);
    });

// Something entering a trigger volume; the scripts do not look at what.
eng::Collider& ballOf(ServicesWorld& world) {
  // Each call makes a new object in the world's engine, so two calls give two different colliders.
  return *world.engine().createObject("Sphere")->addComponent<eng::SphereCollider>();
}

TEST(AchievementScripts, EveryNameMakesItsOwnScript) {
  eng::Registry registry;
  registerServicesClasses(registry);
  for (const char* name : kAllScripts) {
    SCOPED_TRACE(name);
    const eng::ClassInfo* cls = registry.find(name);
    // The assertion ends the test at the first unknown name, because the lines below dereference
    // the pointer.
    ASSERT_NE(cls, nullptr);
    auto made = cls->make();
    auto* script = dynamic_cast<AchievementScript*>(made.get());
    ASSERT_NE(script, nullptr);
    // Comparing the row's name with the registered one catches two classes that share a table row,
    // which creation alone would not show.
    EXPECT_STREQ(script->row().name, name);
  }
}

TEST(AchievementScripts, SignedOutNothingIsReportedNowOrLater) {
  for (const char* name : kAllScripts) {
    SCOPED_TRACE(name);
    ServicesWorld world;
    // The save is filled with values that make many of the scripts report when signed in, so that
    // silence here comes from being signed out and not from unmet conditions.
    world.setKey(keys::SavedLevel, 41);
    world.setKey(keys::FlameCounter, 20);
    for (int n = 1; n <= 40; ++n)
      world.setKey(familyKey(keys::Gold, n), 1);
    world.loadWith(name);
    world.frame();
    // King reports on entry and not on start, so frames alone would not exercise it. The other
    // scripts get the same call and must stay silent as well.
    if (auto* s = world.engine().findObjectOfType<AchievementScript>())
      s->onTriggerEnter(ballOf(world));
    // Signing in after the start must not bring back a missed report: nothing may be queued or
    // tried again in the next two frames.
    world.fake().setSignedIn(true);
    world.frame(2);
    EXPECT_THAT(world.fake().log(), IsEmpty());
  }
}

TEST(AchievementScripts, KingReportsOnEveryEntry) {
  ServicesWorld world;
  world.fake().setSignedIn(true);
  world.loadWith("King");
  // Lets the start happen before the entries. The log must then hold exactly two lines, so a
  // report made on start would fail the test as surely as a missing second entry.
  world.frame();
  auto* king = world.engine().findObjectOfType<AchievementScript>();
  ASSERT_NE(king, nullptr);
  king->onTriggerEnter(ballOf(world));
  king->onTriggerEnter(ballOf(world));
  EXPECT_THAT(world.fake().log(),
              ElementsAreArray({report("the_king_of_quillmere"), report("the_king_of_quillmere")}));
}

}  // namespace
}  // namespace game::test
