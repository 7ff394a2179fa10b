// The whole loop as a player meets it: a fresh save opens the menu, level 1 is started from its
// button (which seeds the save), finished, Next goes on to level 2, Quit returns to the menu, which
// then offers level 2 and shows level 1's gold.

#include <gtest/gtest.h>

#include "engine/gui/gui_components.h"
#include "game/frontend/menushka.h"
#include "game/level/screen/guis.h"
#include "tests/game/level/autopilot.h"

namespace game::test {
namespace {

const eng::GuiDrawList& drawList(LevelRun& run) {
  return run.engine().system<eng::GuiModule>()->drawList();
}

// Clicks at a point given from the top-left, as the GUI measures.
void clickAt(LevelRun& run, glm::vec2 topLeft) {
  const glm::vec2 p{topLeft.x, run.engine().screenHeight() - topLeft.y};
  run.frame([&](eng::InputState& in) { in.setTouches({{0, p, {0, 0}, eng::TouchPhase::Began}}); });
  run.frame([&](eng::InputState& in) { in.setTouches({{0, p, {0, 0}, eng::TouchPhase::Ended}}); });
}

// The first widget drawn with a texture whose file name ends in `file` (buttons only, unless
// `anyKind`).
const eng::GuiWidget* buttonWithTexture(LevelRun& run, const std::string& file,
                                        bool anyKind = false) {
  for (const eng::GuiWidget& w : drawList(run).widgets) {
    if ((anyKind || w.kind == eng::GuiWidgetKind::Button) && w.texture.size() >= file.size() &&
        w.texture.compare(w.texture.size() - file.size(), file.size(), file) == 0) {
      return &w;
    }
  }
  return nullptr;
}

bool click(LevelRun& run, const eng::GuiWidget* w) {
  if (!w) return false;
  clickAt(run, {w->rect.x + w->rect.w / 2, w->rect.y + w->rect.h / 2});
  return true;
}

bool clickText(LevelRun& run, const std::string& text) {
  return click(run, drawList(run).find(text, eng::GuiWidgetKind::Button));
}

void waitForScene(LevelRun& run, int scene) {
  for (int i = 0; i < 90 && run.engine().sceneIndex() != scene; ++i)
    run.frame();
  ASSERT_EQ(run.engine().sceneIndex(), scene);
}

TEST(WholeLoop, FreshSaveMenuLevel1FinishNextLevel2QuitMenu) {
  LevelRun run(0, /*seeded=*/false);
  run.frame();
  EXPECT_EQ(menushka::window, 7) << "a fresh save opens on Settings";
  ASSERT_TRUE(click(run, buttonWithTexture(run, "close.png")));
  ASSERT_TRUE(click(run, buttonWithTexture(run, "play.png")));
  EXPECT_EQ(menushka::window, 2) << "the Winter page";
  EXPECT_EQ(drawList(run).find("2", eng::GuiWidgetKind::Button), nullptr) << "level 2 is locked";
  ASSERT_TRUE(clickText(run, "1"));
  waitForScene(run, 1);
  EXPECT_EQ(readKey(run.engine(), "ParTime1"), 36999) << "seeded at the level 1 button";
  EXPECT_EQ(readKey(run.engine(), "Best1"), NoBestTime);

  run.tapKey("f");
  ASSERT_GT(driveToFinish(run, kLevel1Route, 1), 0);
  EXPECT_EQ(readKey(run.engine(), keys::SavedLevel), 2);
  EXPECT_EQ(readKey(run.engine(), "Gold1"), 1);

  auto* next = run.find("FinishController")
                   ->transform()
                   .find("NextLevel")
                   ->gameObject()
                   .getComponent<eng::ScreenTexture>();
  run.frame();
  const eng::GuiRect r = next->element.screenRect(1280, 720);
  run.tap({r.x + r.w / 2, r.y + r.h / 2});
  waitForScene(run, 2);

  // Pause and quit to the menu.
  run.tapKey("f");
  run.frames(10);
  auto* guis = run.find("GUIElements")->getComponent<GUIS>();
  run.tap({guis->Pause->element.screenRect(1280, 720).x + 10,
           guis->Pause->element.screenRect(1280, 720).y + 10});
  run.tap({guis->Quit->element.screenRect(1280, 720).x + 10,
           guis->Quit->element.screenRect(1280, 720).y + 10});
  waitForScene(run, 0);
  run.frame();
  EXPECT_EQ(menushka::window, 0) << "the main page now that level 1 is done";
  ASSERT_TRUE(click(run, buttonWithTexture(run, "play.png")));
  EXPECT_NE(drawList(run).find("2", eng::GuiWidgetKind::Button), nullptr) << "level 2 is open";
  EXPECT_EQ(drawList(run).find("3", eng::GuiWidgetKind::Button), nullptr) << "level 3 is not";
  EXPECT_NE(buttonWithTexture(run, "lvl_gold.png", true), nullptr) << "level 1 shows its gold";
}

}  // namespace
}  // namespace game::test
