// The bonus-level and skin pages, the unlock-info pages with their purchases, the shop, the
// settings (down to what a level makes of them) and the rate prompt.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/frontend/menu_layout.h"
#include "tests/game/frontend/menu_fixture.h"

namespace game::test {
namespace {

using Kind = eng::GuiWidgetKind;

// Only the last part of the path counts, so the checks hold whichever folder an image is in. A
// widget without a texture gives an empty name.
std::string fileOf(const eng::GuiWidget& w) {
  return fs::path(w.texture).filename().string();
}

// Rectangles pass through the GUI's transform, which may move them by a rounding error.
bool sameRect(const eng::GuiRect& a, const eng::GuiRect& b) {
  auto near = [](float x, float y) { return std::abs(x - y) < 0.01f; };
  return near(a.x, b.x) && near(a.y, b.y) && near(a.w, b.w) && near(a.h, b.h);
}

// The texture drawn exactly in grid cell k, as the file name ("" when none).
std::string cellFace(MenuRun& run, int k) {
  const eng::GuiRect r = run.menu().layout.cell(k);
  // The loop doesn't stop at the first match: later widgets are drawn over earlier ones, so the
  // last match is the face on top. The selection marker is left out because it uses the same
  // rectangle.
  std::string face;
  for (const eng::GuiWidget& w : run.drawList().widgets) {
    if (w.kind == Kind::Texture && sameRect(w.rect, r) && fileOf(w) != "ball_selected.png") {
      face = fileOf(w);
    }
  }
  return face;
}

// Clicks and tells whether the click sound started.
bool clickAt(MenuRun& run, glm::vec2 p) {
  eng::AudioSystem& audio = run.engine().system<eng::AudioModule>()->backend();
  const eng::SourceId source = run.menu().getComponent<eng::AudioSource>()->sourceId();
  // The sound of an earlier click may still be playing, so the count has to grow; being above zero
  // would prove nothing.
  const int before = audio.playingOneShots(source);
  run.click(p);
  return audio.playingOneShots(source) > before;
}

bool clickCell(MenuRun& run, int k) {
  return clickAt(run, MenuRun::centre(run.menu().layout.cell(k)));
}

// The cases of a test share one menu and its store, so flags from the case before must be cleared
// in both families.
void clearFlags(MenuRun& run) {
  for (int n = 1; n <= kLevelCount; ++n) {
    run.setKey(familyKey(keys::Bonus, n), 0);
    run.setKey(familyKey(keys::Bonusball, n), 0);
  }
}

// ---- the unlock rules ----

struct FlagCase {
  // The same cases serve bonus levels and skins. Each test writes the values of `set` to the
  // family it checks and plain ones to the other, which must have no effect.
  std::string name;
  std::vector<std::pair<int, int>> set;  // level, value
  std::vector<int> open;                 // the bonus levels (or skins) that open
};

std::vector<FlagCase> starGroupCases() {
  // A flag counts at exactly 1, so the 2 on level 7 keeps group 2 shut. The straddling case has
  // four flags set, but two in each group, so neither is complete.
  std::vector<FlagCase> cases = {
      {"nothing", {}, {}},
      {"three of group 1", {{1, 1}, {2, 1}, {3, 1}}, {}},
      {"group 2 with a 2", {{5, 1}, {6, 1}, {7, 2}, {8, 1}}, {}},
      {"the bonus levels' own stars", {}, {}},
      {"groups 1 and 8", {}, {1, 8}},
      {"straddling two groups", {{3, 1}, {4, 1}, {5, 1}, {6, 1}}, {}},
  };
  // The level lists of these two cases are filled in by position, so a row added above them must
  // shift the indexes 3 and 4.
  for (int n = 33; n <= 40; ++n)
    cases[3].set.push_back({n, 1});
  for (int n : {1, 2, 3, 4, 29, 30, 31, 32})
    cases[4].set.push_back({n, 1});
  // Group k covers levels 4k - 3 to 4k: for k = 3 these are 9 to 12.
  for (int k = 1; k <= 8; ++k) {
    FlagCase c{"group " + std::to_string(k), {}, {k}};
    for (int n = 4 * k - 3; n <= 4 * k; ++n)
      c.set.push_back({n, 1});
    cases.push_back(c);
  }
  return cases;
}

TEST(BonusLevelsPage, CellsOpenFromTheFourBonusFlagsOfTheirGroup) {
  MenuRun run(withKeys({{"SavedLevel", 33}}));
  run.show(page::BonusLevels);
  for (const FlagCase& c : starGroupCases()) {
    SCOPED_TRACE(c.name);
    clearFlags(run);
    // The skin flags of the same levels open no bonus level.
    for (auto [n, v] : c.set)
      run.setKey(familyKey(keys::Bonusball, n), 1);
    run.frame();
    // At this point only the skin flags are set, so every cell must still be locked.
    for (int k = 1; k <= 8; ++k)
      EXPECT_EQ(run.widget(std::to_string(k), Kind::Button), nullptr) << k;
    for (auto [n, v] : c.set)
      run.setKey(familyKey(keys::Bonus, n), v);
    run.frame();  // the page reads the flags on every event
    std::vector<int> open;
    for (int k = 1; k <= 8; ++k) {
      const std::string text = std::to_string(k);
      const bool button = run.widget(text, Kind::Button) != nullptr;
      // An open cell is a button and a locked one a label. Requiring the two to differ rules out
      // both a cell drawn twice and one not drawn.
      EXPECT_NE(button, run.widget(text, Kind::Label) != nullptr) << k;
      EXPECT_EQ(cellFace(run, k), button ? "lvl_reached.png" : "lvl_not_reached.png") << k;
      if (button) open.push_back(k);
    }
    EXPECT_EQ(open, c.open);
  }
}

TEST(SkinPages, SkinsOpenFromTheirGroupOrTheirBonusLevelsStar) {
  MenuRun run(withKeys({{"SavedLevel", 33}}));
  // Skins 1 ... 8 follow the star groups; skin 8 + k follows bonus level k's flag alone.
  std::vector<FlagCase> cases = starGroupCases();
  // The flags of levels 33 to 40 open no bonus level but do open skins: level 32 + k opens skin 8
  // + k. Level 36 therefore opens skin 12.
  cases[3].open = {9, 10, 11, 12, 13, 14, 15, 16};
  cases.push_back({"bonus level 4's star", {{36, 1}}, {12}});
  cases.push_back({"bonus level 8's star at 2", {{40, 2}}, {}});
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.name);
    clearFlags(run);
    for (auto [n, v] : c.set)
      run.setKey(familyKey(keys::Bonus, n), 1);  // the level flags open no skin
    for (auto [n, v] : c.set)
      run.setKey(familyKey(keys::Bonusball, n), v);
    std::vector<int> open;
    // Each page shows eight cells numbered from 1, so the second page adds 8 to get the skin's
    // number.
    for (int p : {page::Skins1, page::Skins2}) {
      run.show(p);
      for (int k = 1; k <= 8; ++k) {
        const int s = k + (p == page::Skins2 ? 8 : 0);
        const std::string face = cellFace(run, k);
        const std::string n = std::to_string(s);
        // A cell with neither face fails here; otherwise it would pass for a locked skin.
        EXPECT_TRUE(face == "ball" + n + ".png" || face == "ball_locked" + n + ".png") << face;
        if (face == "ball" + n + ".png") open.push_back(s);
      }
    }
    EXPECT_EQ(open, c.open);
  }
}

// The flags open bonus levels 3 (levels 9 to 12) and 5 (levels 17 to 20). Gold35 and Gold36 belong
// to bonus levels 3 and 4, as bonus level k is scene 32 + k.
TEST(BonusLevelsPage, OpenCellsLoadTheirSceneLockedOnesTheirInfoPageInSilence) {
  MenuRun run(withKeys({{"SavedLevel", 33},
                        {"Bonus9", 1},
                        {"Bonus10", 1},
                        {"Bonus11", 1},
                        {"Bonus12", 1},
                        {"Bonus17", 1},
                        {"Bonus18", 1},
                        {"Bonus19", 1},
                        {"Bonus20", 1},
                        {"Gold35", 1},
                        {"Gold36", 1}}));
  run.show(page::BonusLevels);
  // Gold decides the face of an open level only; the lock wins.
  EXPECT_EQ(cellFace(run, 3), "lvl_gold.png");
  EXPECT_EQ(cellFace(run, 4), "lvl_not_reached.png");
  EXPECT_EQ(cellFace(run, 5), "lvl_reached.png");
  EXPECT_FALSE(clickCell(run, 4));
  // Cell k leads to the k-th info page, so cell 4 is three past the first. Its group is levels 13
  // to 16.
  EXPECT_EQ(menushka::window, page::BonusInfoFirst + 3);
  EXPECT_TRUE(run.drawn("Complete levels 13-16 at Star Time"));  // in the press's own event
  run.show(page::BonusLevels);
  EXPECT_TRUE(clickCell(run, 5));
  EXPECT_EQ(run.alive("Tap"), 0);
  EXPECT_EQ(run.alive("Loading(Clone)"), 1);
  // The load doesn't finish within the click, so some frames are run before the scene is read.
  run.frames(12);
  EXPECT_EQ(run.engine().sceneIndex(), 37);
  EXPECT_NE(run.engine().find("Level 37"), nullptr);
}

// ---- choosing a skin ----

TEST(SkinPages, MarkerStandsUnderTheChosenSkin) {
  MenuRun run(withKeys({{"SavedLevel", 33}}));
  const MenuLayout& m = run.menu().layout;
  // The position in the widget list is returned too, because it gives the drawing order that is
  // checked below.
  auto marker = [&]() -> std::pair<const eng::GuiWidget*, size_t> {
    const auto& ws = run.drawList().widgets;
    for (size_t i = 0; i < ws.size(); ++i) {
      if (ws[i].kind == Kind::Texture && fileOf(ws[i]) == "ball_selected.png") return {&ws[i], i};
    }
    return {nullptr, 0};
  };
  // 8 and 9 are the two sides of the page break, while 0, 17 and -1 belong to no page.
  for (int ball : {0, 1, 5, 8, 9, 12, 16, 17, -1}) {
    SCOPED_TRACE(ball);
    run.setKey("Ball", ball);
    for (int p : {page::Skins1, page::Skins2}) {
      run.show(p);
      // Skin 12 is cell 4 on the second page. On the first page it stays 12, outside 1 to 8, so no
      // marker may show there.
      const int k = ball - (p == page::Skins2 ? 8 : 0);
      const auto [w, at] = marker();
      if (k < 1 || k > 8) {
        // Off the screen, if drawn at all.
        EXPECT_TRUE(!w || w->rect.x >= 1280 || w->rect.w <= 0) << p;
        // The menu parks the marker at 10000, far beyond the 1280 wide screen.
        EXPECT_EQ(run.menu().selected_x, 10000) << p;
        continue;
      }
      ASSERT_NE(w, nullptr) << p;
      const eng::GuiRect cell = m.cell(k);
      EXPECT_TRUE(sameRect(w->rect, cell)) << p;
      // Under the skin's icon, which is drawn after it.
      const auto& ws = run.drawList().widgets;
      bool iconAfter = false;
      for (size_t i = at + 1; i < ws.size(); ++i)
        iconAfter |= ws[i].kind == Kind::Texture && sameRect(ws[i].rect, cell);
      EXPECT_TRUE(iconAfter) << p;
    }
  }
}

// Skin 3 is open through the flags of levels 9 to 12, and skin 12 through that of level 36. A
// locked skin leaves the stored Ball as it is and makes no sound.
TEST(SkinPages, ChoosingAnOpenSkinStoresItALockedOneShowsItsInfo) {
  MenuRun run(withKeys({{"SavedLevel", 33},
                        {"Ball", 5},
                        {"Bonusball9", 1},
                        {"Bonusball10", 1},
                        {"Bonusball11", 1},
                        {"Bonusball12", 1},
                        {"Bonusball36", 1}}));
  run.show(page::Skins1);
  EXPECT_TRUE(clickCell(run, 3));
  EXPECT_EQ(run.key("Ball"), 3);
  // The marker's position is read after another frame, once the menu has drawn with the new
  // choice.
  run.frame();
  EXPECT_FLOAT_EQ(run.menu().selected_x, run.menu().layout.cell(3).x);
  EXPECT_FALSE(clickCell(run, 2));
  EXPECT_EQ(run.key("Ball"), 3);
  EXPECT_EQ(menushka::window, page::SkinInfoFirst + 1);
  run.show(page::Skins2);
  EXPECT_TRUE(clickCell(run, 4));
  EXPECT_EQ(run.key("Ball"), 12);
  EXPECT_FALSE(clickCell(run, 1));
  EXPECT_EQ(run.key("Ball"), 12);
  // Cell 1 of the second page is skin 9, and skin s has its info on page 99 + s.
  EXPECT_EQ(menushka::window, 108);
}

// Walks from the shop to the bonus levels and back, then to the first skin page, over to the
// second and back again. Closing a list returns to the shop.
TEST(SkinPages, ShopLeadsToTheListsAndTheSkinArrowsSwapPages) {
  MenuRun run(withKeys({{"SavedLevel", 2}}));
  run.show(page::Shop);
  ASSERT_TRUE(run.clickButton("Levels"));
  EXPECT_TRUE(run.drawn("Bonus Levels"));
  EXPECT_TRUE(run.drawn("Tap any for info"));
  ASSERT_TRUE(run.clickTextured("close.png"));
  run.frame();
  ASSERT_TRUE(run.clickButton("Skins"));
  EXPECT_EQ(menushka::window, page::Skins1);
  ASSERT_TRUE(run.clickTextured("arrow_right.png"));
  EXPECT_EQ(menushka::window, page::Skins2);
  // Moving between the two skin pages spawns no In(Clone).
  EXPECT_EQ(run.alive("In(Clone)"), 0);
  ASSERT_TRUE(run.clickTextured("arrow_left.png"));
  EXPECT_EQ(menushka::window, page::Skins1);
  ASSERT_TRUE(run.clickTextured("close.png"));
  EXPECT_EQ(menushka::window, page::Shop);
}

// ---- unlock-info pages and purchases ----

TEST(InfoPages, TextsNameWhatOpensTheItem) {
  MenuRun run(withKeys({{"SavedLevel", 33}}));
  const MenuLayout& m = run.menu().layout;
  for (int p = page::BonusInfoFirst; p <= page::SkinInfoLast; ++p) {
    // The bonus pages are 41 to 48 and the skin pages 100 to 115; the numbers between belong to
    // neither range.
    if (p > page::BonusInfoLast && p < page::SkinInfoFirst) continue;
    SCOPED_TRACE(p);
    // Page 44 gives group 4, levels 13 to 16. Page 108 gives 9, which is above 8 and so names
    // bonus level 1 instead of a range.
    const int group = p <= page::BonusInfoLast ? p - 40 : p - 99;
    const std::string text =
        group > 8 ? "Complete bonus level " + std::to_string(group - 8) + " at Star Time"
                  : "Complete levels " + std::to_string(4 * group - 3) + "-" +
                        std::to_string(4 * group) + " at Star Time";
    run.show(p);
    const eng::GuiWidget* label = run.widget(text, Kind::Label);
    ASSERT_NE(label, nullptr);
    // The first two pages of each kind have the plain button width; the others are a tenth wider.
    const bool narrow = p == 41 || p == 42 || p == 100 || p == 101;
    EXPECT_NEAR(label->rect.w, narrow ? m.button_size_x : m.button_size_x * 1.1f, 1e-3);
    // Without coins: only the text and the close button.
    EXPECT_FALSE(run.drawn("OR"));
    EXPECT_EQ(run.textured("unlock25.png"), nullptr);
  }
}

struct Purchase {
  int page;
  int coins;
  bool buys;
  // The whole list is compared, so an extra write fails as surely as an absent one or a wrong
  // order.
  std::vector<std::string> writes;  // in order
  int after;
  int spent = 7;  // before
};

// Having just the price is not enough: 25 coins don't buy at 25, while 26 do and leave 1. Spent
// starts at 7, so the prices 25, 10 and 15 bring it to 32, 17 and 22.
TEST(InfoPages, BuyingNeedsMoreCoinsThanThePriceAndWritesItemThenCoins) {
  const Purchase cases[] = {
      {41, 25, false, {}, 41},
      {41, 24, false, {}, 41},
      {41,
       26,
       true,
       {"Bonus1=1", "Bonus2=1", "Bonus3=1", "Bonus4=1", "Spent=32", "Coins=1"},
       page::BonusLevels},
      {47,
       100,
       true,
       {"Bonus25=1", "Bonus26=1", "Bonus27=1", "Bonus28=1", "Spent=32", "Coins=75"},
       page::BonusLevels},
      {100, 10, false, {}, 100},
      {100,
       11,
       true,
       {"Bonusball1=1", "Bonusball2=1", "Bonusball3=1", "Bonusball4=1", "Spent=17", "Coins=1"},
       page::Skins1},
      {107,
       40,
       true,
       {"Bonusball29=1", "Bonusball30=1", "Bonusball31=1", "Bonusball32=1", "Spent=17", "Coins=30"},
       page::Skins1},
      {108, 15, false, {}, 108},
      {108, 16, true, {"Bonusball33=1", "Spent=22", "Coins=1"}, page::Skins2},
      {115, 1, false, {}, 115},
      // An edited save's total spent stops at the top instead of wrapping round.
      {115,
       20,
       true,
       {"Bonusball40=1", "Spent=2147483647", "Coins=5"},
       page::Skins2,
       2147483647 - 3},
  };
  for (const Purchase& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " with " + std::to_string(c.coins));
    MenuRun run(withKeys({{"SavedLevel", 33}, {"Coins", c.coins}, {"Spent", c.spent}}));
    run.show(c.page);
    // The offer is shown as soon as there are coins, even the single one of the page 115 case that
    // can't pay.
    EXPECT_TRUE(run.drawn("OR"));
    const char* price = c.page <= 48    ? "unlock25.png"
                        : c.page <= 107 ? "unlock10.png"
                                        : "unlock15.png";
    const eng::GuiWidget* buy = run.textured(price);
    ASSERT_NE(buy, nullptr);
    // The rectangle is copied, because the click draws anew and the widget pointer may not outlast
    // that.
    const eng::GuiRect at = buy->rect;
    // Drops what was written while the menu was set up, leaving just the writes of the click.
    run.store().writes.clear();
    EXPECT_EQ(clickAt(run, MenuRun::centre(at)), c.buys);
    EXPECT_EQ(run.store().writes, c.writes);
    EXPECT_EQ(menushka::window, c.after);
    // The menu keeps its own count of coins, which has to agree with the store whether or not the
    // purchase went through.
    EXPECT_EQ(run.menu().coins, run.key("Coins"));
    if (c.buys) {
      EXPECT_EQ(run.menu().spent, run.key("Spent"));
    }
  }
}

TEST(InfoPages, ABoughtItemShowsOpenWithoutGold) {
  {
    // The block ends the first menu before the second is made. Bonus2 is already set, so the
    // purchase also covers a group that is partly open.
    MenuRun run(withKeys({{"SavedLevel", 33}, {"Coins", 26}, {"Bonus2", 1}}));
    run.show(page::BonusInfoFirst);
    ASSERT_TRUE(run.clickTextured("unlock25.png"));
    run.frame();
    EXPECT_NE(run.widget("1", Kind::Button), nullptr);
    EXPECT_EQ(cellFace(run, 1), "lvl_reached.png");
    // Buying opens the level without marking it gold, and the skin of the same group stays locked.
    EXPECT_EQ(run.key("Gold33"), 0);
    EXPECT_EQ(run.key("Bonusball1"), 0);
    // One coin left: the buy controls stay while there are coins, but buy nothing.
    run.show(page::BonusInfoFirst + 1);
    EXPECT_TRUE(run.drawn("OR"));
  }
  MenuRun run(withKeys({{"SavedLevel", 33}, {"Coins", 16}}));
  run.show(108);
  ASSERT_TRUE(run.clickTextured("unlock15.png"));
  EXPECT_EQ(cellFace(run, 1), "ball9.png");
  // Here the skin of level 33 was bought, and the level flag of the same number must stay unset.
  EXPECT_EQ(run.key("Bonus33"), 0);
}

// ---- settings and what a level makes of them ----

struct SettingsCase {
  Keys before;
  std::vector<std::string> press;
  int volume, pad, quality;  // stored afterwards
};

TEST(SettingsPage, EachChoiceIsStoredShownAndUsedByTheNextLevel) {
  // Each case starts from the opposite of what it presses, so a button that did nothing would
  // leave the wrong value. LEFT stores 1 for Accelerometer and RIGHT stores 0.
  const SettingsCase cases[] = {
      {{{"Audio_volume", 0}, {"Accelerometer", 0}, {"QualityLevel", 0}},
       {"ON", "LEFT", "HIGH"},
       1,
       1,
       1},
      {{{"Audio_volume", 1}, {"Accelerometer", 1}, {"QualityLevel", 1}},
       {"OFF", "RIGHT", "LOW"},
       0,
       0,
       0},
  };
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.press[0]);
    Keys keys = c.before;
    keys["SavedLevel"] = 2;
    MenuRun run(withKeys(keys), 1280, 720, {1});
    const MenuLayout& m = run.menu().layout;
    run.show(page::Settings);
    for (const std::string& b : c.press)
      ASSERT_TRUE(run.clickButton(b)) << b;
    EXPECT_EQ(run.key("Audio_volume"), c.volume);
    EXPECT_EQ(run.key("Accelerometer"), c.pad);
    EXPECT_EQ(run.key("QualityLevel"), c.quality);
    // At once in the menu: volume, quality and the three underlines.
    auto* audio = run.engine().system<eng::AudioModule>();
    EXPECT_EQ(audio->masterVolume(), static_cast<float>(c.volume));
    EXPECT_EQ(run.engine().qualityLevel(), c.quality);
    // Collects the underlines in drawing order, which is sound, quality and then controls; the
    // expected list depends on that order.
    auto underlines = [&] {
      std::vector<float> xs;
      for (const eng::GuiWidget& w : run.drawList().widgets) {
        if (w.kind == Kind::Texture && fileOf(w) == "redheader.png") xs.push_back(w.rect.x);
      }
      return xs;
    };
    // The two lower rows run opposite ways: quality 1 is on the right, while controls 1 is on the
    // left.
    const std::vector<float> want = {c.volume ? m.sound_header_on : m.sound_header_off,
                                     c.quality ? m.righty1 : m.lefty1,
                                     c.pad ? m.lefty1 : m.righty1};
    EXPECT_EQ(underlines(), want);
    // The level reads the stored settings at its set-up, whatever the engine holds now.
    audio->setMasterVolume(0.5f);
    run.engine().setQualityLevel(2);
    run.show(page::Winter);
    ASSERT_TRUE(run.clickButton("1"));
    run.frames(12);
    ASSERT_EQ(run.engine().sceneIndex(), 1);
    EXPECT_EQ(audio->masterVolume(), static_cast<float>(c.volume));
    EXPECT_EQ(run.engine().qualityLevel(), c.quality);
    // Exactly one controller exists in the level: the touch one for 0, the accelerometer one for
    // 1.
    EXPECT_EQ(run.engine().find("TouchController") != nullptr, c.pad == 0);
    EXPECT_EQ(run.engine().find("AccelerometerController") != nullptr, c.pad == 1);
    // The next visit of the menu starts from them.
    run.engine().loadSceneNow(0);
    run.frame();
    run.show(page::Settings);
    EXPECT_EQ(underlines(), want);
  }
}

// Switching the sound off stops the music instead of just muting it, so switching it on has to
// start it again.
TEST(SettingsPage, SoundOnRestartsTheMenuMusic) {
  MenuRun run(withKeys({{"SavedLevel", 2}, {"Audio_volume", 1}}));
  run.show(page::Settings);
  auto* music = run.menu().getComponent<eng::AudioSource>();
  run.frames(10);
  EXPECT_TRUE(music->isPlaying());
  ASSERT_TRUE(run.clickButton("OFF"));
  EXPECT_FALSE(music->isPlaying());
  ASSERT_TRUE(run.clickButton("ON"));
  run.frames(6);  // past its 0.1 s delay
  EXPECT_TRUE(music->isPlaying());
}

// ---- the rate prompt ----

TEST(RatePrompt, OnlyAtItsStepsUntilRatedOrNever) {
  for (int saved : {3, 5, 12, 16, 20, 23, 25, 32, 41}) {
    SCOPED_TRACE(saved);
    MenuRun run(withKeys({{"SavedLevel", saved}}));
    // Of the saved levels tried, 12, 16 and 20 are steps. 32 is a multiple of 4 too, but lies
    // above the limit of 24.
    const bool step = saved % 4 == 0 && saved <= 24;
    EXPECT_EQ(menushka::window, step ? page::Rate : page::Main);
    EXPECT_EQ(run.drawn("If you liked Quillmere - please, rate it"), step);
  }
  struct Case {
    const char* button;
    int rated;
    int page;
    bool link;
    bool again;  // at the next visit
  };
  // "Later" leaves Rated at 0, so the prompt comes back. "Rate It" and "Never" both store 1, but
  // the first opens the store link and stays on the page.
  const Case cases[] = {
      {"Rate It", 1, page::Rate, true, false},
      {"Later", 0, page::Main, false, true},
      {"Never", 1, page::Main, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Level 8 is a step, so the prompt is open from the start.
    MenuRun run(withKeys({{"SavedLevel", 8}}));
    ASSERT_TRUE(run.clickButton(c.button));
    EXPECT_EQ(run.key("Rated"), c.rated);
    EXPECT_EQ(menushka::window, c.page);
    EXPECT_EQ(run.engine().openedLinks(), c.link ? std::vector<std::string>{menushka::links.store}
                                                 : std::vector<std::string>{});
    // Loading scene 0 again stands for the next visit, and the prompt is decided afresh from the
    // stored Rated.
    run.engine().loadSceneNow(0);
    run.frame();
    EXPECT_EQ(menushka::window, c.again ? page::Rate : page::Main);
  }
}

}  // namespace
}  // namespace game::test
