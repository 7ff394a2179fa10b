/*
 * Runs the real menu scene without a display and checks what it draws, which keys it saves and
 * which scene it loads. A test builds a MenuRun with chosen saved keys, whose constructor has
 * already run the menu's first frame, then presses keys or clicks widgets found in the last
 * frame's draw list. The current page is the static menushka::window, which outlives a run, so
 * tests read it directly and rely on the menu's start to set it again. Time moves only when a test
 * steps a frame, which makes the waits before a level load exact.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/frontend/menu_layout.h"
#include "tests/game/frontend/menu_fixture.h"

namespace game::test {
namespace {

using Kind = eng::GuiWidgetKind;

// ---- start-up ----

TEST(MenuStart, FirstPageFollowsTheSave) {
  struct Case {
    Keys keys;
    int page;
  };
  // The cases also fix the order of precedence: SavedLevel 8 alone opens Rate, Rated 1 beside it
  // gives Main, and ShopFrom 1 beside it gives Shop.
  const Case cases[] = {
      {{}, page::Settings},  // fresh save: level 1 never finished
      {{{"SavedLevel", 2}}, page::Main},
      {{{"SavedLevel", 8}}, page::Rate},
      {{{"SavedLevel", 4}}, page::Rate},
      {{{"SavedLevel", 24}}, page::Rate},
      {{{"SavedLevel", 8}, {"Rated", 1}}, page::Main},
      {{{"SavedLevel", 9}}, page::Main},
      {{{"SavedLevel", 28}}, page::Main},  // past the rating steps
      {{{"SavedLevel", 33}}, page::Main},
      {{{"SavedLevel", 8}, {"ShopFrom", 1}}, page::Shop},
      {{{"ShopFrom", 1}}, page::Shop},  // the shop even beats the settings of a fresh save
  };
  for (const Case& c : cases) {
    // The page is static, so without a start that sets it this value would still be there at the
    // check below.
    menushka::window = page::SkinInfoLast;  // left over from an earlier visit
    MenuRun run(withKeys(c.keys));
    std::string trace;
    for (const auto& [k, v] : c.keys)
      trace += k + "=" + std::to_string(v) + " ";
    EXPECT_EQ(menushka::window, c.page) << trace;
  }
}

// The key is used up in the one frame the constructor runs, so the shop opens for a single visit
// and the next start follows SavedLevel again.
TEST(MenuStart, ShopClearsShopFromOnceShown) {
  MenuRun run(withKeys({{"ShopFrom", 1}, {"SavedLevel", 5}}));
  EXPECT_EQ(run.key("ShopFrom"), 0);
  EXPECT_EQ(run.key("Ads"), 1);
  EXPECT_TRUE(run.drawn("Shop"));
}

TEST(MenuStart, RestoresTimeSoundQualityAndRemovesLevelMusic) {
  struct Case {
    int volume, quality, expectedQuality;
  };
  // The engine is put at quality 1 before the load, so the saved 0 has to be applied to pass,
  // while a saved 2 must end at 1.
  for (const Case c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{1, 2, 1}}) {
    SCOPED_TRACE(c.quality);
    MenuRun run([&](MenuRun& r) {
      r.setKey("Audio_volume", c.volume);
      r.setKey("QualityLevel", c.quality);
      r.engine().setTimeScale(0.0f);  // quit from a paused level
      r.engine().setQualityLevel(1);
      // Kept objects survive the scene load, as music from a level does, so they are gone
      // afterwards only if the menu itself removes them.
      for (const char* name : {"Music_city", "MusicSky"})
        r.engine().keepAcrossLoads(r.engine().createObject(name));
    });
    EXPECT_EQ(run.engine().timeScale(), 1.0f);
    EXPECT_EQ(run.engine().qualityLevel(), c.expectedQuality);
    EXPECT_EQ(run.engine().system<eng::AudioModule>()->masterVolume(),
              static_cast<float>(c.volume));
    EXPECT_EQ(run.alive("Music_city"), 0);
    EXPECT_EQ(run.alive("MusicSky"), 0);
    EXPECT_NE(run.engine().find("Tap"), nullptr);
  }
}

// The quit is checked to be absent before the key press, so showing the page cannot be what asked
// for it. A new run for each pair gives a new engine with no quit request left over.
TEST(MenuStart, BackKeyQuitsFromAnyPage) {
  for (const char* key : {"escape", "menu"}) {
    for (int p : {page::Main, page::Winter, page::BonusInfoFirst}) {
      SCOPED_TRACE(std::string(key) + " on " + std::to_string(p));
      MenuRun run(withKeys({{"SavedLevel", 3}}));
      run.show(p);
      EXPECT_FALSE(run.engine().quitRequested());
      run.frame([&](eng::InputState& in) { in.pressKey(key); });
      EXPECT_TRUE(run.engine().quitRequested());
    }
  }
}

// ---- layout and frame ----

TEST(MenuLayout, RectanglesAt1280By720) {
  const MenuLayout m = computeMenuLayout(1280, 720, 0);
  EXPECT_FLOAT_EQ(m.title_size_x, 448);
  EXPECT_FLOAT_EQ(m.name_offset_y, 21.6f);
  EXPECT_FLOAT_EQ(m.button_offset_x, 480);
  EXPECT_FLOAT_EQ(m.play_y, 245);  // (720 div 100) x 35, not 252
  EXPECT_FLOAT_EQ(m.button_size_x, 320);
  const float xs[] = {409.6f, 531.2f, 651.52f, 771.2f};
  // Cells count from 1, four to a row. Cell 6 takes xs[(6 - 1) % 4], which is 531.2, and the
  // second row at 360.
  for (int k = 1; k <= 8; ++k) {
    const eng::GuiRect r = m.cell(k);
    EXPECT_NEAR(r.x, xs[(k - 1) % 4], 1e-3) << k;
    EXPECT_NEAR(r.y, k <= 4 ? 237.6f : 360.0f, 1e-3) << k;
    EXPECT_NEAR(r.w, 98.56f, 1e-3) << k;
  }
  EXPECT_FLOAT_EQ(m.settings_x, 1164.8f);  // no coins: the shop icon moves right
  EXPECT_FLOAT_EQ(computeMenuLayout(1280, 720, 5).settings_x, 934.4f);
}

TEST(MenuFrame, CoinDisplayOnlyWithCoins) {
  {
    // The inner block ends this run, and with it its engine and data folder, before the run with
    // coins starts.
    MenuRun run(withKeys({{"SavedLevel", 2}}));
    EXPECT_EQ(run.textured("coin_icon.png", Kind::Texture), nullptr);
    ASSERT_NE(run.textured("shop.png"), nullptr);
    EXPECT_FLOAT_EQ(run.textured("shop.png")->rect.x, 1164.8f);
  }
  MenuRun run(withKeys({{"SavedLevel", 2}, {"Coins", 5}}));
  // The pointer leads into the draw list of the last frame, so it is read before another frame is
  // stepped.
  const eng::GuiWidget* count = run.widget("5", Kind::Label);
  ASSERT_NE(count, nullptr);
  EXPECT_NEAR(count->rect.x, 1095.68f, 1e-2);
  EXPECT_NEAR(count->rect.y, 541.44f, 1e-2);
  EXPECT_NE(run.textured("coin_icon.png", Kind::Texture), nullptr);
  // The shop icon keeps its place for the visit; the coins go as soon as the balance does.
  run.setKey("Coins", 0);
  // The balance is changed in the store in mid-visit, so this frame shows what is read afresh for
  // drawing (the coins) and what was laid out at the start (the shop icon, still at 934.4 rather
  // than 1164.8).
  run.frame();
  EXPECT_EQ(run.widget("5", Kind::Label), nullptr);
  EXPECT_EQ(run.textured("coin_icon.png", Kind::Texture), nullptr);
  EXPECT_FLOAT_EQ(run.textured("shop.png")->rect.x, 934.4f);
}

TEST(MenuFrame, CommunityIconTogglesTheLinks) {
  MenuRun run(withKeys({{"SavedLevel", 2}}));
  EXPECT_EQ(run.textured("facebook.png"), nullptr);
  ASSERT_TRUE(run.clickTextured("community.png"));
  run.frame();
  ASSERT_NE(run.textured("facebook.png"), nullptr);
  ASSERT_NE(run.textured("twitter.png"), nullptr);
  ASSERT_TRUE(run.clickTextured("facebook.png"));
  ASSERT_TRUE(run.clickTextured("twitter.png"));
  // The engine records the links in the order they were opened, so this also ties the first icon
  // to links.community and the second to links.news.
  const std::vector<std::string> opened = {menushka::links.community, menushka::links.news};
  EXPECT_EQ(run.engine().openedLinks(), opened);
  ASSERT_TRUE(run.clickTextured("community.png"));
  run.frame();
  EXPECT_EQ(run.textured("facebook.png"), nullptr);
}

// ---- the page chain ----

// Only the repaint draws, and it is the last event of a frame: a page set by a click shows in the
// click's own frame wherever it stands in the chain.
TEST(MenuPages, ButtonsMoveBetweenPages) {
  // Level 13 lies on the second stage page, yet play opens the first one. The value also avoids
  // the rating page, so the run starts on Main, where the play button is.
  MenuRun run(withKeys({{"SavedLevel", 13}}));
  ASSERT_TRUE(run.clickTextured("play.png"));
  EXPECT_EQ(menushka::window, page::Winter);
  EXPECT_TRUE(run.drawn("Winter Stage"));
  ASSERT_TRUE(run.clickTextured("arrow_right.png"));
  EXPECT_TRUE(run.drawn("Canyon Stage"));
  EXPECT_FALSE(run.drawn("Winter Stage"));
  ASSERT_TRUE(run.clickTextured("arrow_left.png"));
  EXPECT_TRUE(run.drawn("Winter Stage"));
  ASSERT_TRUE(run.clickTextured("close.png"));
  EXPECT_EQ(menushka::window, page::Main);
  EXPECT_NE(run.textured("play.png"), nullptr);
  // The shop icon is drawn on every page and takes the player to the shop.
  run.show(page::Winter);
  ASSERT_TRUE(run.clickTextured("shop.png"));
  EXPECT_TRUE(run.drawn("Shop"));
  EXPECT_FALSE(run.drawn("Winter Stage"));
  ASSERT_TRUE(run.clickTextured("settings.png"));
  EXPECT_TRUE(run.drawn("Settings"));
}

// Pressing the key anew in each frame stands for holding it down. Escape asks the engine to quit
// as well, but the test steps the frames itself, so the walk goes on.
TEST(MenuPages, HeldEscapeWalksBackThroughCloseTargets) {
  MenuRun run(withKeys({{"SavedLevel", 5}}));
  run.show(page::BonusInfoFirst + 2);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    run.frame([](eng::InputState& in) { in.pressKey("escape"); });
    seen.push_back(menushka::window);
  }
  // Each target comes earlier in the chain than the page it closes, so one step an event; the main
  // page has no close.
  EXPECT_EQ(seen, (std::vector<int>{page::BonusLevels, page::Shop, page::Main, page::Main}));
}

TEST(MenuPages, EveryReachablePageLeadsBack) {
  // Going through the chain itself brings a newly added page under this check without a change
  // here. Main is left out because it has no close button. Saved level 33 starts the menu on Main,
  // and show() then moves it to the page under test.
  for (int p : menuPageChain()) {
    if (p == page::Main) continue;
    SCOPED_TRACE(p);
    MenuRun run(withKeys({{"SavedLevel", 33}}));
    run.show(p);
    ASSERT_TRUE(run.clickTextured("close.png"));
    EXPECT_EQ(menushka::window, menuCloseTarget(p));
  }
}

// ---- stage pages and level buttons ----

// Which of a stage page's levels are buttons (open) and which only labels (locked).
std::vector<int> openLevels(MenuRun& run, int stagePage) {
  run.show(stagePage);
  std::vector<int> open;
  // Stage page 2 gives levels 1 to 8 and page 3 gives 9 to 16, so the stage pages must stay
  // numbered in a row from 2.
  for (int n = 8 * (stagePage - 2) + 1; n <= 8 * (stagePage - 1); ++n) {
    const std::string text = std::to_string(n);
    const bool button = run.widget(text, Kind::Button) != nullptr;
    const bool label = run.widget(text, Kind::Label) != nullptr;
    // The two flags must differ: a level drawn as both, or not drawn at all, fails here. The saves
    // used with this helper hold no Coins, since the balance is a label too and could pass for a
    // level number.
    EXPECT_NE(button, label) << "level " << n;
    if (button) open.push_back(n);
  }
  return open;
}

TEST(StagePages, LevelButtonsFollowSavedLevel) {
  struct Case {
    int saved;
    std::vector<int> open;
  };
  // A save of 0 still opens level 1. Saves 9 and 20 stop partway through a stage page, so they
  // show that the limit is counted over all levels and not per page.
  const std::vector<Case> cases = {
      {0, {1}},
      {1, {1}},
      {2, {1, 2}},
      {9, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {20,
       [] {
         std::vector<int> v;
         for (int n = 1; n <= 20; ++n)
           v.push_back(n);
         return v;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    MenuRun run(withKeys({{"SavedLevel", c.saved}}));
    std::vector<int> open;
    for (int p = page::Winter; p <= page::City; ++p) {
      for (int n : openLevels(run, p))
        open.push_back(n);
    }
    EXPECT_EQ(open, c.open);
  }
  // With a save of 41 no level on these pages may stay locked, the last one included.
  MenuRun all(withKeys({{"SavedLevel", 41}}));
  for (int p = page::Winter; p <= page::City; ++p)
    EXPECT_EQ(openLevels(all, p).size(), 8u) << p;
}

TEST(StagePages, CellFacesShowLockAndGold) {
  MenuRun run(withKeys({{"SavedLevel", 20}, {"Gold12", 1}, {"Gold21", 1}, {"Gold3", 1}}));
  // Finds the level's number, whether button or label, and then the texture drawn in exactly the
  // same rectangle. An empty result means that the number or its face was not drawn.
  auto faceAt = [&](int page, int level) -> std::string {
    run.show(page);
    const eng::GuiWidget* number = run.drawList().find(std::to_string(level));
    for (const eng::GuiWidget& w : run.drawList().widgets) {
      if (w.kind == Kind::Texture && number && w.rect == number->rect) {
        return fs::path(w.texture).filename().string();
      }
    }
    return "";
  };
  EXPECT_EQ(faceAt(page::Canyon, 12), "lvl_gold.png");
  EXPECT_EQ(faceAt(page::Canyon, 11), "lvl_reached.png");
  EXPECT_EQ(faceAt(page::Winter, 3), "lvl_gold.png");
  EXPECT_EQ(faceAt(page::Forest, 21), "lvl_not_reached.png");  // the lock wins over gold
}

// ---- seeding and level loading ----

TEST(LevelStart, SeedingOnlyAtLevelOneOfANewSave) {
  // Seeding needs both an unset SavedLevel and a press on level 1. Pressing level 1 again with a
  // save of 1 or 2 must leave the times alone, or the player's records would be lost.
  struct Case {
    int saved;
    int level;
    bool seeds;
  };
  for (const Case c : {Case{0, 1, true}, Case{1, 1, false}, Case{2, 1, false}, Case{2, 2, false},
                       Case{33, 32, false}}) {
    SCOPED_TRACE(std::to_string(c.saved) + " level " + std::to_string(c.level));
    // Three coins are put in the save beforehand to show that the seeding leaves the balance as it
    // was.
    MenuRun run(withKeys({{"SavedLevel", c.saved}, {"Coins", 3}}));
    // Levels come eight to a page: level 32 gives (32 - 1) / 8 = 3, the fourth stage page.
    run.show(page::Winter + (c.level - 1) / 8);
    ASSERT_TRUE(run.clickButton(std::to_string(c.level)));
    // The seeding has written its keys by the time the load routine's first step runs.
    EXPECT_EQ(run.key("Best1"), c.seeds ? NoBestTime : 0);
    // Keys 1 and 40 stand for the two ends of the seeded range. A key that was not written reads
    // as 0, which is what the cases without seeding expect.
    EXPECT_EQ(run.key("Best40"), c.seeds ? NoBestTime : 0);
    EXPECT_EQ(run.key("ParTime1"), c.seeds ? 36999 : 0);
    EXPECT_EQ(run.key("ParTime40"), c.seeds ? 45999 : 0);
    EXPECT_EQ(run.key("SavedLevel"), c.saved);
    EXPECT_EQ(run.key("Coins"), 3);
    // Twelve frames of about 22.2 ms make 0.267 s, enough for the 0.2 s wait and the load after
    // it.
    run.frames(12);
    EXPECT_EQ(run.engine().sceneIndex(), c.level);
  }
}

TEST(LevelStart, LoadRemovesTapShowsLoadingAndWaitsAFifthOfASecond) {
  // The second pass enters the menu with time stopped, as after quitting from a paused level. The
  // wait must still run out, which depends on the menu setting the time scale back to 1.
  for (bool fromPause : {false, true}) {
    SCOPED_TRACE(fromPause);
    MenuRun run([&](MenuRun& r) {
      r.setKey("SavedLevel", 7);
      if (fromPause) r.engine().setTimeScale(0.0f);
    });
    run.show(page::Winter);
    ASSERT_TRUE(run.clickButton("7"));
    // In the click's own GUI event.
    EXPECT_EQ(run.alive("Tap"), 0);
    EXPECT_EQ(run.alive("Loading(Clone)"), 1);
    // Taken after the release frame, in which the button fired, so the wait is measured from the
    // press itself.
    const double clicked = run.engine().time().time();
    // The limit of one second ends the loop if the level does not arrive, and the scene check
    // after it then fails.
    while (run.engine().sceneIndex() == 0 && run.engine().time().time() < clicked + 1.0) {
      // No load may be pending before 0.2 s have passed; the 1e-9 allows for rounding in the
      // summed frame times.
      EXPECT_FALSE(run.engine().sceneLoadPending() &&
                   run.engine().time().time() < clicked + 0.2 - 1e-9);
      run.frame();
    }
    EXPECT_EQ(run.engine().sceneIndex(), 7);
    // The fixture's small scene for level 7 holds one object of this name, so finding it proves
    // that the scene's contents were loaded and not just its index set.
    EXPECT_NE(run.engine().find("Level 7"), nullptr);
    const double waited = run.engine().time().time() - clicked;
    EXPECT_GE(waited, 0.2);
    // Three frames of slack make the upper bound about 0.267 s, for the frame that overshoots the
    // wait and those that carry out the load.
    EXPECT_LT(waited, 0.2 + 3.0 * MenuRun::kFrameNs / 1e9);
  }
}

TEST(LevelStart, OfTwoQuickPressesTheFirstLoads) {
  MenuRun run(withKeys({{"SavedLevel", 5}}));
  run.show(page::Winter);
  ASSERT_TRUE(run.clickButton("3"));
  ASSERT_TRUE(run.clickButton("5"));  // the menu still shows under the loading screen
  // Each press starts its own routine and its own loading screen. The presses are two frames
  // apart, so the wait for level 3 ends about 44 ms before the one for level 5.
  EXPECT_EQ(run.alive("Loading(Clone)"), 2);
  // The first wait to end takes the player to its level; the other routine ends with the menu.
  run.frames(12);
  EXPECT_EQ(run.engine().sceneIndex(), 3);
  EXPECT_NE(run.engine().find("Level 3"), nullptr);
}

TEST(LevelStart, NoLoadOnceTheMenuObjectIsGone) {
  MenuRun run(withKeys({{"SavedLevel", 5}}));
  run.show(page::Winter);
  ASSERT_TRUE(run.clickButton("4"));
  // The object goes while the routine is still waiting. Twenty frames are about 0.44 s, more than
  // twice the wait, so a routine that lived on would have loaded level 4 by then.
  run.engine().destroy(&run.menu().gameObject());
  run.frames(20);
  EXPECT_EQ(run.engine().sceneIndex(), 0);
}

}  // namespace
}  // namespace game::test
