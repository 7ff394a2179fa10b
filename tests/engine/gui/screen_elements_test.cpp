// Screen-space texture and text elements: placement from the anchor, hit tests and draw order.

#include "engine/gui/screen_elements.h"
#include "engine/gui/gui.h"
#include "test_print.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

struct Screen {
  int w, h;
};

// The pause button of an in-level screen: a square of (W div 100) x 10 in the top-right corner,
// placed from the centre.
TextureElement pauseButton(Screen s) {
  TextureElement e;
  e.texture = makeSolidTexture(2, 2, 0xFFFFFFFF, "pause.png");
  const float size = float(s.w / 100 * 10);
  e.rect = {float(s.w / 2) - 1.1f * size, float(s.h / 2) - 1.1f * size, size, size};
  return e;
}

TEST(TextureElementTest, CentreAnchoredRectangleAndHitTestAtTwoScreenSizes) {
  struct Case {
    Screen screen;
    GuiRect expected;  // from the bottom-left
  };
  for (const Case& c :
       {Case{{1280, 720}, {1148, 588, 120, 120}}, Case{{800, 480}, {712, 392, 80, 80}}}) {
    const TextureElement e = pauseButton(c.screen);
    const GuiRect r = e.screenRect(c.screen.w, c.screen.h);
    EXPECT_NEAR(r.x, c.expected.x, 1e-3);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3);
    EXPECT_EQ(r.w, c.expected.w);
    const int W = c.screen.w, H = c.screen.h;
    const float x0 = c.expected.x, y0 = c.expected.y, x1 = x0 + c.expected.w,
                y1 = y0 + c.expected.h;
    EXPECT_TRUE(e.hitTest({x0 + 1, y0 + 1}, W, H));
    EXPECT_TRUE(e.hitTest({x1 - 1, y1 - 1}, W, H));  // top-right corner of the screen side
    EXPECT_TRUE(e.hitTest({x0, y0}, W, H));          // the lower-left edge belongs to it
    EXPECT_FALSE(e.hitTest({x1, y0 + 1}, W, H));     // the right edge does not
    EXPECT_FALSE(e.hitTest({x0 + 1, y1}, W, H));
    EXPECT_FALSE(e.hitTest({float(W) / 2, float(H) / 2}, W, H));
    // Touches come from the bottom-left: the mirrored point near the bottom misses.
    EXPECT_FALSE(e.hitTest({x0 + 1, float(H) - y1 + 1}, W, H));
  }
}

TEST(TextureElementTest, OtherAnchorsMeasureFromTheirPoint) {
  TextureElement e;
  e.anchor = {0, 1};  // top-left corner of the screen
  e.rect = {10, -60, 50, 50};
  EXPECT_TRUE(e.hitTest({20, 700}, 1280, 720));
  EXPECT_FALSE(e.hitTest({20, 20}, 1280, 720));
}

TEST(TextureElementTest, HiddenElementsAreNotDrawnButStillAnswerHitTests) {
  TextureElement e = pauseButton({1280, 720});
  e.visible = false;
  EXPECT_TRUE(e.hitTest({1150, 600}, 1280, 720));
  FontLibrary fonts(std::string(QM_DATA_DIR) + "/fonts");
  GuiDrawList list;
  drawScreenElements({&e}, 1280, 720, fonts, &list);
  EXPECT_TRUE(list.items.empty());
}

class ScreenElementsDrawTest : public ::testing::Test {
 protected:
  GuiSystem gui{std::string(QM_DATA_DIR) + "/fonts"};
};

TEST_F(ScreenElementsDrawTest, DrawnFromTheTopLeftUnderTheGuiByDepthThenCreation) {
  TextureElement back = pauseButton({1280, 720});
  back.texture->name = "back";
  back.depth = 5;
  TextureElement first = pauseButton({1280, 720}), second = pauseButton({1280, 720});
  first.texture = makeSolidTexture(1, 1, 0xFF0000FF, "first");
  second.texture = makeSolidTexture(1, 1, 0x00FF00FF, "second");
  const GuiDrawList list = gui.runFrame(1280, 720, {},
                                        {{1,
                                          [](Gui& g) {
                                            g.label({0, 0, 100, 30}, "gui");
                                          }}},
                                        {&second, &back, &first});
  ASSERT_EQ(list.widgets.size(), 4u);
  EXPECT_EQ(list.widgets[0].texture, "back");   // highest depth at the back
  EXPECT_EQ(list.widgets[1].texture, "first");  // same depth: created earlier, drawn earlier
  EXPECT_EQ(list.widgets[2].texture, "second");
  EXPECT_EQ(list.widgets[3].text, "gui");  // the immediate-mode GUI over all elements
  EXPECT_EQ(list.widgets[1].rect, (GuiRect{1148, 12, 120, 120}));  // y flipped to top-left
  EXPECT_EQ(list.quads()[1]->color, Color{});
}

TEST_F(ScreenElementsDrawTest, TextElementSitsAtItsOffsetByItsAlignment) {
  TextElement clock;
  clock.text = "0. 58. 99";
  clock.fontSize = 720 / 18;
  clock.pixelOffset = {-1280 / 2.3f, 720 / 2.26f};  // upper left of the screen
  clock.color = {1, 0.5f, 0, 1};
  TextElement banner;
  banner.text = "Tap any key to start";
  banner.fontSize = 720 / 8;
  banner.alignment = Alignment::MiddleCenter;
  const GuiDrawList list = gui.runFrame(1280, 720, {}, {}, {&clock, &banner});
  const auto texts = list.texts();
  ASSERT_EQ(texts.size(), 2u);

  const GuiText& c = *texts[0];
  EXPECT_EQ(c.fontSize, 40);
  EXPECT_EQ(c.color, clock.color);
  EXPECT_NEAR(c.bounds.x, 640 - 1280 / 2.3f, 1);  // its upper-left corner at the point
  EXPECT_NEAR(c.bounds.y, 360 - 720 / 2.26f, 1);

  const GuiText& b = *texts[1];
  EXPECT_NEAR(b.bounds.x + b.bounds.w / 2, 640, 1);  // centred on the screen
  EXPECT_NEAR(b.bounds.y + b.bounds.h / 2, 360, 1);
  EXPECT_GT(b.bounds.w, 500);
  EXPECT_NE(list.find("Tap any key to start", GuiWidgetKind::TextElement), nullptr);
}

TEST_F(ScreenElementsDrawTest, LinesOfATextElementFollowItsAlignment) {
  TextElement e;
  e.text = "FINISHED!\nok";
  e.fontSize = 30;
  e.alignment = Alignment::UpperRight;
  e.anchor = {0, 0};
  e.pixelOffset = {600, 400};
  const GuiDrawList list = gui.runFrame(1280, 720, {}, {}, {&e});
  const GuiText& t = *list.texts().at(0);
  ASSERT_EQ(t.lines.size(), 2u);
  EXPECT_NEAR(t.lines[0].x + t.lines[0].width, 600, 1);
  EXPECT_NEAR(t.lines[1].x + t.lines[1].width, 600, 1);
  EXPECT_NEAR(t.bounds.y, 720 - 400, 1);
}

// A title wider than the panel it stands on keeps its place and shrinks to the room it is given.
TEST_F(ScreenElementsDrawTest, ATextElementShrinksToItsFitSizeAboutItsAnchor) {
  struct Case {
    glm::vec2 fit;
    bool shrinks;
  };
  for (const Case& c : {Case{{0, 0}, false}, Case{{2000, 0}, false}, Case{{285, 0}, true},
                        Case{{0, 40}, true}, Case{{285, 40}, true}}) {
    TextElement title;
    title.text = "FINISHED!";
    title.font = "DejaVuSans-Bold.ttf";
    title.fontSize = 60;
    title.alignment = Alignment::MiddleCenter;
    title.pixelOffset = {0, 170};
    title.fitSize = c.fit;
    const GuiDrawList list = gui.runFrame(800, 480, {}, {}, {&title});
    const GuiText& t = *list.texts().at(0);
    const GuiWidget& w = list.widgets.at(0);
    EXPECT_EQ(t.fontSize < 60, c.shrinks) << c.fit.x << " " << c.fit.y;
    EXPECT_EQ(w.ink, t.ink);
    if (c.fit.x > 0) {
      EXPECT_LE(t.ink.w, c.fit.x);
    }
    if (c.fit.y > 0) {
      EXPECT_LE(t.bounds.h, c.fit.y);
    }
    EXPECT_NEAR(t.bounds.x + t.bounds.w / 2, 400, 1);  // still centred on its point
    EXPECT_NEAR(t.bounds.y + t.bounds.h / 2, 240 - 170, 1);
  }
}

}  // namespace
}  // namespace eng
