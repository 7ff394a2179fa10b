/*
 * Checks the loading screen: the table that turns a draw into a tip, the choice of that draw from
 * the saved level, and the layout, font size and depth of what is painted. The screen tests build
 * a world with two scenes, load one, run a frame and then read both the component's fields and
 * that frame's draw list. The source of draws is a static hook on the component, so a test that
 * swaps it has to put it back before the next test runs.
 */
#include <gtest/gtest.h>

#include "game/frontend/loading.h"
#include "tests/game/finish/finish_world.h"

namespace game::test {
namespace {

// The cases sit on the edges of rows: 11 still gives the first tip and 12 the next, 101 and 102
// part two rows, and 109 is the last draw with a tip. A draw outside 0 to 109 gives null, not an
// empty string.
TEST(LoadingTips, DrawsFallInTheirRows) {
  const std::string swipe = "Swipe screen to rotate camera to the left or to the right";
  const std::pair<int, std::string> cases[] = {
      {0, swipe},
      {10, swipe},
      {11, swipe},  // between the first two rows: the first row takes it
      {12, "Complete levels at Star Time to unlock bonus levels"},
      {22, "Complete levels at Star Time to unlock ball skins"},
      {101, "You can change the Controls scheme in the Settings"},
      {102, "If game lags - try to switch to Low Graphics in the Settings"},
      {109, "If game lags - try to switch to Low Graphics in the Settings"},
  };
  for (const auto& [draw, text] : cases) {
    // This has to be an ASSERT: comparing a null character pointer with a std::string is
    // undefined, so the test must stop first.
    ASSERT_NE(loadingTip(draw), nullptr) << draw;
    EXPECT_EQ(loadingTip(draw), text) << draw;
  }
  EXPECT_EQ(loadingTip(-1), nullptr);
  EXPECT_EQ(loadingTip(110), nullptr);
}

// Scene 60 holds the loading screen as the template has it; scene 61 gives it the skin file.
struct LoadingWorld : FinishWorld {
  explicit LoadingWorld(int w = 1280, int h = 720) : FinishWorld(w, h) {
    scene(60, R"({"objects": [{"template": "finish/loading"}]})");
    scene(61, R"({"objects": [{"template": "finish/loading", "set": {":Loading":
                 {"guiskin": "templates/finish/assets/loading_skin.json"}}}]})");
  }
  // The frame lets the component draw, which fills the list that text() searches. The returned
  // object lives in the loaded scene, so use it only until the next load.
  Loading* open(int scene = 60) {
    engine().loadSceneNow(scene);
    frame();
    return engine().findObjectOfType<Loading>();
  }
  const eng::GuiText* text(const std::string& s) const {
    for (const eng::GuiText* t : drawList().texts()) {
      if (t->text == s) return t;
    }
    return nullptr;
  }
};

// -1 means that no draw was asked for; fixedDraw overwrites both with the range it is given.
int gLastLo = -1, gLastHi = -1;
int fixedDraw(int lo, int hi) {
  gLastLo = lo;
  gLastHi = hi;
  return 57;
}

// With 0 saved the first tip is fixed and the hook is not called. With 2 or 41 the hook is asked
// for 0 to 110; as the last tip is at 109, the upper bound is exclusive.
TEST(LoadingScreen, FirstTipUntilLevelOneIsFinished) {
  Loading::randomRange = fixedDraw;
  for (int saved : {0, 2, 41}) {
    SCOPED_TRACE(saved);
    LoadingWorld w;
    w.setKey("SavedLevel", saved);
    gLastLo = gLastHi = -1;
    Loading* l = w.open();
    EXPECT_EQ(l->starting, saved);
    if (saved == 0) {
      EXPECT_EQ(l->tip, 0);
      EXPECT_EQ(gLastLo, -1) << "no draw at all";
      EXPECT_NE(w.text(loadingTip(0)), nullptr);
    } else {
      EXPECT_EQ(l->tip, 57);
      EXPECT_EQ(std::make_pair(gLastLo, gLastHi), std::make_pair(0, 110));
      EXPECT_NE(w.text("You can remove ads in the Shop"), nullptr);
    }
  }
  // Null brings back the real draw, which the next test depends on.
  Loading::randomRange = nullptr;
}

TEST(LoadingScreen, RealDrawsStayInTheTable) {
  LoadingWorld w;
  // Any saved level above 0 makes each load draw; with 0 the tip would stay the same and the set
  // could not grow.
  w.setKey("SavedLevel", 5);
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    Loading* l = w.open();
    ASSERT_GE(l->tip, 0);
    ASSERT_LE(l->tip, 109);
    seen.insert(l->tip);
  }
  EXPECT_GT(seen.size(), 5u) << "the draw varies";
}

void expectNear(const eng::GuiRect& a, const eng::GuiRect& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.w, b.w, 1e-3f);
  EXPECT_NEAR(a.h, b.h, 1e-3f);
}

// At 1920x1080 the label box ends exactly in the bottom right corner: 1478.4 + 441.6 = 1920 and
// 950.4 + 129.6 = 1080. The tip box is centred, with 240 left free on both sides and 405 above and
// below.
TEST(LoadingScreen, LayoutAndFontFollowTheScreen) {
  for (int scene : {60, 61}) {
    SCOPED_TRACE(scene);
    LoadingWorld w(1920, 1080);
    w.setKey("SavedLevel", 0);
    Loading* l = w.open(scene);
    if (scene == 61) {
      EXPECT_NE(l->guiskin, nullptr);
    }
    EXPECT_EQ(std::tie(l->text_x, l->text_y, l->text_size_x, l->text_size_y),
              std::make_tuple(1478.4f, 950.4f, 441.6f, 129.6f));
    EXPECT_EQ(std::tie(l->tip_x, l->tip_y, l->tip_size_x, l->tip_size_y),
              std::make_tuple(240.0f, 405.0f, 1440.0f, 270.0f));
    const eng::GuiText* label = w.text("Loading...");
    ASSERT_NE(label, nullptr);
    // A twentieth of the width, 96, asked for; drawn at the largest size up to it at which
    // "Loading..." stays inside its corner box.
    eng::TextLook asked;
    // The face is taken from the drawn label, so one check serves both skins even if their fonts
    // differ.
    asked.face = label->face;
    asked.fontSize = 96;
    asked.alignment = eng::Alignment::MiddleCenter;
    asked.wordWrap = true;
    EXPECT_EQ(label->fontSize, eng::fittingFontSize(w.fonts(), "Loading...", label->rect, asked));
    EXPECT_GT(label->fontSize, 80);
    // The text is laid out inside the label box less the label padding (3 px in both skins).
    auto box = [&](const std::string& s) {
      const eng::GuiText* t = w.text(s);
      const eng::GuiEdges pad{3, 3, 3, 3};
      return t ? eng::GuiRect{t->rect.x - pad.left, t->rect.y - pad.top,
                              t->rect.w + pad.left + pad.right, t->rect.h + pad.top + pad.bottom}
               : eng::GuiRect{};
    };
    expectNear(box("Loading..."), {1478.4f, 950.4f, 441.6f, 129.6f});
    expectNear(box(loadingTip(0)), {240, 405, 1440, 270});
    auto backdrop = [&] {
      for (const eng::GuiQuad* q : w.drawList().quads()) {
        if (q->texture == l->black) return q->rect;
      }
      return eng::GuiRect{};
    };
    EXPECT_EQ(backdrop(), (eng::GuiRect{0, 0, 1920, 1080}));

    // A new screen size: the backdrop and the font size follow, the label boxes keep their size.
    w.engine().setScreenSize(1079, 600);
    w.frame();
    EXPECT_EQ(backdrop(), (eng::GuiRect{0, 0, 1079, 600}));
    // 1079 / 20 is 53.95, cut to 53. That size fits the old box, so no shrinking takes place.
    EXPECT_EQ(w.text("Loading...")->fontSize, 53);
    expectNear(box("Loading..."), {1478.4f, 950.4f, 441.6f, 129.6f});
  }
}

TEST(LoadingScreen, DrawsInFrontOfTheMenu) {
  LoadingWorld w;
  Loading* l = w.open();
  auto* gui = w.engine().system<eng::GuiModule>();
  // The GUI looks the depth up by the component's address as a Behaviour. The cast to the base
  // comes first because a base can lie at another address than the whole object.
  EXPECT_EQ(gui->gui().depthOf(reinterpret_cast<std::uintptr_t>(static_cast<eng::Behaviour*>(l))),
            2);
}

}  // namespace
}  // namespace game::test
