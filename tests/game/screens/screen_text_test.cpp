// What a player reads, at the screen sizes players have: on the menu pages, the result screens of
// the three layouts (reached by the recorded runs of real levels) and the loading screen, every
// text's glyphs lie inside the panel, box or button it stands on, and no two texts cross. The
// result screen also stands in front of everything the level shows, and the star effect of a star
// time in front of it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/frame.h"
#include "engine/app/input_script.h"
#include "engine/gui/gui_components.h"
#include "game/common/progress.h"
#include "game/finish/finish_controller.h"
#include "game/frontend/loading.h"
#include "game/frontend/menushka.h"
#include "tests/game/support/headless_game.h"

namespace game::test {
namespace {

struct ScreenSize {
  int w, h;
};
constexpr ScreenSize kSizes[] = {{800, 480}, {1280, 720}, {1920, 1080}, {2400, 1080}};

std::string where(const std::string& screen, ScreenSize s) {
  return screen + " at " + std::to_string(s.w) + "x" + std::to_string(s.h);
}

bool inside(const eng::GuiRect& r, const eng::GuiRect& outer) {
  return r.x >= outer.x && r.y >= outer.y && r.right() <= outer.right() &&
         r.bottom() <= outer.bottom();
}

bool crosses(const eng::GuiRect& a, const eng::GuiRect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

float area(const eng::GuiRect& r) {
  return r.w * r.h;
}

bool isPicture(const eng::GuiWidget& w) {
  return w.kind == eng::GuiWidgetKind::Texture || w.kind == eng::GuiWidgetKind::TextureElement;
}

// Where what is seen starts: after the loading screen's backdrop, which hides the menu under it.
size_t firstSeen(const eng::GuiDrawList& list) {
  size_t first = 0;
  for (size_t i = 0; i < list.widgets.size(); ++i) {
    if (list.widgets[i].texture.find("finish/assets/backdrop.png") != std::string::npos) first = i;
  }
  return first;
}

// The smallest picture drawn under the middle of the text, from `first` on: the panel, strip, box
// or cell it stands on.
const eng::GuiWidget* backingOf(const eng::GuiDrawList& list, size_t first,
                                const eng::GuiWidget& text) {
  const float cx = text.ink.x + text.ink.w / 2, cy = text.ink.y + text.ink.h / 2;
  const eng::GuiWidget* best = nullptr;
  for (size_t i = first; i < list.widgets.size() && &list.widgets[i] != &text; ++i) {
    const eng::GuiWidget& w = list.widgets[i];
    if (isPicture(w) && w.rect.contains(cx, cy) && (!best || area(w.rect) < area(best->rect)))
      best = &w;
  }
  return best;
}

// Texts with glyphs: inside their own rectangle (a control's), inside what they stand on, and
// apart from each other.
void expectTextsFit(const eng::GuiDrawList& list, const std::string& screen) {
  std::vector<const eng::GuiWidget*> texts;
  const size_t first = firstSeen(list);
  for (size_t i = first; i < list.widgets.size(); ++i) {
    const eng::GuiWidget& w = list.widgets[i];
    if (!w.text.empty() && w.ink.w > 0) texts.push_back(&w);
  }
  ASSERT_FALSE(texts.empty()) << screen;
  for (const eng::GuiWidget* t : texts) {
    if (t->kind != eng::GuiWidgetKind::TextElement) {
      EXPECT_TRUE(inside(t->ink, t->rect))
          << screen << ": \"" << t->text << "\" runs out of its box";
    }
    const eng::GuiWidget* backing = backingOf(list, first, *t);
    ASSERT_NE(backing, nullptr) << screen << ": \"" << t->text << "\" stands on nothing";
    EXPECT_TRUE(inside(t->ink, backing->rect))
        << screen << ": \"" << t->text << "\" runs off " << backing->texture;
    for (const eng::GuiWidget* u : texts) {
      if (u < t && crosses(t->ink, u->ink))
        ADD_FAILURE() << screen << ": \"" << t->text << "\" crosses \"" << u->text << "\"";
    }
  }
}

const eng::GuiDrawList& drawnIn(eng::Engine& e) {
  return e.system<eng::GuiModule>()->drawList();
}

// Plays level `n` by its recorded run, on a seeded save, until the result screen is up.
void finishLevel(eng::Engine& e, int n) {
  PlayerPr(e);
  e.loadSceneNow(n);
  eng::InputScript script;
  std::string error;
  const std::string run = std::string(QM_DATA_DIR) + "/runs/" + std::to_string(n) + ".txt";
  ASSERT_TRUE(eng::readInputScript(run, &script, &error)) << error;
  auto finished = [&] {
    auto* finish = e.findObjectOfType<FinishController>();
    return finish && finish->nextlevel;
  };
  // The runs were recorded at 1280 x 720. Their only touches are the bonus levels' start tap on the
  // pad's corner arrow, and the pad is laid out from the width, so the tap scales with it.
  const float scale = static_cast<float>(e.screenWidth()) / 1280.0f;
  for (long f = 1; f <= script.lastFrame() + 100 && !finished(); ++f) {
    script.apply(f, e.input());
    std::vector<eng::Touch> touches = e.input().touches();
    for (eng::Touch& t : touches)
      t.position *= scale;
    e.input().setTouches(touches);
    eng::stepFrame(e, HeadlessGame::kFrameNs);
  }
  ASSERT_TRUE(finished()) << "level " << n << " was not finished";
}

class Screens : public ::testing::Test {
 protected:
  HeadlessGame game;
  eng::Engine& e = game.engine();

  const eng::GuiDrawList& drawn() { return drawnIn(e); }

  // A save that has played half the game: some levels at star time, some still locked, coins to
  // spend, a skin chosen.
  void progress() {
    writeKey(e, keys::SavedLevel, 20);
    writeKey(e, keys::Rated, 1);
    writeKey(e, keys::Coins, 30);
    writeKey(e, keys::Ball, 3);
    for (int n : {1, 2, 3, 4, 5, 9, 12, 14, 18}) {
      for (const char* flag : {keys::Gold, keys::Bonus, keys::Bonusball})
        writeKey(e, familyKey(flag, n), 1);
    }
  }
};

TEST_F(Screens, MenuPagesKeepTheirTextsInsideTheirPanelsAndButtons) {
  const std::vector<std::pair<int, const char*>> pages = {
      {page::Settings, "settings"}, {page::Main, "main page"},      {page::Winter, "Winter"},
      {page::Canyon, "Canyon"},     {page::Forest, "Forest"},       {page::City, "City"},
      {page::Shop, "shop"},         {page::BonusLevels, "bonus"},   {page::Skins1, "skins 1"},
      {page::Skins2, "skins 2"},    {page::BonusInfoFirst, "info"}, {page::SkinInfoLast, "info"},
      {page::Rate, "rate prompt"}};
  for (ScreenSize s : kSizes) {
    e.setScreenSize(s.w, s.h);
    progress();
    e.loadSceneNow(0);
    game.frame();
    for (const auto& [p, name] : pages) {
      menushka::window = p;
      game.frame();
      expectTextsFit(drawn(), where(name, s));
    }
  }
}

// A fresh install opens on the settings page, with no coins and so no coin count.
TEST_F(Screens, TheFirstPageOfAFreshInstallFits) {
  for (ScreenSize s : kSizes) {
    e.setScreenSize(s.w, s.h);
    e.loadSceneNow(0);
    game.frame(2);
    ASSERT_EQ(menushka::window, page::Settings);
    expectTextsFit(drawn(), where("settings", s));
    for (const char* text : {"SOUND:", "CONTROLS:", "GRAPHICS:", "LEFT", "RIGHT"})
      EXPECT_NE(drawn().find(text), nullptr) << text;
  }
}

TEST_F(Screens, EveryTipOfTheLoadingScreenFits) {
  for (ScreenSize s : kSizes) {
    e.setScreenSize(s.w, s.h);
    e.loadSceneNow(0);
    game.frame();
    e.spawn(e.loader().loadTemplate("finish/loading"));
    game.frame();
    auto* loading = e.findObjectOfType<Loading>();
    ASSERT_NE(loading, nullptr);
    for (int draw = 0; draw < 110; draw += 10) {
      loading->tip = draw;
      game.frame();
      expectTextsFit(drawn(), where(std::string("tip ") + std::to_string(draw), s));
      ASSERT_NE(drawn().find("Loading..."), nullptr);
    }
  }
}

bool isResultScreen(const eng::GuiWidget& w) {
  return w.texture.find("templates/finish/assets/") != std::string::npos;
}

// Nothing of the level (the arrow pads, the camera's rain drops) is drawn over the result screen,
// and the stars of a star time fly over it.
void expectResultInFront(const eng::GuiDrawList& list, const std::string& screen) {
  const auto& ws = list.widgets;
  for (size_t i = 0; i < ws.size(); ++i) {
    if (!isResultScreen(ws[i]) || ws[i].kind != eng::GuiWidgetKind::TextureElement) continue;
    for (size_t j = i + 1; j < ws.size(); ++j) {
      if (ws[j].kind == eng::GuiWidgetKind::TextureElement && !isResultScreen(ws[j]) &&
          crosses(ws[i].rect, ws[j].rect))
        ADD_FAILURE() << screen << ": " << ws[j].texture << " is drawn over " << ws[i].texture;
    }
  }
}

TEST(ResultScreens, OfTheThreeLayoutsFitAndStandInFront) {
  struct Layout {
    int level;
    const char* name;
  };
  for (Layout l : {Layout{7, "layout A"}, Layout{32, "layout B"}, Layout{36, "layout C"}}) {
    for (ScreenSize s : kSizes) {
      // A recorded run replays as recorded only in a game whose clock starts with it.
      HeadlessGame game;
      eng::Engine& e = game.engine();
      e.setScreenSize(s.w, s.h);
      finishLevel(e, l.level);
      game.frame(3);
      const eng::GuiDrawList& drawn = drawnIn(e);
      const std::string screen = where(l.name, s);
      int stars = 0;
      for (const eng::GuiWidget& w : drawn.widgets)
        stars += w.texture.find("star.png") != std::string::npos;
      EXPECT_EQ(stars, 7) << screen << ": the run beat the star time";
      expectResultInFront(drawn, screen);
      game.frame(70);  // the stars are gone
      expectTextsFit(drawn, screen);
      expectResultInFront(drawn, screen);
      EXPECT_NE(drawn.find("FINISHED!"), nullptr) << screen;
    }
  }
}

}  // namespace
}  // namespace game::test
