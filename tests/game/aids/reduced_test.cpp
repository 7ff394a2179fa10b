// The reduced in-level screen, the stand-alone clock and the stand-alone turner: clock parts,
// layout at two screen sizes, the banner, pause and quit states, and swipes at any time scale.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/level/aids/reduced.h"
#include "tests/game/aids/aids_world.h"

namespace game::test {
namespace {

// A time in seconds and the parts it should split into; semiseconds are hundredths of a second.
struct ClockCase {
  double t;
  int minutes, seconds, semiseconds;  // semiseconds -1: not checked
};

TEST(ReducedClock, SplitsTheTimeSinceLoad) {
  const ClockCase cases[] = {
      {0.0, 0, 0, 0},  {59.96, 1, 59, 96},  // minutes from the time rounded to a tenth, seconds not
      {60.0, 1, 0, 0}, {61.234, 1, 1, 23}, {125.3, 2, 5, -1}, {3599.99, 60, 59, 99},
  };
  for (const ClockCase& c : cases) {
    const ClockParts p = clockParts(c.t);
    EXPECT_EQ(p.minutes, c.minutes) << c.t;
    EXPECT_EQ(p.seconds, c.seconds) << c.t;
    // 125.3 has no exact binary form, so its hundredths could come out as 29 or 30; that row
    // leaves them out.
    if (c.semiseconds >= 0) {
      EXPECT_EQ(p.semiseconds, c.semiseconds) << c.t;
    }
  }
  EXPECT_EQ(minutesSecondsText(1, 59), "1 . 59");
  EXPECT_EQ(minutesSecondsText(0, 0), "0 . 0");
}

// A scene with the reduced screen, its elements, four arrows (the fourth switched off) and the
// camera pivot.
std::string bonusScene() {
  // Builds the JSON of one screen texture. The default rectangle is empty because the screen under
  // test lays out its own elements; the arrows pass a real one, since a tap needs an area to hit.
  auto tex = [](const char* name, const char* rect = "[0, 0, 0, 0]") {
    return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "ScreenTexture",
        "rect": )" +
           rect + "}]}";
  };
  auto text = [](const char* name) {
    return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "ScreenText"}]})";
  };
  // References are paths from a root object to its child, such as Screen/Pause. The right arrow is
  // written by hand because the helper has no way to switch an object off.
  return R"({"name": "Pivot"},
    {"name": "Arrows", "children": [)" +
         tex("Up", "[-600, -340, 100, 100]") + "," + tex("Down", "[-480, -340, 100, 100]") + "," +
         tex("Left", "[380, -340, 100, 100]") + "," +
         R"({"name": "Right", "active": false, "components": [{"type": "ScreenTexture",
            "rect": [500, -340, 100, 100]}]})" +
         R"(]},
    {"name": "Screen", "components": [{"type": "GUIBonus", "TimerText": "Screen/TimerText",
      "Pause": "Screen/Pause", "Resume": "Screen/Resume", "Quit": "Screen/Quit",
      "color": [1, 0.5, 0, 1],
      "Controlds": ["Arrows/Up", "Arrows/Down", "Arrows/Left", "Arrows/Right"],
      "timerTexture": "Screen/timerTexture", "back1": "Screen/back1",
      "pause_back": "Screen/pause_back", "startBack": "Screen/startBack", "Stat": "Screen/Stat",
      "cam": "Pivot"}],
     "children": [)" +
         text("TimerText") + "," + tex("Pause") + "," + tex("Resume") + "," + tex("Quit") + "," +
         tex("timerTexture") + "," + tex("back1") + "," + tex("pause_back") + "," +
         tex("startBack") + "," + text("Stat") + "]}";
}

// Expected layout for one screen size. Many sizes build on pause_size, which grows by 10 for each
// whole hundred pixels of width: 1280 gives 120 and 1080 gives 100.
struct BonusLayout {
  int w, h;
  // pause_x and pause_y leave 1.1 button sizes to the right and top edges: 640 - 132 = 508 and 360
  // - 132 = 228. The dead zone is 1.8 sizes, 216, and the swipe distance 0.6 sizes, 72.
  float offset_x, offset_y, pause_size, pause_x, pause_y, deadZone, swipeDelta;
  // resume_x and quit_x are whole numbers: 1280 / 60 = 21.33 becomes 21 and -1280 / 9 = -142.2
  // becomes -142. buttons_y is a quarter of the height below the middle.
  float resume_x, quit_x, buttons_y, timers_x, timerIcon_y, icons_size, back_size_x;
  float startBack_size_y;
  // Backdrops centred on the screen: the pause one is three button sizes wide and covers the full
  // height, the start one covers the full width.
  eng::GuiRect pause_back, startBack;
  // Font sizes are cut to whole numbers as well: 1920 / 18 = 106.67 gives 106, and 1920 / 8 gives
  // 240.
  int clockFont, bannerFont;
};

TEST(GUIBonus, LaysOutFromTheScreenSize) {
  const BonusLayout cases[] = {
      {1280,
       720,
       -1280 / 2.35f,
       720 / 2.26f,
       120,
       508,
       228,
       216,
       72,
       21,
       -142,
       -180,
       -1280 / 2.05f,
       300,
       48,
       216,
       140,
       {-180, -360, 360, 720},
       {-640, -70, 1280, 140},
       40,
       90},
      {1080,
       1920,
       -1080 / 2.35f,
       1920 / 2.26f,
       100,
       430,
       850,
       180,
       60,
       18,
       -120,
       -480,
       -1080 / 2.05f,
       800,
       40,
       180,
       380,
       {-150, -960, 300, 1920},
       {-540, -190, 1080, 380},
       106,
       240},
  };
  for (const BonusLayout& c : cases) {
    AidWorld w(c.w, c.h);
    w.load(bonusScene());
    const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
    auto* s = w.get<GUIBonus>("Screen");
    // The two arrays are compared by position, so a new value has to go into the same place in
    // both. A failure shows only the index.
    const float got[] = {s->offset_x,   s->offset_y,    s->pause_size,      s->pause_x,
                         s->pause_y,    s->deadZone,    s->swipeDelta,      s->resume_x,
                         s->quit_x,     s->buttons_y,   s->timers_x,        s->timerIcon_y,
                         s->icons_size, s->back_size_x, s->startBack_size_y};
    const float want[] = {c.offset_x,   c.offset_y,    c.pause_size,      c.pause_x,
                          c.pause_y,    c.deadZone,    c.swipeDelta,      c.resume_x,
                          c.quit_x,     c.buttons_y,   c.timers_x,        c.timerIcon_y,
                          c.icons_size, c.back_size_x, c.startBack_size_y};
    for (size_t i = 0; i < std::size(got); ++i)
      EXPECT_FLOAT_EQ(got[i], want[i]) << at << " value " << i;
    const float ps = c.pause_size;
    expectRect(s->Pause->element.rect, c.pause_x, c.pause_y, ps, ps, at + " Pause");
    expectRect(s->Resume->element.rect, c.resume_x, c.buttons_y, ps, ps, at + " Resume");
    expectRect(s->Quit->element.rect, c.quit_x, c.buttons_y, ps, ps, at + " Quit");
    expectRect(s->timerTexture->element.rect, c.timers_x, c.timerIcon_y, c.icons_size, c.icons_size,
               at + " timerTexture");
    expectRect(s->back1->element.rect, c.timers_x, c.timerIcon_y, c.back_size_x, c.icons_size,
               at + " back1");
    const eng::GuiRect& pb = c.pause_back;
    expectRect(s->pause_back->element.rect, pb.x, pb.y, pb.w, pb.h, at + " pause_back");
    const eng::GuiRect& sb = c.startBack;
    expectRect(s->startBack->element.rect, sb.x, sb.y, sb.w, sb.h, at + " startBack");
    EXPECT_EQ(s->TimerText->element.fontSize, c.clockFont) << at;
    EXPECT_EQ(s->TimerText->element.pixelOffset, glm::vec2(c.offset_x, c.offset_y)) << at;
    EXPECT_EQ(s->TimerText->element.color, (eng::Color{1, 0.5f, 0, 1})) << at;
    EXPECT_EQ(s->Stat->element.fontSize, c.bannerFont) << at;
    EXPECT_EQ(s->Stat->element.text, "Tap any key to start");
  }
}

// Reads the turn about y, and is right only while the object turns about no other axis. At 90
// degrees y and w are both 0.707, atan2 gives 45 and doubling gives 90. The negated quaternion
// would read 360 degrees less.
float yawOf(const eng::GameObject* o) {
  const glm::quat q = o->transform().rotation();
  return glm::degrees(2.0f * std::atan2(q.y, q.w));
}

// Runs one frame after loading, so that the screen has laid itself out and frozen time behind the
// banner before a test acts.
struct BonusRun : AidWorld {
  BonusRun() {
    load(bonusScene());
    frame();
  }
  GUIBonus& screen() { return *get<GUIBonus>("Screen"); }
  // Taps the centre of the element's current rectangle. A tap takes two frames, one for the press
  // and one for the release, and these count towards the clock when time runs.
  void tapOn(const eng::Ref<eng::ScreenTexture>& t) { tap(textureCentre(engine(), *t)); }
  bool shown(const eng::Ref<eng::ScreenTexture>& t) { return t->isActiveAndEnabled(); }
};

TEST(GUIBonus, BannerPlayPauseResumeAndQuit) {
  BonusRun r;
  GUIBonus& s = r.screen();
  EXPECT_EQ(r.engine().timeScale(), 0.0f);
  EXPECT_TRUE(s.Stat->isActiveAndEnabled());
  EXPECT_TRUE(r.shown(s.startBack));
  EXPECT_FALSE(r.shown(s.pause_back));
  EXPECT_FALSE(r.shown(s.Resume));

  // Pause has its place on the screen already, so this tap does land on it; the banner must keep
  // it from opening the menu.
  r.tapOn(s.Pause);
  EXPECT_EQ(r.engine().timeScale(), 0.0f) << "no pause behind the banner";
  r.tapOn(s.Controlds[3]);
  EXPECT_EQ(r.engine().timeScale(), 0.0f) << "a switched-off arrow starts nothing";

  // The first arrow tapped that is switched on, and so the one that ends the banner and starts
  // time.
  r.tapOn(s.Controlds[2]);
  EXPECT_EQ(r.engine().timeScale(), 1.0f);
  EXPECT_TRUE(s.gamemode);
  EXPECT_FALSE(s.Stat->isActiveAndEnabled());
  EXPECT_FALSE(r.shown(s.startBack));
  // 45 frames are one second of game time, enough for the clock to leave 0.
  r.frame(45);
  EXPECT_EQ(s.TimerText->element.text, "0 . 1");
  EXPECT_EQ(GUIBonus::seconds, 1);

  r.tapOn(s.Pause);
  EXPECT_EQ(r.engine().timeScale(), 0.0f);
  EXPECT_TRUE(s.menumode);
  EXPECT_TRUE(r.shown(s.Resume));
  EXPECT_TRUE(r.shown(s.Quit));
  EXPECT_TRUE(r.shown(s.pause_back));
  const std::string paused = s.TimerText->element.text;
  // Two seconds' worth of frames, so a clock that ignored the pause would show a different text.
  r.frame(90);
  EXPECT_EQ(s.TimerText->element.text, paused);

  r.tapOn(s.Resume);
  EXPECT_EQ(r.engine().timeScale(), 1.0f);
  EXPECT_FALSE(r.shown(s.Resume));
  EXPECT_FALSE(r.shown(s.pause_back));

  // Quit belongs to the pause menu, so the game is paused again before it is tapped.
  r.tapOn(s.Pause);
  r.tapOn(s.Quit);
  r.frame();
  EXPECT_EQ(r.engine().sceneIndex(), 0);
  EXPECT_EQ(r.engine().timeScale(), 0.0f) << "the menu sets it back itself";
}

TEST(GUIBonus, SwipesCountBehindTheBannerAndTheCameraFollowsOnceTimeRuns) {
  BonusRun r;
  GUIBonus& s = r.screen();
  r.swipe(300, 400, 500);  // dx 100 > 72, above the dead zone of 216
  EXPECT_EQ(GUIBonus::counter, 1.0f);
  EXPECT_EQ(s.currentAngle, 90);
  // currentAngle is only the goal. The pivot eases towards it with game time, so it doesn't move
  // during these frames.
  r.frame(20);
  EXPECT_NEAR(yawOf(r.find("Pivot")), 0.0f, 1e-4f) << "frozen: the camera waits";
  // The distance is exactly 72 and the comparison is strict, so this is no swipe.
  r.swipe(300, 372, 500);
  EXPECT_EQ(s.currentAngle, 90) << "exactly the swipe distance turns nothing";
  r.swipe(300, 400, 216);
  EXPECT_EQ(s.currentAngle, 90) << "on the dead zone's edge nothing counts";

  // This arrow's centre is 70 pixels above the bottom, under the dead zone of 216, so the tap
  // starts time without turning the camera.
  r.tapOn(s.Controlds[0]);
  r.frame(90);
  EXPECT_NEAR(yawOf(r.find("Pivot")), 90.0f, 0.5f);
  // Three more turns bring counter from 1 to 4 and the goal from 90 to 360.
  for (int i = 0; i < 3; ++i)
    r.swipe(300, 400, 500);
  EXPECT_EQ(GUIBonus::counter, 4.0f) << "until the next frame";
  r.frame();
  // Four quarter turns wrap counter back to 0, but not until the next update, and the goal stays
  // at 360; from here on the two no longer match.
  EXPECT_EQ(GUIBonus::counter, 0.0f);
  EXPECT_EQ(s.currentAngle, 360);
}

// One swipe: its height on the screen, its signed length and the quarter turn it should cause,
// with -1 for the left.
struct TurnCase {
  float y, dx;
  int turn;
};

TEST(GUI_Rotate, TurnsOnSwipesAboveItsDeadZoneAtAnyTimeScale) {
  AidWorld w(1080, 1920);
  // Time is frozen before loading, so the swipes are read from input alone and the easing can be
  // checked separately below.
  w.engine().setTimeScale(0.0f);
  w.load(R"({"name": "Pivot"}, {"name": "Turner", "components": [
      {"type": "GUI_Rotate", "cam": "Pivot"}]})");
  w.frame();
  auto* turner = w.get<GUI_Rotate>("Turner");
  EXPECT_FLOAT_EQ(turner->deadzone, 93.8f);
  const TurnCase cases[] = {
      {93.8f, 60, 0},  // on the dead zone's edge
      {100, 50, 0},    // exactly the swipe distance
      {100, 51, 1},    // one pixel more
      {100, -51, -1},  // to the left
      {1500, 400, 1},  // anywhere above
  };
  // The goal builds up over the rows and is never reset between them: 0, 0, 90, 0, 90. The last
  // value is the one the pivot reaches after time runs.
  int angle = 0;
  for (const TurnCase& c : cases) {
    w.swipe(500, 500 + c.dx, c.y);
    angle += 90 * c.turn;
    EXPECT_EQ(turner->currentAngle, angle) << c.y << " " << c.dx;
    // counter holds the same sum in quarter turns and goes back down after a swipe to the left.
    EXPECT_EQ(GUI_Rotate::counter, angle / 90.0f) << c.y << " " << c.dx;
  }
  EXPECT_NEAR(yawOf(w.find("Pivot")), 0.0f, 1e-4f) << "no game time, no easing";
  w.engine().setTimeScale(1.0f);
  // Two seconds of easing are enough to come within half a degree of the goal.
  w.frame(90);
  EXPECT_NEAR(yawOf(w.find("Pivot")), 90.0f, 0.5f);
}

TEST(Timer, KeepsItsValuesFromTheTimeSinceLoad) {
  AidWorld w;
  w.load(R"({"name": "Clock", "components": [{"type": "timer"}]})");
  w.frame(100);
  // Splits the engine's own time in the same way, so the component has to agree with the shared
  // function as well as with the fixed numbers: 100 / 45 = 2.222 s gives 2 seconds and 22
  // hundredths.
  const ClockParts p = clockParts(w.engine().time().timeSinceLevelLoad());
  EXPECT_EQ(timer::seconds, 2);
  EXPECT_EQ(timer::seconds, p.seconds);
  EXPECT_EQ(timer::semiseconds, p.semiseconds);
  EXPECT_EQ(timer::semiseconds, 22) << "100 frames of 1/45 s";
  EXPECT_EQ(timer::minutes, 0);
}

}  // namespace
}  // namespace game::test
