/*
 * Drives the old menu through simulated touches and checks what it draws, which page it moves to,
 * which save keys it writes and which level scene it loads. The fixture writes a menu scene and
 * small numbered level scenes, then runs a frame, because buttons are looked up in the draw list
 * of the last frame. A click runs two frames, one for the press and one for the release, and a
 * further frame lets a requested level scene load. Tests that set the page directly must also run
 * a frame before they inspect the drawing.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/frontend/old_menu.h"
#include "tests/game/menu_extras/menu_extras_world.h"

namespace game::test {
namespace {

using Kind = eng::GuiWidgetKind;

// The old menu on a 1280 x 720 screen: cx 640, cy 360.
class OldMenu : public testing::Test {
 protected:
  // A negative savedLevel writes no key, so with an empty store the menu meets a save without
  // SavedLevel. The key is set before the load, so the menu finds it from its first frame.
  void open(int savedLevel) {
    if (savedLevel >= 0) world.setKey(keys::SavedLevel, savedLevel);
    world.load(0, R"({"objects": [{"name": "Menu", "components": [
        {"type": "AudioSource", "playOnAwake": false},
        {"type": "MenuScript", "game": "textures/ui/menu/play.png",
         "arrow_left": "textures/ui/menu/arrow_left.png",
         "arrow_right": "textures/ui/menu/arrow_right.png",
         "lvlReached": "textures/ui/menu/lvl_reached.png",
         "lvlNotReached": "textures/ui/menu/lvl_not_reached.png",
         "chpok": "sounds/sfx/click.wav"}]}]})");
    // The level scenes must exist on disk before a click asks for one. Each holds a single object
    // whose name tells arrived() which scene was loaded.
    for (int n = 1; n <= 27; ++n)
      world.write("scenes/" + std::to_string(n) + ".json",
                  R"({"objects": [{"name": "Level )" + std::to_string(n) + R"("}]})");
    world.frame();
  }
  // Needs the menu scene to be loaded. The component is looked up on each call because every
  // open() loads the scene again.
  MenuScript& menu() { return *world.engine().findObjectOfType<MenuScript>(); }
  // Returns false without clicking when the last drawn frame has no such button, so callers assert
  // the result. The rectangle is read from the widget before the click's frames redraw the list.
  bool pressText(const std::string& text) {
    const eng::GuiWidget* w = world.drawList().find(text, Kind::Button);
    if (!w) return false;
    world.click(MenuExtrasWorld::centre(w->rect));
    return true;
  }
  // Clicks the point whether or not a button is drawn there, which lets a test press a closed
  // cell.
  void press(const eng::GuiRect& r) { world.click(MenuExtrasWorld::centre(r)); }
  // Widgets of a kind drawn with a texture whose name ends in `file`.
  int drawnWith(const std::string& file, Kind kind) {
    int n = 0;
    for (const eng::GuiWidget& w : world.drawList().widgets) {
      // The size check comes first because the subtraction below would wrap around for a texture
      // name shorter than the suffix. Matching "lvl_reached.png" does not count
      // "lvl_not_reached.png", whose last 15 characters are "not_reached.png".
      n += w.kind == kind && w.texture.size() >= file.size() &&
           w.texture.compare(w.texture.size() - file.size(), file.size(), file) == 0;
    }
    return n;
  }
  // The level scene the frame just loaded, or "" while still in the menu.
  std::string arrived() {
    world.frame();
    for (int n = 1; n <= 27; ++n) {
      const std::string name = "Level " + std::to_string(n);
      if (world.engine().find(name)) return name;
    }
    return "";
  }

  // Built anew for each test, but shared by the cases looped over inside one test, so a case that
  // needs an empty save has to reset the store itself.
  MenuExtrasWorld world;
};

// Placed around cx 640 and cy 360: the arrows start at 640 + 22 and 640 - 158, and the back button
// spans 480 to 800, centred on 640.
constexpr eng::GuiRect kRightArrow{662, 400, 128, 128}, kLeftArrow{482, 400, 128, 128},
    kBack{480, 552, 320, 96};

TEST_F(OldMenu, ResetWritesTheOlderKeysAndStartsLevelOne) {
  struct Case {
    int savedLevel;
    bool confirms;
  };
  // Zero and a missing key both start at once; progress above zero has to be confirmed first.
  for (const Case c : {Case{0, false}, Case{-1, false}, Case{12, true}}) {
    SCOPED_TRACE(c.savedLevel);
    // The key totals checked below are exact, so nothing may remain from the previous case.
    world.store() = eng::MemoryStore();
    open(c.savedLevel);
    if (c.savedLevel > 0) {
      // A save that went through the main menu's seeding, with a record of its own.
      PlayerPr(world.engine());
      // Written again after the seeding, so the value compared below does not depend on what the
      // seeding stored.
      world.setKey(keys::SavedLevel, c.savedLevel);
      world.setKey("Best3", 41234);
      world.setKey("Gold3", 1);
    }
    ASSERT_TRUE(pressText("New Game"));
    if (c.confirms) {
      EXPECT_EQ(menu().window, old_page::Confirm);
      // Opening the question must not touch the save yet; the reset waits for "yes".
      EXPECT_EQ(world.key(keys::SavedLevel), c.savedLevel);
      // Draws the confirmation page, so that its label and the "yes" button are in the list
      // searched next.
      world.frame();
      EXPECT_NE(world.drawList().find("This will clear your progress. Are you sure?", Kind::Label),
                nullptr);
      ASSERT_TRUE(pressText("yes"));
    }
    EXPECT_EQ(world.key(keys::SavedLevel), 0);
    // Three key families of 30 levels give 90 keys, and SavedLevel makes 91. The check for level
    // 31 below pins the upper end of the range.
    for (int n = 1; n <= 30; ++n) {
      EXPECT_EQ(world.key(familyKey(keys::BestMinutesLvl, n)), 1000) << n;
      EXPECT_EQ(world.key(familyKey(keys::BestSecondsLvl, n)), 1000) << n;
      EXPECT_EQ(world.key(familyKey(keys::BestSemisecondsLvl, n)), 1000) << n;
    }
    EXPECT_FALSE(world.store().hasKey("BestMinutesLvl31"));
    if (c.confirms) {
      // Records and flags stay: only the progress counter goes back.
      EXPECT_EQ(world.key("Best3"), 41234);
      EXPECT_EQ(world.key("Gold3"), 1);
      EXPECT_EQ(world.store().entries().size(), 91u + 80u + 1u);
    } else {
      // The reset writes its own 91 keys and nothing of the level cells' seeding.
      EXPECT_FALSE(world.store().hasKey("ParTime1"));
      EXPECT_FALSE(world.store().hasKey("Best17"));
      EXPECT_EQ(world.store().entries().size(), 91u);
    }
    EXPECT_EQ(arrived(), "Level 1");
  }
}

TEST_F(OldMenu, NoLeavesTheProgressAlone) {
  open(5);
  ASSERT_TRUE(pressText("New Game"));
  world.frame();
  ASSERT_TRUE(pressText("no"));
  EXPECT_EQ(menu().window, old_page::Main);
  EXPECT_EQ(world.key(keys::SavedLevel), 5);
  EXPECT_FALSE(world.store().hasKey("BestMinutesLvl1"));
  EXPECT_EQ(arrived(), "");
}

// Cell n is open when SavedLevel is at least n, and level 1 is open regardless. The pages hold
// levels 1 to 10, 11 to 20 and 21 to 27. With SavedLevel 12, page 2 has 8 open image cells (3 to
// 10, since 1 and 2 are text buttons), page 3 has 2 open (11 and 12) and 8 closed, and page 4 has
// 7 closed.
TEST_F(OldMenu, LevelCellsFollowSavedLevel) {
  struct Case {
    int savedLevel;
    int page;
    int open, closed;    // image buttons of open cells, closed cell textures
    bool textOne;        // "1" button over level 1
    const char* second;  // level 2: the " 2" label or the "2" button; "" off page 2
  };
  const Case cases[] = {
      {0, old_page::Levels1, 0, 9, true, " 2"},  {1, old_page::Levels1, 0, 9, true, " 2"},
      {2, old_page::Levels1, 0, 8, true, "2"},   {12, old_page::Levels1, 8, 0, true, "2"},
      {12, old_page::Levels2, 2, 8, false, ""},  {12, old_page::Levels3, 0, 7, false, ""},
      {33, old_page::Levels2, 10, 0, false, ""}, {33, old_page::Levels3, 7, 0, false, ""},
      {27, old_page::Levels3, 7, 0, false, ""},  {26, old_page::Levels3, 6, 1, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.savedLevel) + " page " + std::to_string(c.page));
    // The store is kept between cases, but every savedLevel here is non-negative, so each call
    // overwrites the previous value.
    open(c.savedLevel);
    menu().window = c.page;
    world.frame();
    EXPECT_EQ(drawnWith("lvl_reached.png", Kind::Button), c.open);
    EXPECT_EQ(drawnWith("lvl_not_reached.png", Kind::Texture), c.closed);
    EXPECT_EQ(world.drawList().find("1", Kind::Button) != nullptr, c.textOne);
    const std::string second = c.second;
    EXPECT_EQ(world.drawList().find(" 2", Kind::Label) != nullptr, second == " 2");
    EXPECT_EQ(world.drawList().find("2", Kind::Button) != nullptr, second == "2");
  }
}

// Odd sizes expose the rounding: 1001 / 2 gives 500, not 500.5. The first button is at 500 - 400 =
// 100 and 300 - 80 = 220, with the next ones 122 lower each. Cells start at 500 - 428 = 72 and 300
// - 268 = 32, stepping 180 across and 150 down, five to a row.
TEST(OldMenuLayout, PlacedFromTheScreenCentreInWholePixels) {
  // 1001 x 601: the centre is (500, 300), the halves divided as whole numbers.
  MenuExtrasWorld world(true, 1001, 601);
  // Opens all seven cells of the last page, so each is drawn as a button and gets collected below.
  world.setKey(keys::SavedLevel, 33);
  world.load(0, R"({"objects": [{"name": "Menu", "components": [{"type": "MenuScript",
      "lvlReached": "textures/ui/menu/lvl_reached.png"}]}]})");
  world.frame();
  using R = eng::GuiRect;
  const std::pair<const char*, R> buttons[] = {{"New Game", R{100, 220, 800, 120}},
                                               {"Load", R{100, 342, 800, 120}},
                                               {"Extra", R{100, 464, 800, 120}}};
  for (const auto& [text, rect] : buttons) {
    const eng::GuiWidget* w = world.drawList().find(text, Kind::Button);
    ASSERT_NE(w, nullptr) << text;
    EXPECT_EQ(w->rect, rect) << text;
  }
  world.engine().findObjectOfType<MenuScript>()->window = old_page::Levels3;
  world.frame();
  std::vector<R> cells;
  for (const eng::GuiWidget& w : world.drawList().widgets) {
    if (w.kind == Kind::Button && w.texture.find("lvl_reached") != std::string::npos)
      cells.push_back(w.rect);
  }
  const std::vector<R> expected = {R{72, 32, 128, 128},  R{252, 32, 128, 128}, R{432, 32, 128, 128},
                                   R{612, 32, 128, 128}, R{792, 32, 128, 128}, R{72, 182, 128, 128},
                                   R{252, 182, 128, 128}};
  // Compares the order as well as the places: cells are drawn row by row, from left to right.
  EXPECT_EQ(cells, expected);
}

TEST_F(OldMenu, CellsSeedOnlyWhatTheSaveLacks) {
  enum Save { Fresh, Seeded, RecordOnly };  // RecordOnly: a stored best time, no star times
  struct Case {
    int savedLevel, page;
    eng::GuiRect cell;
    const char* level;  // "" = closed, nothing loads
    Save save;
  };
  const Case cases[] = {
      {0, old_page::Levels1, {212, 92, 100, 100}, "Level 1", Fresh},  // the "1" text button
      {0, old_page::Levels1, {392, 92, 128, 128}, "", Fresh},         // level 2 closed
      {2, old_page::Levels1, {392, 92, 128, 128}, "Level 2", Fresh},
      {12, old_page::Levels2, {392, 92, 128, 128}, "Level 12", Seeded},   // second cell of page 3
      {12, old_page::Levels2, {572, 92, 128, 128}, "", Seeded},           // level 13 closed
      {33, old_page::Levels3, {392, 242, 128, 128}, "Level 27", Seeded},  // the last cell
      {33, old_page::Levels3, {392, 242, 128, 128}, "Level 27", Fresh},
      {4, old_page::Levels1, {572, 92, 128, 128}, "Level 3", RecordOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " save " + std::to_string(c.save));
    world.store() = eng::MemoryStore();
    // Seeding comes before the record is set, so 41234 replaces whatever the seeding stored under
    // Best3.
    if (c.save == Seeded) PlayerPr(world.engine());
    if (c.save != Fresh) world.setKey("Best3", 41234);
    open(c.savedLevel);
    menu().window = c.page;
    world.frame();
    press(c.cell);
    const std::string level = c.level;
    EXPECT_EQ(arrived(), level);
    // A level started from here can record its times; the progress counter and any record stay.
    const bool started = !level.empty();
    // The condition groups as (started || Seeded), so the 0 is expected just for a closed cell on
    // an unseeded save, where the key is absent.
    EXPECT_EQ(world.key("ParTime1"), started || c.save == Seeded ? kStarTimes[0] : 0);
    // An existing record wins over seeding. The RecordOnly case shows that gaps are filled key by
    // key: Best3 keeps 41234 while Best4 and ParTime1 are still added.
    EXPECT_EQ(world.key("Best3"), c.save != Fresh ? 41234 : started ? NoBestTime : 0);
    EXPECT_EQ(world.key("Best4"), started || c.save == Seeded ? NoBestTime : 0);
    EXPECT_EQ(world.key(keys::SavedLevel), c.savedLevel);
  }
}

TEST_F(OldMenu, PagesMoveAsTheirButtonsSay) {
  open(3);
  ASSERT_TRUE(pressText("Extra"));
  // The press that sets page 3 draws it in the same event.
  EXPECT_EQ(menu().window, old_page::Levels2);
  // SavedLevel is 3, so levels 11 to 20 are all closed.
  EXPECT_EQ(drawnWith("lvl_not_reached.png", Kind::Texture), 10);

  struct Step {
    eng::GuiRect button;
    int page;
  };
  const Step steps[] = {{kRightArrow, old_page::Levels3},
                        {kLeftArrow, old_page::Levels2},
                        {kLeftArrow, old_page::Levels1},
                        {kRightArrow, old_page::Levels2},
                        {kBack, old_page::Main}};
  for (const Step& s : steps) {
    press(s.button);
    EXPECT_EQ(menu().window, s.page);
  }
  // Page 2 has no left arrow and page 4 no right one.
  menu().window = old_page::Levels1;
  // The page was set directly rather than by a click, so a frame is needed before the draw list
  // shows it.
  world.frame();
  EXPECT_EQ(drawnWith("arrow_left.png", Kind::Button), 0);
  EXPECT_EQ(drawnWith("arrow_right.png", Kind::Button), 1);
  menu().window = old_page::Levels3;
  world.frame();
  EXPECT_EQ(drawnWith("arrow_left.png", Kind::Button), 1);
  EXPECT_EQ(drawnWith("arrow_right.png", Kind::Button), 0);
  press(kBack);
  EXPECT_EQ(menu().window, old_page::Main);
}

TEST_F(OldMenu, LoadShowsTheFirstLevelsWithItsSound) {
  open(0);
  ASSERT_TRUE(pressText("Load"));
  EXPECT_EQ(menu().window, old_page::Levels1);
  const auto* source = world.engine().find("Menu")->getComponent<eng::AudioSource>();
  // The scene's source has playOnAwake off and the click spans two frames, so a count of 1 means
  // the press played its sound once.
  EXPECT_EQ(
      world.engine().system<eng::AudioModule>()->backend().playingOneShots(source->sourceId()), 1);
}

TEST_F(OldMenu, CalmMusicGoesAtTheNextGuiEvent) {
  open(4);
  // Created after open() has already run a frame, so its removal shows that the menu still looks
  // for it later, not just when it starts.
  world.engine().createObject("Music_Calm");
  EXPECT_EQ(world.count("Music_Calm"), 1);
  world.frame();
  EXPECT_EQ(world.count("Music_Calm"), 0);
  EXPECT_EQ(menu().levelReached, 4);
}

}  // namespace
}  // namespace game::test
