/*
 * Checks the end-of-level screen: where its elements stand in three layouts at two screen sizes,
 * and what a touch on each button does before and after the finish. Each test loads a level
 * through FinishWorld and runs a frame, in which the controller places its elements and, with the
 * ball inside, the level finishes. The layout test compares fields and rectangles with worked
 * numbers. The touch tests press at a button's centre or at a fixed point, run one more frame for
 * the scene load to happen, and then read the scene index and the stored keys.
 */
#include <gtest/gtest.h>

#include "game/level/screen/guis.h"
#include "tests/game/finish/finish_world.h"

namespace game::test {
namespace {

// Values worked out by hand: integer divisions truncate, the rest are single-precision quotients.
struct ScreenCase {
  // Positions are offsets from the screen centre. At 1280x720 the back panel runs from -228.57 to
  // 228.57 across and from -360 to 360 in height.
  int W, H;
  ResultLayout layout;
  int level;
  float timers_x, icons_size, buttons_size, first_y, second_y, back12_size_x, buttons_y;
  float quit_x, retry_x, next_x;
  float backs_size_x, backs_size_y, records_y, new_record_x, back4_x;
  float achieves_y, achieve_x, par_x, finished_y, yourtime_y, besttime_y, time_x;
  int titleFont, timeFont, labelFont;
  float shop_y, back_x, back_y, back_w;
};

// Buttons are W div 10 wide. In layout A at 1280 they span -213 to -85, -64 to 64 and 85 to 213,
// evenly about the centre. Layouts B and C put Quit at -160 and Retry at 36 for that width. They
// still carry a next_x, because the controller's field is compared for each row, button or not.
const ScreenCase kScreens[] = {
    {1280,    720,      ResultLayout::A, 7,        -182,   85,  128,
     102,     7,        360.56f,         -211.76f, -213,   -64, 85,
     196.92f, 71,       -75.79f,         -213,     18,     -45, -116,
     116,     280,      137.67f,         43.37f,   36,     90,  55,
     32,      -342.86f, -228.57f,        -360,     457.14f},
    {1280,    720,      ResultLayout::B, 32,       -182,   85,  128,
     102,     7,        360.56f,         -211.76f, -160,   36,  -64,
     196.92f, 71,       -75.79f,         -213,     18,     -45, -116,
     116,     280,      137.67f,         43.37f,   36,     90,  55,
     32,      -342.86f, -228.57f,        -360,     457.14f},
    {1920,    1080,     ResultLayout::A, 12,       -274,   128, 192,
     154,     10,       540.85f,         -317.65f, -320,   -96, 128,
     295.38f, 106,      -113.68f,        -320,     27,     -67, -174,
     174,     420,      206.50f,         65.06f,   54,     135, 83,
     49,      -514.29f, -342.86f,        -540,     685.71f},
    {1920,    1080,     ResultLayout::C, 36,       -274,   128, 192,
     154,     10,       540.85f,         -317.65f, -240,   54,  -96,
     295.38f, 106,      -113.68f,        -320,     27,     -67, -174,
     174,     420,      206.50f,         65.06f,   54,     135, 83,
     49,      -514.29f, -342.86f,        -540,     685.71f},
};

// The tolerance matches the two decimals of the table: 720 / 3.4 is 211.7647, written as 211.76. A
// failed ASSERT leaves just this helper, so the test goes on with the other elements.
void expectRect(const eng::Ref<eng::ScreenTexture>& t, float x, float y, float w, float h) {
  ASSERT_TRUE(t);
  const eng::GuiRect& r = t->element.rect;
  EXPECT_NEAR(r.x, x, 0.01f) << t->gameObject().name();
  EXPECT_NEAR(r.y, y, 0.01f) << t->gameObject().name();
  EXPECT_NEAR(r.w, w, 0.01f) << t->gameObject().name();
  EXPECT_NEAR(r.h, h, 0.01f) << t->gameObject().name();
}

void expectText(const eng::Ref<eng::ScreenText>& t, float x, float y, int size) {
  ASSERT_TRUE(t);
  EXPECT_NEAR(t->element.pixelOffset.x, x, 0.01f) << t->gameObject().name();
  EXPECT_NEAR(t->element.pixelOffset.y, y, 0.01f) << t->gameObject().name();
  // Font sizes come from whole-number division, such as 720 div 13 = 55, so they are compared
  // exactly.
  EXPECT_EQ(t->element.fontSize, size) << t->gameObject().name();
}

TEST(ResultScreen, LayoutAtTwoScreenSizes) {
  for (const ScreenCase& s : kScreens) {
    SCOPED_TRACE(std::to_string(s.W) + "x" + std::to_string(s.H) + " level " +
                 std::to_string(s.level));
    FinishWorld w(s.W, s.H);
    // The ball stays outside the finish volume. The layout has to be in place after the first
    // frame even though the level is not finished.
    w.loadLevel(s.level, false);
    w.frame();
    FinishController* f = w.controller();
    // Each number below depends on the layout, so a wrong one ends the test here instead of
    // failing line after line.
    ASSERT_EQ(f->row().layout, s.layout);
    EXPECT_EQ(f->timers_x, s.timers_x);
    EXPECT_NEAR(f->back12_size_x, s.back12_size_x, 0.01f);
    EXPECT_NEAR(f->buttons_y, s.buttons_y, 0.01f);
    EXPECT_EQ(f->quit_x, s.quit_x);
    EXPECT_EQ(f->retry_x, s.retry_x);
    EXPECT_EQ(f->next_x, s.next_x);
    EXPECT_EQ(f->par_x, s.par_x) << "W div 11 once the labels are placed";
    expectRect(f->elapsed, s.timers_x, s.first_y, s.icons_size, s.icons_size);
    expectRect(f->best_time, s.timers_x, s.second_y, s.icons_size, s.icons_size);
    expectRect(f->back1, s.timers_x, s.first_y, s.back12_size_x, s.icons_size);
    expectRect(f->back2, s.timers_x, s.second_y, s.back12_size_x, s.icons_size);
    expectRect(f->back3, s.new_record_x, s.records_y, s.backs_size_x, s.backs_size_y);
    expectRect(f->back4, s.back4_x, s.records_y, s.backs_size_x, s.backs_size_y);
    expectText(f->Finished, 0, s.finished_y, s.titleFont);
    expectText(f->YourTime, s.time_x, s.yourtime_y, s.timeFont);
    expectText(f->BestTime, s.time_x, s.besttime_y, s.timeFont);
    expectText(f->achieve, s.achieve_x, s.achieves_y, s.labelFont);
    expectText(f->par, s.par_x, s.achieves_y, s.labelFont);
    expectRect(f->Retry, s.retry_x, s.buttons_y, s.buttons_size, s.buttons_size);
    expectRect(f->Quit, s.quit_x, s.buttons_y, s.buttons_size, s.buttons_size);
    expectRect(f->shop, -(s.W / 20), s.shop_y, s.buttons_size, s.buttons_size);
    expectRect(f->Back, s.back_x, s.back_y, s.back_w, s.H);
    if (s.layout == ResultLayout::A) {
      expectRect(f->NextLevel, s.next_x, s.buttons_y, s.buttons_size, s.buttons_size);
    } else {
      // In B the reference to Next is null. In C the object exists but is kept disabled, so its
      // rectangle is not checked.
      EXPECT_EQ(f->NextLevel.get() == nullptr, s.layout == ResultLayout::B);
    }
    EXPECT_EQ(f->Finished->element.text, "FINISHED!");
    EXPECT_EQ(f->achieve->element.text, "New Record");
    EXPECT_EQ(f->par->element.text, "Star Time");
  }
}

// One level of each layout, finished, with a touch on one button.
struct ButtonCase {
  const char* name;
  int level;
  const char* button;
  int sceneAfter;
  bool loadingScreen;  // spawned in the frame of the touch
  int shopFrom;
};

// Level 31 is the last main level with a Next button. Quit and shop both lead to scene 0; what
// sets the shop apart is the ShopFrom key at 1 and the loading screen.
const ButtonCase kButtons[] = {
    {"Retry reloads the level", 7, "Retry", 7, false, 0},
    {"Next loads the next level", 7, "NextLevel", 8, true, 0},
    {"Next on level 31 loads level 32", 31, "NextLevel", 32, true, 0},
    {"Quit loads the menu", 7, "Quit", 0, false, 0},
    {"Shop opens the menu's shop", 7, "shop", 0, true, 1},
    {"Shop from the last main level", 32, "shop", 0, true, 1},
    {"Retry on a bonus level", 35, "Retry", 35, false, 0},
    {"Quit on a bonus level", 35, "Quit", 0, false, 0},
};

// A name other than the first three gives the shop button, so the names in the table must be
// spelled exactly.
eng::Ref<eng::ScreenTexture> buttonOf(FinishController& f, const std::string& name) {
  if (name == "Retry") return f.Retry;
  if (name == "NextLevel") return f.NextLevel;
  if (name == "Quit") return f.Quit;
  return f.shop;
}

TEST(ResultScreen, EachButton) {
  for (const ButtonCase& c : kButtons) {
    SCOPED_TRACE(c.name);
    FinishWorld w;
    PlayerPr(w.engine());
    w.scene(0, R"({"objects": [{"name": "Menu"}]})");
    // The following scene exists in each case, so that Next has a target and a wrong jump shows up
    // as a changed index.
    w.scene(c.level + 1, R"({"objects": [{"name": "Next level"}]})");
    w.loadLevel(c.level);
    // The value is static and would carry over between cases. It is set before the frame that
    // finishes the level.
    GUIS::timi = 33000;
    w.frame();
    FinishController* f = w.controller();
    // Confirms that the first frame finished the level, since the buttons ignore touches until
    // then.
    ASSERT_TRUE(f->nextlevel);
    const glm::vec2 at = w.centreOf(buttonOf(*f, c.button));

    w.touchFrame({at});
    EXPECT_EQ(w.count("Loading(Clone)"), c.loadingScreen ? 1 : 0);
    EXPECT_EQ(w.key("ShopFrom"), c.shopFrom);
    if (c.loadingScreen) {
      // It draws over the level in the frame of the press, before the load replaces it.
      EXPECT_NE(w.drawList().find("Loading..."), nullptr);
    }
    w.frame();
    EXPECT_EQ(w.engine().sceneIndex(), c.sceneAfter);
    // After Retry the index is the same before and after, so this check is for the cases that move
    // to another scene.
    if (c.sceneAfter >= 0 && c.sceneAfter != c.level) {
      EXPECT_EQ(w.count("Loading(Clone)"), 0) << "it ends with the level";
    }
  }
}

// Starting at 1 tells "left alone" from "set to 0", which a run with the key unset could not.
TEST(ResultScreen, QuitLeavesShopFromAsItWas) {
  FinishWorld w;
  w.setKey("ShopFrom", 1);
  w.scene(0, R"({"objects": []})");
  w.loadLevel(4);
  w.frame();
  w.touchFrame({w.centreOf(w.controller()->Quit)});
  w.frame();
  EXPECT_EQ(w.engine().sceneIndex(), 0);
  EXPECT_EQ(w.key("ShopFrom"), 1);
}

TEST(ResultScreen, ButtonsAreDeadBeforeTheFinish) {
  FinishWorld w;
  // Scenes 0 and 8 exist so that a button that wrongly worked could load its target and be caught
  // by the index.
  w.scene(0, R"({"objects": []})");
  w.scene(8, R"({"objects": []})");
  w.loadLevel(7, false);
  w.frame();
  FinishController* f = w.controller();
  // All four buttons are touched in the same frame, so a single live one is enough to fail the
  // checks.
  w.touchFrame(
      {w.centreOf(f->Retry), w.centreOf(f->NextLevel), w.centreOf(f->Quit), w.centreOf(f->shop)});
  w.frame();
  EXPECT_EQ(w.engine().sceneIndex(), 7);
  EXPECT_FALSE(w.engine().sceneLoadPending());
  EXPECT_EQ(w.key("ShopFrom"), 0);
  EXPECT_EQ(w.count("Loading(Clone)"), 0);
}

// Layouts B and C offer no Next: a touch where layout A has it lands on Retry, which sits there
// instead, and a bonus level's Next stays hidden in every late pass.
TEST(ResultScreen, WithoutNextTheSlotIsRetrys) {
  for (int level : {32, 36}) {
    SCOPED_TRACE(level);
    FinishWorld w;
    w.scene(level + 1, R"({"objects": []})");
    w.loadLevel(level);
    // Several frames pass so that a later update has the chance to bring Next back.
    w.frame(3);
    FinishController* f = w.controller();
    if (level == 36) {
      EXPECT_FALSE(f->NextLevel->enabled());
    }
    const float W = 1280, H = 720;
    // The point is (745, 212.24). Retry starts at 640 + 36 = 676 and is 128 wide, so it reaches to
    // 804; in height it covers 148.24 to 276.24. The point lies inside both ranges.
    const glm::vec2 whereNextIsInA{W / 2 + 85 + 20, H / 2 - 211.76f + 64};
    EXPECT_TRUE(f->Retry->hitTest(whereNextIsInA));
    w.touchFrame({whereNextIsInA});
    w.frame();
    EXPECT_EQ(w.engine().sceneIndex(), level) << "Retry, not the level after";
    EXPECT_EQ(w.count("Loading(Clone)"), 0);
  }
}

}  // namespace
}  // namespace game::test
