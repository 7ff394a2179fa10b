// The control-layout aids (arrow size test, joystick placement) at two screen sizes, and the
// developer aids: the speed label, the template dropped at the pointer, the position recorder
// with its bound, and the developer test class kept apart from the flame jet.

#include <gtest/gtest.h>

#include <map>

#include <glm/gtc/quaternion.hpp>

#include "game/level/aids/aids_dev.h"
#include "game/level/aids/aids_layout.h"
#include "game/level/hazards/hazards_fire.h"
#include "game/register.h"
#include "tests/game/aids/aids_world.h"

namespace game::test {
namespace {

// Expected values for one screen size. Both rows follow the height: at 720 the side s is 720 / 5 =
// 144, y is -0.45 * 720 = -324 and coef is 720 / 120 = 6. Positions count from the middle of the
// screen, so the left arrow at -604 starts 36 pixels inside the left edge at -640.
struct ArrowLayout {
  int w, h;
  float s, y, coef, left, right, down, up;
};

TEST(TestButtonSize, LaysOutLikeTheRightPadAtTwelvePercent) {
  const ArrowLayout cases[] = {
      {1280, 720, 144, -324, 6, -604, -445.6f, 308.8f, 467.2f},
      {800, 480, 96, -216, 4, -376, -270.4f, 179.2f, 284.8f},
  };
  for (const ArrowLayout& c : cases) {
    AidWorld w(c.w, c.h);
    w.load(R"({"name": "Arrows", "template": "hints/ArrowSizeTest"})");
    const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
    auto* t = w.get<TestButtonSize>("Arrows");
    EXPECT_FLOAT_EQ(t->coef, c.coef) << at;
    expectRect(t->arrow_left->element.rect, c.left, c.y, c.s, c.s, at + " left");
    expectRect(t->arrow_right->element.rect, c.right, c.y, c.s, c.s, at + " right");
    expectRect(t->arrow_down->element.rect, c.down, c.y, c.s, c.s, at + " down");
    expectRect(t->arrow_up->element.rect, c.up, c.y, c.s, c.s, at + " up");
  }
}

// A pressed arrow grows to 1.1 times its side and its corner moves by coef to the left and down.
// So 144 becomes 158.4 and (-604, -324) becomes (-610, -330), which keeps the picture nearly
// centred on the same spot.
TEST(TestButtonSize, KeysShowThePressedLookUntilReleased) {
  AidWorld w;
  w.load(R"({"name": "Arrows", "template": "hints/ArrowSizeTest"})");
  auto* t = w.get<TestButtonSize>("Arrows");
  const float s = 144, y = -324, c = 6;
  w.frame([](eng::InputState& in) { in.pressKey("g"); });
  expectRect(t->arrow_left->element.rect, -604 - c, y - c, 1.1f * s, 1.1f * s, "g pressed");
  expectRect(t->arrow_up->element.rect, 467.2f, y, s, s, "the others rest");
  // No input is set here, so the key is still down from the frame before; the look must neither
  // end nor grow a second time.
  w.frame();
  expectRect(t->arrow_left->element.rect, -604 - c, y - c, 1.1f * s, 1.1f * s, "g held");
  w.frame([](eng::InputState& in) { in.releaseKey("g"); });
  expectRect(t->arrow_left->element.rect, -604, y, s, s, "g released");
  // Pressed and released within one frame: the press test comes last.
  w.frame([](eng::InputState& in) {
    in.pressKey("f");
    in.releaseKey("f");
  });
  expectRect(t->arrow_up->element.rect, 467.2f - c, y - c, 1.1f * s, 1.1f * s, "f tapped");
}

struct JoyCase {
  const char* templ;
  int w;
  float posX, posXback, posY, posYback, size, sizeback;
};

TEST(Joystick, PlacesKnobAndBackdropFromTheWidth) {
  const JoyCase cases[] = {
      {"JoyRight", 1280, 1024, 1024 / 1.0168f, 85, 85 / 1.22f, 160, 192},
      {"JoyLeft", 1280, 128, 128 / 1.15f, 85, 85 / 1.22f, 160, 192},
      {"JoyRight", 1080, 864, 864 / 1.0168f, 72, 72 / 1.22f, 135, 162},
      {"JoyLeft", 1080, 108, 108 / 1.15f, 72, 72 / 1.22f, 135, 162},
  };
  for (const JoyCase& c : cases) {
    AidWorld w(c.w, c.w == 1280 ? 720 : 1920);  // the height plays no part
    w.load(std::string(R"({"name": "Joy", "template": "hints/)") + c.templ + "\"}");
    const std::string at = std::string(c.templ) + " " + std::to_string(c.w);
    auto* knob = w.get<eng::ScreenTexture>("Joy");
    auto* back = w.get<eng::ScreenTexture>("Back");
    expectRect(knob->element.rect, c.posX, c.posY, c.size, c.size, at + " knob");
    expectRect(back->element.rect, c.posXback, c.posYback, c.sizeback, c.sizeback, at + " back");
  }
}

TEST(Speed, ShowsTheBodysSpeedInRed) {
  AidWorld w;
  // Gravity is off so that the ball keeps the speed the test gives it and the first label can read
  // a plain 0.
  w.load(R"({"name": "Still", "components": [{"type": "Rigidbody", "useGravity": false},
                                              {"type": "SphereCollider"}, {"type": "Speed"}]})");
  w.frame();
  const eng::GuiWidget* label = w.drawn().find("0", eng::GuiWidgetKind::Label);
  ASSERT_NE(label, nullptr) << "a ball at rest reads 0";
  // The length of (3, 4, 0) is sqrt(9 + 16) = 5, a whole number that the label shows without
  // decimals.
  w.get<eng::Rigidbody>("Still")->setVelocity({3, 4, 0});
  w.frame();
  EXPECT_FLOAT_EQ(w.get<Speed>("Still")->n, 5.0f);
  const eng::GuiWidget* moving = w.drawn().find("5", eng::GuiWidgetKind::Label);
  ASSERT_NE(moving, nullptr);
  expectRect(moving->rect, 200, 200, 200, 200, "label");
  const auto texts = w.drawn().texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back()->color.r, 1.0f);
  EXPECT_EQ(texts.back()->color.g, 0.0f);
  EXPECT_EQ(speedText(1.5f), "1.5");
  // 0.1f is not exactly a tenth, so the text has to be the short form and not a long run of digits
  // such as 0.100000001.
  EXPECT_EQ(speedText(0.1f), "0.1");
}

// A camera over a floor and a ramp turned 30 degrees about z, the mouse in the middle of the
// screen.
std::string pointerScene(float rate) {
  // The floor's top lies at y 0, since its box is 1 high around y -0.5. The ramp's top lies 0.5
  // from its centre, measured along its tilted normal. The rate goes into the JSON as text, so a
  // scene can be built for any pace a case needs.
  return R"({"name": "Floor", "position": [0, -0.5, 0],
             "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
            {"name": "Ramp", "position": [0, 0, 20], "rotation": [0, 0, 30],
             "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
            {"name": "Eye", "position": [0, 10, 0], "components": [{"type": "Camera"},
             {"type": "PrefabAtPoint", "object": "hints/Fade", "rate": )" +
         std::to_string(rate) + "}]}";
}

// Aims the camera at the target and puts the mouse at (640, 360), the middle of the default 1280 x
// 720 screen. The ray through the pointer then runs straight from the camera to the target.
struct Pointer : AidWorld {
  Pointer(float rate, glm::vec3 target) {
    load(pointerScene(rate));
    find("Eye")->transform().lookAt(target);
    input().setMousePosition({640, 360});
  }
  // Presses the button once and lets it stay down, so the given number of frames includes the one
  // with the press. The count must be at least 1, because that first frame runs in any case.
  void hold(int frames) {
    frame([](eng::InputState& in) { in.pressMouse(0); });
    AidWorld::frame(frames - 1);
  }
  int copies() { return count("Fade(Clone)"); }
};

struct RateCase {
  float rate;
  int frames;
  int copies;
};

TEST(PrefabAtPoint, SpawnsAtMostOncePerRate) {
  // The frames are 1/45 s long. At rate 0.5 the first copy comes at 1/45 = 0.022 s and sets the
  // next time to 0.522 s. Frame 24, at 0.533 s, makes the second and moves the limit to 1.033 s,
  // past the end at 1 s. Rate 0 never holds anything back, so ten frames give ten copies.
  const RateCase cases[] = {{0.5f, 45, 2}, {2.0f, 45, 1}, {0.0f, 10, 10}};
  for (const RateCase& c : cases) {
    Pointer p(c.rate, {0, 0, 5});
    p.hold(c.frames);
    EXPECT_EQ(p.copies(), c.copies) << "rate " << c.rate;
  }
  // Rate 0 takes the time limit out of play, which leaves the button as the reason that nothing
  // appears.
  Pointer idle(0.0f, {0, 0, 5});
  idle.frame(10);
  EXPECT_EQ(idle.copies(), 0) << "only while the button is held";
}

TEST(PrefabAtPoint, StandsTheCopyOnTheSurfaceHit) {
  // The ray starts at (0, 10, 0) and meets the ramp's top at a height of about 0.58, before it
  // could reach the floor at 0.
  Pointer p(1.0f, {0, 0.0f, 20});  // at the ramp
  p.hold(1);
  ASSERT_EQ(p.copies(), 1);
  eng::GameObject* copy = p.engine().find("Fade(Clone)");
  // A surface turned 30 degrees about z has the normal (-sin 30, cos 30, 0).
  const glm::vec3 normal(-0.5f, std::sqrt(3.0f) / 2, 0);
  EXPECT_NEAR(glm::distance(copy->transform().up(), normal), 0.0f, 1e-3f);
  const glm::vec3 at = copy->transform().position();
  // Projecting the offset from the ramp's centre onto the normal gives the height above that
  // centre whatever point was hit; half the box's thickness of 1 is 0.5.
  EXPECT_NEAR(glm::dot(at - glm::vec3(0, 0, 20), normal), 0.5f, 1e-3f) << "on the ramp's top";
}

TEST(PrefabAtPoint, MissesAndFrozenTimeSpawnNothingMore) {
  // The target lies above the camera, so the ray leaves the scene without touching the floor or
  // the ramp.
  Pointer sky(0.5f, {0, 30, 5});
  sky.hold(3);
  EXPECT_EQ(sky.copies(), 0);
  auto* aid = sky.get<PrefabAtPoint>("Eye");
  // The miss in the first frame, at 1/45 s, still uses up its turn: the next time becomes 0.022 +
  // 0.5 = 0.522. The other two frames come before that and leave it alone.
  EXPECT_NEAR(aid->nextCopy, 1.0 / 45 + 0.5, 1e-4) << "moved on all the same";

  Pointer frozen(0.5f, {0, 0, 5});
  frozen.hold(1);
  frozen.engine().setTimeScale(0.0f);
  // 45 frames would be a whole second of running time, long enough for a second copy at this rate.
  frozen.frame(45);
  EXPECT_EQ(frozen.copies(), 1) << "game time stands still";
}

// Lets a test feed the recorder one known ball position for each physics step. The shadow is
// turned by 90 degrees about y, so a move along world axes instead of its own would show up.
struct GhostRun : AidWorld {
  GhostRun() {
    // Set before the scene loads; with a different step length a frame could run no physics step
    // or several, and the counts of positions and log lines would no longer match the frames.
    engine().time().setFixedDeltaTime(1.0 / 45);  // one physics step a frame
    load(R"({"name": "Sphere", "position": [0, 0, 0]},
            {"name": "Shadow", "rotation": [0, 90, 0],
             "components": [{"type": "Ghost", "sphere": "Sphere"}]})");
  }
  // One step with the ball at p.
  void step(glm::vec3 p) {
    // The ball is placed before the frame runs, so that the frame's physics step already reads p.
    find("Sphere")->transform().setPosition(p);
    frame();
  }
  Ghost& ghost() { return *get<Ghost>("Shadow"); }
  // Searching backwards from index 0 can only match at the very start of a line, so this counts
  // lines that begin with the prefix and not those that merely contain it.
  int ghostLines() {
    int n = 0;
    for (const std::string& line : engine().logLines())
      n += line.rfind("Ghost:", 0) == 0;
    return n;
  }
};

// The shadow moves by the sum of the whole record at each step, not by the newest entry. The three
// moves are (1, 0, 0), (1, 2, 0) and (1, 2, 3) before turning, so it ends (3, 4, 3) away, turned
// into its own axes.
TEST(Ghost, RecordsEachStepAndMovesByTheWholeRecordInItsOwnAxes) {
  GhostRun g;
  const glm::quat turn = g.find("Shadow")->transform().rotation();
  const glm::vec3 steps[] = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
  glm::vec3 sum(0), expected(0);
  for (const glm::vec3& p : steps) {
    const glm::vec3 before = g.find("Shadow")->transform().position();
    g.step(p);
    sum += p;
    const glm::vec3 moved = g.find("Shadow")->transform().position() - before;
    EXPECT_NEAR(glm::distance(moved, turn * sum), 0.0f, 1e-4f) << "by every recorded position";
    // This is a sum of running sums, kept apart from the shadow's real position so that the end
    // point is checked on its own.
    expected += turn * sum;
  }
  ASSERT_EQ(g.ghost().array.size(), 3u);
  EXPECT_EQ(g.ghost().array[2], glm::vec3(0, 0, 3));
  EXPECT_EQ(g.ghost().pos, glm::vec3(0, 0, 3));
  EXPECT_NEAR(glm::distance(g.find("Shadow")->transform().position(), expected), 0.0f, 1e-3f);
  EXPECT_EQ(g.ghostLines(), 3) << "one line a step";
  EXPECT_NE(g.engine().logLines().back().find("3 positions"), std::string::npos);
}

TEST(Ghost, KeepsOnlyTheNewestPositions) {
  GhostRun g;
  // Ten steps more than the record can hold, so the positions with i from 0 to 9 must be gone at
  // the end.
  const int steps = static_cast<int>(Ghost::kMaxPositions) + 10;
  // Each step has its own x, which lets the front of the record tell how many entries were
  // dropped: i = 10 gives 0.01.
  for (int i = 0; i < steps; ++i)
    g.step({static_cast<float>(i) * 0.001f, 0, 0});
  EXPECT_EQ(g.ghost().array.size(), Ghost::kMaxPositions);
  EXPECT_FLOAT_EQ(g.ghost().array.front().x, 10 * 0.001f) << "the oldest went first";
  EXPECT_FLOAT_EQ(g.ghost().array.back().x, (steps - 1) * 0.001f);
  EXPECT_EQ(g.ghostLines(), steps) << "the log grows by one line a step, not by the record";
}

// Two C++ classes are called Test, one in game and one in dev. Scene data finds a class by its
// registered name, so the second is registered as DevTest; sharing one name would make scenes that
// ask for the flame jet ambiguous.
TEST(DeveloperTest, IsKeptApartFromTheFlameJet) {
  eng::Registry r;
  registerGameClasses(r);
  for (const char* name :
       {"Tip", "Instancy", "Fadeinout", "TestButtonSize", "InitJoyRight", "InitLeftJoy", "GUIBonus",
        "timer", "GUI_Rotate", "Speed", "PrefabAtPoint", "Ghost", "DevTest"})
    EXPECT_NE(r.find(name), nullptr) << name << " is registered with the game";
  ASSERT_NE(r.find("Test"), nullptr);
  // A pointer cast gives null for the wrong class, so a swapped registration becomes a failed
  // check and not an exception.
  EXPECT_NE(dynamic_cast<const game::Test*>(&r.find("Test")->prototype()), nullptr)
      << "\"Test\" stays the flame jet";
  EXPECT_NE(dynamic_cast<const dev::Test*>(&r.find("DevTest")->prototype()), nullptr);
  EXPECT_EQ(dev::Test::jig, 10);

  AidWorld w;
  w.load(R"({"name": "Aid", "components": [{"type": "DevTest"}]})");
  w.get<dev::Test>("Aid")->myfunc();
  ASSERT_FALSE(w.engine().logLines().empty());
  EXPECT_EQ(w.engine().logLines().back(), "Test: myfunc called");
}

// A behaviour whose scene left fields unset, played through the input it answers to.
struct UnsetCase {
  const char* objects;
  const char* object;
  // Names expected in the log's field part. A missing component is reported in the same form, such
  // as Camera for an object that has a PrefabAtPoint but no camera.
  std::vector<const char*> fields;
};

TEST(SceneData, UnsetFieldsAreReportedOnceAndNothingBreaks) {
  // The volume and the ball are given no position, so they overlap from the start and the trigger
  // fires without moving anything.
  const UnsetCase cases[] = {
      {R"({"name": "Hint", "components": [{"type": "Tip"}]})", "Hint", {"tip", "strip"}},
      {R"({"name": "Volume", "components": [{"type": "BoxCollider", "isTrigger": true},
          {"type": "Instancy"}]},
         {"name": "Ball", "components": [{"type": "Rigidbody", "useGravity": false},
          {"type": "SphereCollider"}]})",
       "Volume",
       {"tip"}},
      {R"({"name": "Fade", "components": [{"type": "Fadeinout"}]})", "Fade", {"fadeOutTexture"}},
      {R"({"name": "Eye", "components": [{"type": "PrefabAtPoint", "rate": 0}]})",
       "Eye",
       {"object"}},
      {R"({"name": "Eye", "components": [{"type": "PrefabAtPoint", "object": "hints/Fade"}]})",
       "Eye",
       {"Camera"}},
      {R"({"name": "Shadow", "components": [{"type": "Ghost"}]})", "Shadow", {"sphere"}},
      {R"({"name": "Arrows", "components": [{"type": "TestButtonSize"}]})",
       "Arrows",
       {"arrow_up", "arrow_down", "arrow_left", "arrow_right"}},
      {R"({"name": "Joy", "components": [{"type": "InitJoyRight"}]})",
       "Joy",
       {"ScreenTexture", "joyBack"}},
      {R"({"name": "Screen", "components": [{"type": "GUIBonus"}]})",
       "Screen",
       {"TimerText", "Stat", "cam", "Controlds", "Pause", "Resume", "Quit", "timerTexture", "back1",
        "pause_back", "startBack"}},
      {R"({"name": "Turner", "components": [{"type": "GUI_Rotate"}]})", "Turner", {"cam"}},
  };
  for (const UnsetCase& c : cases) {
    AidWorld w;
    w.load(c.objects);
    // Mouse, key and touch all come in one frame, so each behaviour meets the input it reacts to
    // without a script of its own.
    w.frame([](eng::InputState& in) {
      in.pressMouse(0);
      in.pressKey("f");
      in.setTouches({eng::Touch{0, {640, 600}, {0, 0}, eng::TouchPhase::Began}});
    });
    // The reduced screen freezes game time when it starts. Time has to run again here, or the
    // parts that depend on it would not be reached.
    w.engine().setTimeScale(1.0f);
    // The finger lifts 260 pixels to the right of where it went down, so this also counts as a
    // swipe.
    w.frame([](eng::InputState& in) {
      in.releaseKey("f");
      in.setTouches({eng::Touch{0, {900, 600}, {0, 0}, eng::TouchPhase::Ended}});
    });
    // The extra frames give a report made on each update the chance to repeat itself, which the
    // count below would catch.
    w.frame(10);
    for (const char* field : c.fields) {
      const std::string wanted = std::string("object '") + c.object + "'";
      const std::string named = std::string("field '") + field + "'";
      int lines = 0;
      // A line counts only if it names both the object and the field, because several fields of
      // one object can be reported.
      for (const std::string& line : w.engine().logLines())
        lines += line.find(wanted) != std::string::npos && line.find(named) != std::string::npos;
      // Zero means that the gap went unnoticed, and two or more that the log would fill up.
      EXPECT_EQ(lines, 1) << c.object << ": " << field;
    }
  }
}

// Every hint and layout template loads and plays a while with all its fields set; the reduced
// screen takes its camera and arrows from the scene, as a level gives them.
TEST(SceneData, EveryHintTemplateIsComplete) {
  // Extra JSON by template name. It is placed after the template's name and before the closing
  // brace, so the text has to begin with a comma.
  const std::map<std::string, std::string> fromScene = {
      {"BonusScreen", R"(, "set": {":GUIBonus": {"cam": "Pivot", "Controlds": ["Arrows/ArrowUp",
           "Arrows/ArrowDown", "Arrows/ArrowLeft", "Arrows/ArrowRight"]}})"},
  };
  // Reading the folder brings a newly added template under this test without a change here.
  for (const auto& entry : fs::directory_iterator(fs::path(QM_DATA_DIR) / "templates/hints")) {
    const std::string name = entry.path().stem().string();
    const auto set = fromScene.find(name);
    AidWorld w;
    w.load(R"({"name": "Pivot"}, {"name": "Arrows", "template": "hints/ArrowSizeTest"},
              {"name": "Item", "template": "hints/)" +
           name + "\"" + (set == fromScene.end() ? "" : set->second) + "}");
    w.frame(30);
    for (const std::string& line : w.engine().logLines())
      EXPECT_EQ(line.find("is not set"), std::string::npos) << name << ": " << line;
  }
}

}  // namespace
}  // namespace game::test
