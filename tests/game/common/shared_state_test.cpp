// The class-wide fields outlive a world; every test world must start from the values a fresh
// process has, or a test passes or fails by what ran before it in the same process.

#include <gtest/gtest.h>

#include "game/common/keep_first_family.h"
#include "game/effects/rain.h"
#include "game/frontend/localisation.h"
#include "game/frontend/menushka.h"
#include "game/level/deaths/deaths.h"
#include "game/level/hazards/hazards_fire.h"
#include "game/level/hazards/mechanisms_floor.h"
#include "game/level/screen/guis.h"
#include "game/register.h"
#include "tests/game/support/game_world.h"

namespace game::test {
namespace {

// What a level and the menu leave behind: a run's clock, a turned camera, a falling pitch, a
// pending blast, a spinning fan, pressed buttons, a menu page, a loaded language.
void leaveStateBehind() {
  GUIS::timi = 41230;
  GUIS::counter = 3.0f;
  GUIS::pitchy = 1;
  TriggerDeath::destro = true;
  FanRotate::zSpeed = 2000;
  ButtonCount::button_counter = 6;
  RainAnimator::on = true;
  menushka::window = page::Shop;
  menushka::bonus[3] = 1;
  menushka::links.store = "https://example.org/elsewhere";
  LanguageManager::PackLoaded = true;
  LanguageManager::CurrentLanguage = Language::French;
  LanguageManager::LanguagePackDirectory = "/Custom/";
}

TEST(SharedState, ANewWorldStartsAsAFreshProcessWhateverTheLastWorldLeft) {
  {
    GameWorld first({.name = "shared-first", .classes = {registerGameClasses}});
    first.scene(1, R"({"name": "Music", "components": [{"type": "MusicSingletonWinter"}]})");
    first.load(1);
    ASSERT_NE(KeepFirstObject<0>::GetInstance(), nullptr);
    leaveStateBehind();
  }
  GameWorld next({.name = "shared-next", .classes = {registerGameClasses}});
  EXPECT_EQ(KeepFirstObject<0>::GetInstance(), nullptr) << "the music of the last world is gone";
  EXPECT_EQ(GUIS::timi, 0);
  EXPECT_EQ(GUIS::counter, 0.0f);
  EXPECT_EQ(GUIS::pitchy, 2);
  EXPECT_FALSE(TriggerDeath::destro);
  EXPECT_EQ(FanRotate::zSpeed, 0);
  EXPECT_EQ(ButtonCount::button_counter, 0);
  EXPECT_FALSE(RainAnimator::on);
  EXPECT_EQ(menushka::window, 0);
  EXPECT_EQ(menushka::bonus[3], 0);
  EXPECT_EQ(menushka::links.store, MenuLinks{}.store);
  EXPECT_FALSE(LanguageManager::PackLoaded);
  EXPECT_EQ(LanguageManager::CurrentLanguage, Language::English);
  EXPECT_EQ(LanguageManager::LanguagePackDirectory, LanguageManager::kInitialDirectory);
}

}  // namespace
}  // namespace game::test
