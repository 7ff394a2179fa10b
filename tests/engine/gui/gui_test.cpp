// The immediate-mode GUI: when buttons fire, which client takes a click, hit tests under groups and
// rotation, and what the draw list holds.

#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "test_print.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

namespace eng {
namespace {

using ::testing::ElementsAre;

// Screen size in pixels. Expected values further down depend on it: with H = 720, an input y of
// 700 counted from the bottom becomes a GUI y of 20.
constexpr int W = 1280, H = 720;

// GoogleTest builds a new fixture for each test, so the GuiSystem starts without presses or stored
// depths. Inside one test it is kept, and tests that press in one frame and release in a later one
// rely on that. Tests that walk through a table of clicks build their own GuiSystem per case, so a
// press left open by one case cannot reach the next.
class GuiTest : public ::testing::Test {
 protected:
  GuiSystem gui{std::string(QM_DATA_DIR) + "/fonts"};

  GuiDrawList frame(const GuiFrameInput& in, const std::vector<GuiClient>& clients) {
    return gui.runFrame(W, H, in, clients);
  }
  // Wraps the callback as the client with id 1. Successive calls in a test therefore come from the
  // same client, even when the lambda differs.
  GuiDrawList frame(const GuiFrameInput& in, std::function<void(Gui&)> onGui) {
    return frame(in, {{1, std::move(onGui)}});
  }
};

// ---------------------------------------------------------------- when a button fires

struct ClickCase {
  const char* name;
  std::vector<GuiFrameInput> frames;
  // One count per entry in frames. The two lists are compared whole, so they must have equal
  // length; a frame in which nothing fires still needs its 0.
  std::vector<int> firesPerFrame;
};

TEST_F(GuiTest, ButtonFiresOnReleaseInsideTheRectWherePressBegan) {
  const GuiRect rect{100, 100, 200, 50};
  // The rect spans x 100 to 300 and y 100 to 150, so alsoIn (290, 140) is just inside the far
  // corner and out misses on both axes.
  const glm::vec2 in{150, 120}, out{400, 400}, alsoIn{290, 140};
  const std::vector<ClickCase> cases = {
      {"press then release inside", {GuiFrameInput::press(in), GuiFrameInput::release(in)}, {0, 1}},
      {"press, hold, release elsewhere inside",
       {GuiFrameInput::press(in), GuiFrameInput::hover(out), GuiFrameInput::release(alsoIn)},
       {0, 0, 1}},
      {"released outside", {GuiFrameInput::press(in), GuiFrameInput::release(out)}, {0, 0}},
      {"pressed outside, released inside",
       {GuiFrameInput::press(out), GuiFrameInput::release(in)},
       {0, 0}},
      {"press and release within one frame", {GuiFrameInput::click(in)}, {1}},
      {"release without press", {GuiFrameInput::release(in)}, {0}},
      {"second release fires nothing",
       {GuiFrameInput::press(in), GuiFrameInput::release(in), GuiFrameInput::release(in)},
       {0, 1, 0}},
  };
  for (const ClickCase& c : cases) {
    // A system per case: "released outside" and "pressed outside" must not influence the case that
    // follows them.
    GuiSystem fresh(std::string(QM_DATA_DIR) + "/fonts");
    std::vector<int> fires;
    for (const GuiFrameInput& f : c.frames) {
      // The callback runs once for each event of the frame, so n sums over those calls. A button
      // that returned true for both the release and the repaint would give 2 here.
      int n = 0;
      fresh.runFrame(W, H, f, {{1, [&](Gui& g) {
                                  if (g.button(rect, "OK")) {
                                    // By the time button() returns true it has already consumed
                                    // the event, so the current type reads Used and no longer
                                    // MouseUp.
                                    EXPECT_EQ(g.eventType(), GuiEventType::Used) << c.name;
                                    ++n;
                                  }
                                }}});
      fires.push_back(n);
    }
    EXPECT_EQ(fires, c.firesPerFrame) << c.name;
  }
}

TEST_F(GuiTest, EventsOfAFrameArePointerEventsThenOneRepaintAndKeysReadInEach) {
  std::vector<GuiEventType> seen;
  std::vector<bool> escape;
  GuiFrameInput in = GuiFrameInput::click({10, 10});
  // Answers true for one name only. The callback checks "escape" together with "return", so a
  // keyHeld that ignored its argument would fail.
  in.keyHeld = [](std::string_view k) { return k == "escape"; };
  frame(in, [&](Gui& g) {
    seen.push_back(g.eventType());
    escape.push_back(g.keyHeld("escape") && !g.keyHeld("return"));
  });
  EXPECT_THAT(seen,
              ElementsAre(GuiEventType::MouseDown, GuiEventType::MouseUp, GuiEventType::Repaint));
  EXPECT_THAT(escape, ElementsAre(true, true, true));
}

TEST_F(GuiTest, OnlyTheRepaintEventDraws) {
  // A click gives three events, so this callback runs three times and calls each control three
  // times. The list must still hold two texts and two widgets, one per control.
  const GuiDrawList list = frame(GuiFrameInput::click({10, 10}), [](Gui& g) {
    g.label({0, 0, 100, 20}, "Title");
    g.button({0, 30, 100, 20}, "Go");
  });
  EXPECT_EQ(list.texts().size(), 2u);
  ASSERT_EQ(list.widgets.size(), 2u);
  // The dump gives each text's own rectangle and then where its glyphs are drawn.
  char expected[400];
  // The ink rectangles depend on the font's glyphs, so they are taken from the list and only the
  // layout of the dump is fixed here. Their actual values are checked in the next test.
  const GuiRect& a = list.widgets[0].ink;
  const GuiRect& b = list.widgets[1].ink;
  std::snprintf(
      expected, sizeof expected,
      "label \"Title\" 0 0 100 20 ink %g %g %g %g\nbutton \"Go\" 0 30 100 20 ink %g %g %g %g\n",
      a.x, a.y, a.w, a.h, b.x, b.y, b.w, b.h);
  EXPECT_EQ(dumpText(list), expected);
}

// Where the glyphs of a text land: inside the line boxes the text was laid out in, and at the
// pixels the renderer fills.
TEST_F(GuiTest, TheInkOfATextIsWhereItsGlyphsAreDrawn) {
  // The test works out the ink a second time from the glyph images and compares it with what the
  // GUI stored. The samples include letters that reach below the baseline ("jig", "Tap any for
  // info") and text with spaces.
  GuiStyle style;
  style.fontSize = 40;
  style.alignment = Alignment::MiddleCenter;
  const GuiRect r{100, 100, 400, 100};
  for (const char* text : {"Settings", "Tap any for info", "jig", "0. 58. 99"}) {
    const GuiDrawList list = frame({}, [&](Gui& g) { g.label(r, text, style); });
    const GuiText& run = *list.texts().at(0);
    // The box starts inside out, so the first glyph with an image sets all four edges.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const GuiTextLine& line : run.lines) {
      gui.fonts().forEachGlyph(run.face, run.fontSize, line.text,
                               [&](const GlyphImage& gl, float pen) {
                                 // A glyph with a negative page adds nothing to the box. Counting
                                 // it would widen the expected ink beyond what is drawn.
                                 if (gl.page < 0) return;
                                 // The pen is rounded on its own, before the line start and the
                                 // glyph's offset are added. Rounding the whole sum could give
                                 // another pixel when line.x has a fraction.
                                 const float x = line.x + std::round(pen) + float(gl.x0);
                                 x0 = std::min(x0, x);
                                 x1 = std::max(x1, x + float(gl.x1 - gl.x0));
                                 y0 = std::min(y0, line.baseline + float(gl.y0));
                                 y1 = std::max(y1, line.baseline + float(gl.y1));
                               });
    }
    EXPECT_EQ(run.ink, (GuiRect{x0, y0, x1 - x0, y1 - y0})) << text;
    // The widget record carries the same ink as its text run, so a caller can read either.
    EXPECT_EQ(list.widgets.at(0).ink, run.ink) << text;
    // Glyphs sit between the top and the bottom of their line boxes.
    EXPECT_GE(run.ink.y, run.bounds.y) << text;
    EXPECT_LE(run.ink.bottom(), run.bounds.bottom()) << text;
  }
}

TEST_F(GuiTest, ShrinkToFitDrawsSmallerOnlyWhereTheTextWouldRunOut) {
  struct Case {
    const char* name;
    const char* text;
    GuiRect rect;
    bool wordWrap;
    bool shrinks;
  };
  const std::vector<Case> cases = {
      {"fits as it is", "ON", {0, 0, 200, 60}, false, false},
      {"too wide for one line", "GRAPHICS:", {0, 0, 120, 60}, false, true},
      {"too tall for the rectangle", "Loading...", {0, 0, 900, 30}, false, true},
      {"wrapped lines too many for the height",
       "If game lags - try to switch to Low Graphics in the Settings",
       {0, 0, 600, 90},
       true,
       true},
      {"a word wider than the line", "Supercalifragilistic", {0, 0, 150, 300}, true, true},
  };
  for (const Case& c : cases) {
    GuiStyle style;
    style.fontSize = 40;
    // Left and right come first, then top and bottom. The 120 x 60 case therefore leaves 108 x 52
    // for its text.
    style.padding = {6, 6, 4, 4};
    style.alignment = Alignment::MiddleCenter;
    style.wordWrap = c.wordWrap;
    style.shrinkToFit = true;
    const GuiDrawList list = frame({}, [&](Gui& g) { g.button(c.rect, c.text, style); });
    const GuiText& run = *list.texts().at(0);
    const GuiRect room = shrink(c.rect, style.padding);
    // Starting from 40, a smaller size is expected just in the cases marked as shrinking; "ON"
    // must keep exactly its size class.
    EXPECT_EQ(run.fontSize < 40, c.shrinks) << c.name;
    EXPECT_GE(run.fontSize, 8) << c.name;
    // Both rectangles are checked because they differ: bounds covers the line boxes and ink the
    // drawn glyphs. Either one could leave the padded room while the other stays inside.
    for (const GuiRect& r : {run.bounds, run.ink}) {
      EXPECT_GE(r.x, room.x) << c.name;
      EXPECT_GE(r.y, room.y) << c.name;
      EXPECT_LE(r.right(), room.right()) << c.name;
      EXPECT_LE(r.bottom(), room.bottom()) << c.name;
    }
    // The size chosen is the largest that fits: one pixel more would not.
    if (c.shrinks) {
      // Starts the search one pixel above the chosen size. If the run came out at 20, a search
      // from 21 must return 20; getting 21 back would mean the button shrank further than it had
      // to.
      TextLook bigger;
      bigger.fontSize = run.fontSize + 1;
      bigger.alignment = style.alignment;
      bigger.wordWrap = c.wordWrap;
      EXPECT_EQ(fittingFontSize(gui.fonts(), c.text, room, bigger), run.fontSize) << c.name;
    }
  }
  // Without the flag the text keeps its size and runs out.
  GuiStyle plain;
  // shrinkToFit is left at its default here. The same "GRAPHICS:" in the same 120 x 60 rectangle
  // stays at 40 and its ink passes the right edge.
  plain.fontSize = 40;
  const GuiDrawList list = frame({}, [&](Gui& g) { g.label({0, 0, 120, 60}, "GRAPHICS:", plain); });
  EXPECT_EQ(list.texts().at(0)->fontSize, 40);
  EXPECT_GT(list.texts().at(0)->ink.right(), 120);
}

// ---------------------------------------------------------------- depth

TEST_F(GuiTest, LowerDepthDrawsInFrontAndTakesTheClick) {
  const GuiRect shared{100, 100, 200, 100};
  // Covers both orders, a negative depth and a tie. With equal depths the client later in the
  // list, B, is in front.
  for (const auto& [depthA, depthB, winner] : std::vector<std::tuple<int, int, char>>{
           {3, 2, 'B'}, {2, 3, 'A'}, {0, 0, 'B'}, {-5, 7, 'A'}}) {
    GuiSystem sys(std::string(QM_DATA_DIR) + "/fonts");
    std::string clicked;
    const std::vector<GuiClient> clients = {{1,
                                             [&](Gui& g) {
                                               g.setDepth(depthA);
                                               if (g.button(shared, "A")) clicked += 'A';
                                             }},
                                            {2, [&](Gui& g) {
                                               g.setDepth(depthB);
                                               if (g.button(shared, "B")) clicked += 'B';
                                             }}};
    // setDepth runs inside the callbacks, so an event is ordered by depths stored from earlier
    // calls. Without this frame both clients would stand at 0 for the MouseDown, the tie would go
    // to B, and the case {2, 3, 'A'} would fail.
    sys.runFrame(W, H, {}, clients);  // depths are known from the first event on
    const GuiDrawList list = sys.runFrame(W, H, GuiFrameInput::click({150, 150}), clients);
    // Comparing the whole string also shows that the button behind did not fire: two clicks would
    // give "AB" or "BA".
    EXPECT_EQ(clicked, std::string(1, winner)) << depthA << " vs " << depthB;
    // The front one is drawn last.
    ASSERT_EQ(list.widgets.size(), 2u);
    EXPECT_EQ(list.widgets.back().text, std::string(1, winner));
  }
}

TEST_F(GuiTest, DepthSetInACallOrdersTheFollowingEvents) {
  std::vector<int> order;
  const std::vector<GuiClient> clients = {{10,
                                           [&](Gui& g) {
                                             order.push_back(10);
                                             g.setDepth(5);
                                           }},
                                          {20, [&](Gui& g) {
                                             order.push_back(20);
                                             g.setDepth(1);
                                           }}};
  // Depths are stored by client id, so the same ids must come back in the next frame for them to
  // count.
  frame({}, clients);
  EXPECT_THAT(order, ElementsAre(10, 20));  // both at 0 before their first call
  order.clear();
  // A press frame has two events, MouseDown and Repaint, so the two clients are called four times
  // in all.
  frame(GuiFrameInput::press({1, 1}), clients);
  // Input front to back (20 at depth 1 first), repaint back to front.
  EXPECT_THAT(order, ElementsAre(20, 10, 10, 20));
  EXPECT_EQ(gui.depthOf(10), 5);
}

// ---------------------------------------------------------------- hit tests under groups and turns

TEST_F(GuiTest, GroupsOffsetAndClipHitTestsAndDrawing) {
  // Builds the client around a counter pointer, so the hit test cases and the drawing check below
  // run exactly the same GUI code with different counters.
  const auto onGui = [&](int* clicks) {
    return [clicks](Gui& g) {
      // Groups nest: the inner one is placed relative to the outer one, and each beginGroup needs
      // its own endGroup in the same call.
      g.beginGroup({100, 200, 300, 100});
      g.beginGroup({50, 10, 60, 40});                        // at (150, 210), 60 x 40
      if (g.button({10, 10, 100, 20}, "Nested")) ++*clicks;  // at (160, 220); cut at x 210
      g.endGroup();
      g.endGroup();
    };
  };
  struct Case {
    glm::vec2 at;
    int clicks;
  };
  // (205, 239) lies just inside the visible part's far corner. (20, 20) would hit the button if
  // its local rectangle, 10 to 110 by 10 to 30, were tested without the group offsets.
  for (const Case& c : {Case{{165, 225}, 1}, Case{{205, 239}, 1}, Case{{20, 20}, 0},
                        Case{{215, 225}, 0} /* on the button but outside the group */}) {
    int clicks = 0;
    GuiSystem sys(std::string(QM_DATA_DIR) + "/fonts");
    sys.runFrame(W, H, GuiFrameInput::click(c.at), {{1, onGui(&clicks)}});
    EXPECT_EQ(clicks, c.clicks) << c.at.x << "," << c.at.y;
  }
  int unused = 0;
  const GuiDrawList list = frame({}, onGui(&unused));
  ASSERT_NE(list.find("Nested"), nullptr);
  // The listed rectangle is in screen coordinates and already clipped: the button runs from x 160
  // to 260, the group ends at 210, so 50 of its 100 pixels remain.
  EXPECT_EQ(list.find("Nested")->rect, (GuiRect{160, 220, 50, 20}));
}

TEST_F(GuiTest, RotationAboutAPivotTurnsHitTestsWithTheDrawing) {
  // A wide button turned a quarter about its centre stands upright.
  const GuiRect wide{100, 100, 200, 20};
  const glm::vec2 pivot{200, 110};
  struct Case {
    glm::vec2 at;
    int clicks;
  };
  // Turned, the button covers x 190 to 210 and y 10 to 210. The first two points hit it although
  // they lie off the unturned rectangle; the last two lie on the unturned rectangle and must miss.
  for (const Case& c :
       {Case{{200, 180}, 1}, Case{{205, 40}, 1}, Case{{280, 110}, 0}, Case{{120, 110}, 0}}) {
    int clicks = 0;
    GuiSystem sys(std::string(QM_DATA_DIR) + "/fonts");
    sys.runFrame(W, H, GuiFrameInput::click(c.at), {{1, [&](Gui& g) {
                                                       g.rotateAroundPivot(90, pivot);
                                                       if (g.button(wide, "Turned")) ++clicks;
                                                     }}});
    EXPECT_EQ(clicks, c.clicks) << c.at.x << "," << c.at.y;
  }
  const GuiDrawList list = frame({}, [&](Gui& g) {
    g.rotateAroundPivot(90, pivot);
    g.button(wide, "Turned");
  });
  // The 200 x 20 button becomes 20 x 200 about (200, 110), which puts its corner at 200 - 10 = 190
  // and 110 - 100 = 10. The tolerance allows for rounding in the rotation.
  const GuiRect shown = list.find("Turned")->rect;
  EXPECT_NEAR(shown.x, 190, 1e-3);
  EXPECT_NEAR(shown.y, 10, 1e-3);
  EXPECT_NEAR(shown.w, 20, 1e-3);
  EXPECT_NEAR(shown.h, 200, 1e-3);
}

TEST_F(GuiTest, ASpinningButtonStillClicksWhenItTurnedBetweenPressAndRelease) {
  float angle = 0;
  int clicks = 0;
  const std::vector<GuiClient> clients = {{1, [&](Gui& g) {
                                             g.beginGroup({0, 0, float(W), float(H)});
                                             // The pivot is the button's own centre and the
                                             // pointer stays there, so the pointer is inside at
                                             // any angle. What the test leaves open is whether the
                                             // button is still recognised as the pressed one.
                                             g.rotateAroundPivot(angle, {150, 150});
                                             if (g.button({100, 100, 100, 100}, "spin")) ++clicks;
                                             g.endGroup();
                                             // Grows on each call, not each frame. The press frame
                                             // alone has a MouseDown and a Repaint, which moves
                                             // the angle from 0 to 4, so the release meets a
                                             // different matrix from the press.
                                             angle += 2;
                                           }}};
  frame(GuiFrameInput::press({150, 150}), clients);
  frame(GuiFrameInput::hover({150, 150}), clients);
  frame(GuiFrameInput::release({150, 150}), clients);
  EXPECT_EQ(clicks, 1);
}

// ---------------------------------------------------------------- styles and draw list

TEST_F(GuiTest, FontSizesSetOnTheSkinAtRunTimeShowInTheDrawList) {
  auto skin = makeDefaultSkin();
  const auto onGui = [&](Gui& g) {
    // Must come before the size changes: g.skin() then refers to this skin, and a skin set in one
    // call does not last into the next.
    g.setSkin(skin);
    // Integer division drops the fraction: 1280 / 30 gives 42, and 1079 / 30 gives 35 although the
    // quotient is close to 36.
    g.skin().button.fontSize = g.screenWidth() / 30;
    g.skin().box.fontSize = g.screenWidth() / 20;
    g.button({0, 0, 300, 60}, "Play");
    g.box({0, 100, 300, 60}, "QUILLMERE");
  };
  std::map<int, std::pair<int, int>> sizes;  // width -> (button, box)
  // The widths go down and then up again on one GuiSystem and one skin, so a size kept from an
  // earlier frame would show.
  for (int width : {1280, 800, 1079}) {
    const GuiDrawList list = gui.runFrame(width, H, {}, {{1, onGui}});
    const auto texts = list.texts();
    ASSERT_EQ(texts.size(), 2u);
    // Texts come in the order they were drawn, so index 0 is the button and index 1 the box.
    sizes[width] = {texts[0]->fontSize, texts[1]->fontSize};
    // The laid-out line box grows with the size.
    EXPECT_NEAR(texts[0]->bounds.h, texts[0]->fontSize * 1.164, 1.0);
  }
  EXPECT_EQ(sizes[1280], std::make_pair(42, 64));
  EXPECT_EQ(sizes[800], std::make_pair(26, 40));
  EXPECT_EQ(sizes[1079], std::make_pair(35, 53));
}

TEST_F(GuiTest, SkinColourAndMatrixStartAfreshForEachCall) {
  auto skin = makeDefaultSkin();
  skin->label.fontSize = 40;
  std::vector<int> sizes;
  // The first client changes skin, colour and matrix and restores none of them. The second sets
  // nothing, so anything that leaked would show in its text.
  const std::vector<GuiClient> clients = {{1,
                                           [&](Gui& g) {
                                             g.setSkin(skin);
                                             g.setColor({1, 0, 0, 0.5f});
                                             g.rotateAroundPivot(45, {0, 0});
                                             g.label({0, 0, 100, 50}, "first");
                                           }},
                                          {2, [&](Gui& g) {
                                             g.label({0, 0, 100, 50}, "second");
                                           }}};
  const GuiDrawList list = frame({}, clients);
  const auto texts = list.texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->fontSize, 40);
  EXPECT_EQ(texts[0]->color, (Color{1, 0, 0, 0.5f}));  // white text under the tint
  // The size of the skin in force when no setSkin was called; 40 here would mean the first
  // client's skin was still active.
  EXPECT_EQ(texts[1]->fontSize, 14);
  EXPECT_EQ(texts[1]->color, Color{});
  EXPECT_EQ(texts[1]->transform, glm::mat3(1));
}

TEST_F(GuiTest, TextIsPlacedByTheStyleAlignmentInsideThePadding) {
  GuiStyle style;
  style.fontSize = 20;
  style.padding = {10, 10, 5, 5};
  const GuiRect r{100, 100, 400, 100};
  struct Case {
    Alignment a;
    float left, top;  // expected, -1 = not checked
  };
  for (const Case& c : {Case{Alignment::UpperLeft, 110, 105}, Case{Alignment::MiddleCenter, -1, -1},
                        Case{Alignment::LowerRight, -1, -1}}) {
    // The callback captures style by reference, so the frame below sees the alignment set here.
    style.alignment = c.a;
    const GuiDrawList list = frame({}, [&](Gui& g) { g.label(r, "Hi", style); });
    const GuiRect b = list.texts().at(0)->bounds;
    const float cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    switch (c.a) {
      case Alignment::UpperLeft:
        EXPECT_EQ(b.x, c.left);
        EXPECT_EQ(b.y, c.top);
        break;
      case Alignment::MiddleCenter:
        // The centre of the padded area: 100 + 400 / 2 = 300 and 100 + 100 / 2 = 150. Equal
        // padding on opposite sides leaves it unmoved.
        EXPECT_NEAR(cx, 300, 1);
        EXPECT_NEAR(cy, 150, 1);
        break;
      // Reached by LowerRight alone in this table. The edges are the rectangle's less the padding:
      // 500 - 10 = 490 and 200 - 5 = 195.
      default:
        EXPECT_NEAR(b.right(), 490, 1);
        EXPECT_NEAR(b.bottom(), 195, 1);
    }
  }
}

TEST_F(GuiTest, WordWrapKeepsLinesInsideTheRectangle) {
  GuiStyle style;
  style.fontSize = 30;
  style.wordWrap = true;
  const GuiDrawList list = frame({}, [&](Gui& g) {
    g.label({0, 0, 300, 200}, "Complete levels at Star Time to unlock bonus levels", style);
  });
  const GuiText& run = *list.texts().at(0);
  // Checked first because the loop below would pass without testing anything on an empty list of
  // lines.
  ASSERT_GE(run.lines.size(), 3u);
  for (const GuiTextLine& line : run.lines)
    EXPECT_LE(line.width, 300) << line.text;
}

TEST_F(GuiTest, InvisibleButtonDrawsNothingButClicksAndIsListed) {
  int clicks = 0;
  const auto onGui = [&](Gui& g) {
    // The style draws nothing and the text is empty, yet the rectangle still takes the pointer.
    if (g.button({10, 10, 80, 80}, "", GuiStyle::none())) ++clicks;
  };
  const GuiDrawList list = frame(GuiFrameInput::click({50, 50}), onGui);
  EXPECT_EQ(clicks, 1);
  // items holds what is drawn and widgets what was called, so the button is missing from the first
  // and still appears in the dump, without an ink part.
  EXPECT_TRUE(list.items.empty());
  EXPECT_EQ(dumpText(list), "button \"\" 10 10 80 80\n");
}

TEST_F(GuiTest, SelectionGridChoosesTheClickedCell) {
  int selected = 0;
  const auto onGui = [&](Gui& g) {
    // The grid keeps no selection itself: it takes the current index and returns the new one.
    // Storing the result at once lets the repaint of the same frame use the cell just clicked.
    selected = g.selectionGrid({10, 100, 1260, 50}, selected, {"en", "es", "ru", "fr"}, 4);
  };
  // Drawn once to learn where the cells are. ru points into this list, so the list must stay alive
  // and unchanged while ru is used; the later frames' lists are dropped, not assigned to it.
  GuiDrawList list = frame({}, onGui);
  const GuiWidget* ru = list.find("ru", GuiWidgetKind::GridCell);
  ASSERT_NE(ru, nullptr);
  // (1260 - 12) / 4 = 312 for a cell, with three gaps of 4 between four cells.
  EXPECT_NEAR(ru->rect.w, (1260 - 3 * 4) / 4.0f, 1e-3);  // cells split the width less the gaps
  frame(GuiFrameInput::click({ru->rect.x + 5, ru->rect.y + 5}), onGui);
  EXPECT_EQ(selected, 2);
  frame(GuiFrameInput::click({5, 5}), onGui);  // a click outside keeps the choice
  EXPECT_EQ(selected, 2);
}

TEST_F(GuiTest, TextureButtonShrinksItsImageToFitButNeverEnlargesIt) {
  const TexturePtr big = makeSolidTexture(256, 128, 0xFFFFFFFF, "big.png");
  const TexturePtr small = makeSolidTexture(16, 16, 0xFFFFFFFF, "small.png");
  const GuiDrawList list = frame({}, [&](Gui& g) {
    g.button({0, 0, 112, 106}, big);  // default padding 6, 6, 3, 3: content 100 x 100
    g.button({200, 0, 112, 106}, small);
  });
  // Quads are filtered by texture, so any other quads a button draws do not count. The big image
  // scales by 100 / 256 to 100 x 50 and is centred at y 3 + 25 = 28; the small one keeps 16 x 16
  // and sits at 200 + 6 + 42 = 248, 3 + 42 = 45.
  std::vector<GuiRect> images;
  for (const GuiQuad* q : list.quads()) {
    if (q->texture == big || q->texture == small) images.push_back(q->rect);
  }
  EXPECT_THAT(images, ElementsAre(GuiRect{6, 28, 100, 50}, GuiRect{248, 45, 16, 16}));
  EXPECT_NE(dumpText(list).find("button [big.png] 0 0 112 106"), std::string::npos);
}

TEST_F(GuiTest, ReleaseEndsAPressEvenWhenItsButtonIsGone) {
  bool show = true;
  int clicks = 0;
  const auto onGui = [&](Gui& g) {
    // With show false the button is not called at all, so no control is there to receive the
    // release.
    if (show && g.button({0, 0, 100, 100}, "X")) ++clicks;
  };
  frame(GuiFrameInput::press({50, 50}), onGui);
  show = false;
  frame(GuiFrameInput::release({50, 50}), onGui);
  show = true;
  // Were the press still remembered after the previous frame, this release over the visible button
  // would count as a click.
  frame(GuiFrameInput::release({50, 50}), onGui);
  EXPECT_EQ(clicks, 0);
}

// ---------------------------------------------------------------- from the engine's input

TEST_F(GuiTest, EngineInputIsFlippedToTopLeftAndTouchesWinOverTheMouse) {
  InputState in;
  in.beginFrame();
  in.setMousePosition({100, 700});  // bottom-left: near the top of a 720 screen
  in.pressMouse(0);
  // fromInput takes the screen height to turn y round: 720 - 700 = 20.
  GuiFrameInput g = GuiFrameInput::fromInput(in, H);
  ASSERT_EQ(g.events.size(), 1u);
  EXPECT_EQ(g.events[0].kind, GuiPointerEvent::Kind::Press);
  EXPECT_EQ(g.events[0].position, glm::vec2(100, 20));
  EXPECT_TRUE(g.pointerHeld);

  // A quick click inside one frame: press, then release.
  in.releaseMouse(0);
  g = GuiFrameInput::fromInput(in, H);
  ASSERT_EQ(g.events.size(), 2u);
  EXPECT_EQ(g.events[1].kind, GuiPointerEvent::Kind::Release);

  // Starts a new frame, so the earlier mouse press and release are no longer reported and the
  // touch supplies the single event.
  in.beginFrame();
  in.pressKey("escape");
  Touch t;
  t.position = {640, 600};
  t.phase = TouchPhase::Ended;
  // The mouse is still at (100, 700), but the event must carry the touch's position, 720 - 600 =
  // 120 from the top.
  in.setTouches({t});
  g = GuiFrameInput::fromInput(in, H);
  ASSERT_EQ(g.events.size(), 1u);
  EXPECT_EQ(g.events[0].kind, GuiPointerEvent::Kind::Release);
  EXPECT_EQ(g.events[0].position, glm::vec2(640, 120));
  EXPECT_FALSE(g.pointerHeld);
  EXPECT_TRUE(g.keyHeld("escape"));
  EXPECT_FALSE(g.keyHeld("return"));
}

TEST_F(GuiTest, ATouchOnAButtonClicksItAndACancelledTouchDoesNot) {
  int clicks = 0;
  const auto onGui = [&](Gui& g) {
    if (g.button({600, 100, 80, 40}, "Go")) ++clicks;
  };
  InputState in;
  Touch t;
  // Flipped, the point is (640, 120), inside the button's 600 to 680 by 100 to 140.
  t.position = {640, 600};  // on the button, counted from the bottom
  // Two whole touches on the same GUI, one frame per phase. The first ends normally and gives the
  // one click; the second is cancelled and must leave the count at 1.
  for (TouchPhase end : {TouchPhase::Ended, TouchPhase::Canceled}) {
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Stationary, end}) {
      in.beginFrame();
      t.phase = phase;
      in.setTouches({t});
      frame(GuiFrameInput::fromInput(in, H), onGui);
    }
  }
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace eng
