// The hint overlay's layout, per-frame slide and fade and its timed end; the hint spawner's
// first-play condition and spawn point; the full-screen fade's per-event step, clamp and depth.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/common/progress.h"
#include "game/level/aids/aids_dev.h"
#include "game/level/aids/hints.h"
#include "tests/game/aids/aids_world.h"

namespace game::test {
namespace {

// Expected start layout for one screen size. In these rows speed is the width / 200 cut to a whole
// number: 1280 gives 6 and 1080 gives 5. The icon's size is 17.5 * speed, x0 is -3 sizes and y0 is
// -1 size. x0 is the place before the first slide.
struct TipLayout {
  int w, h;
  float speed, size, x0, y0;
  // The strip is 92.5 * speed wide and begins a sixth of that width to the right of x0: -315 + 555
  // / 6 = -222.5. Its height is 1.875 for each whole hundred pixels of screen height, so 720 gives
  // 7 * 1.875 = 13.125.
  eng::GuiRect strip;
};

TEST(Tip, LaysOutFromTheScreenSize) {
  const TipLayout cases[] = {
      {1280, 720, 6, 105, -315, -105, {-222.5f, -59.0625f, 555, 13.125f}},
      {800, 480, 4, 70, -210, -70, {-210 + 370 / 6.0f, -38.75f, 370, 7.5f}},
      {1080,
       1920,
       5,
       87.5f,
       -262.5f,
       -87.5f,
       {-262.5f + 462.5f / 6.0f, -43.75f - 17.8125f, 462.5f, 35.625f}},
  };
  for (const TipLayout& c : cases) {
    AidWorld w(c.w, c.h);
    w.load(R"({"name": "Hint", "template": "hints/Tip"})");
    w.frame();
    const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
    auto* tip = w.get<Tip>("Hint");
    EXPECT_FLOAT_EQ(tip->speed, c.speed) << at;
    EXPECT_FLOAT_EQ(tip->tip_size, c.size) << at;
    EXPECT_FLOAT_EQ(tip->tip_y, c.y0) << at;
    // One frame step has run: the icon is one step along.
    expectRect(tip->tip->element.rect, c.x0 + c.speed, c.y0, c.size, c.size, at + " icon");
    // The strip is compared without the added speed, because only the icon slides.
    expectRect(tip->strip->element.rect, c.strip.x, c.strip.y, c.strip.w, c.strip.h, at + " strip");
  }
}

TEST(Tip, FadesInThenOutByFramesAndGoesAfterItsWaits) {
  AidWorld w;
  w.load(R"({"name": "Hint", "template": "hints/Tip"})");
  w.frame();
  Tip* tip = w.get<Tip>("Hint");
  ASSERT_NE(tip, nullptr);
  // The colour takes the old alpha before the value is raised, so after this frame the icon is at
  // 0 while alphy already stands at 0.05.
  EXPECT_FLOAT_EQ(tip->tip->element.color.a, 0.0f) << "the first frame shows it transparent";
  EXPECT_EQ(tip->tip->element.color.r, 0.5f);
  // Starts at 1 because the frame above was already the first rising step.
  int rising = 1;
  float peak = tip->alphy;
  // op turns true when the first wait is over, so the loop counts the frames of the fade-in.
  while (!tip->op) {
    w.frame();
    ++rising;
    peak = std::max(peak, tip->alphy);
  }
  // 0.75 s at 45 frames a second, one step each frame.
  EXPECT_GE(rising, 34);
  // 0.75 * 45 = 33.75, so 34 frames are needed at least; the two more allow for the frame in which
  // the wait begins and the one in which it is noticed.
  EXPECT_LE(rising, 36);
  EXPECT_NEAR(peak, 0.05f * rising, 1e-4f);
  const float xBefore = tip->tip_x;
  w.frame();
  EXPECT_FLOAT_EQ(tip->tip_x, xBefore + 6) << "the icon keeps sliding while it fades out";
  EXPECT_LT(tip->alphy, peak);
  EXPECT_FLOAT_EQ(tip->strip->element.color.a, tip->tip->element.color.a);
  const double shownAt = w.engine().time().time();
  // The limit of 3 s ends the loop even if the hint never goes away.
  while (w.find("Hint") && w.engine().time().time() < shownAt + 3)
    w.frame();
  EXPECT_EQ(w.find("Hint"), nullptr);
  // Time stands at 1/45 s after the first frame, so the 2.3 s are counted from there, with two
  // frames of tolerance.
  EXPECT_NEAR(w.engine().time().time(), 2.3 + 1.0 / 45, 2.0 / 45) << "gone 2.3 s after it began";
}

// Slide and fade move by frames, the waits by game time. With time at 0 the icon gets to -315 +
// 1200 = 885 and alphy to 10, while op stays false.
TEST(Tip, KeepsSlidingAndFadingWhileTimeStandsStill) {
  AidWorld w;
  w.engine().setTimeScale(0.0f);
  w.load(R"({"name": "Hint", "template": "hints/Tip"})");
  w.frame(200);
  Tip* tip = w.get<Tip>("Hint");
  ASSERT_NE(tip, nullptr) << "the waits stand still";
  EXPECT_FALSE(tip->op);
  EXPECT_NEAR(tip->alphy, 200 * 0.05f, 1e-3f) << "unclamped";
  EXPECT_FLOAT_EQ(tip->tip_x, -315 + 200 * 6);
  w.engine().setTimeScale(1.0f);
  // 110 frames are 2.44 s, a little more than the 2.3 s the waits need.
  w.frame(110);
  EXPECT_EQ(w.find("Hint"), nullptr) << "and the overlay goes once time runs";
}

// The ball moved into and out of the hint volume a number of times.
struct SpawnCase {
  // Describes the save in failure messages only; the saved value itself is in savedLevel.
  const char* save;
  int savedLevel;  // -1: the key is missing
  int entries;
  int copies;
};

// A missing key and a stored 0 both let hints appear. A save with level 1 finished holds 2 and
// stops them, as does any later value listed here.
TEST(Instancy, SpawnsOneHintPerEntryOnlyBeforeLevelOneIsFinished) {
  const SpawnCase cases[] = {
      {"fresh save", -1, 2, 2},
      {"seeded, level 1 not finished", 0, 1, 1},
      {"level 1 finished", 2, 2, 0},
      {"every level finished", 41, 1, 0},
  };
  for (const SpawnCase& c : cases) {
    AidWorld w;
    // Written before the scene loads, so the spawner finds the value whenever it reads it.
    if (c.savedLevel >= 0) writeKey(w.engine(), keys::SavedLevel, c.savedLevel);
    w.load(R"({"name": "Volume", "template": "hints/TipVolume"},
        {"name": "Sphere", "tag": "Player", "position": [20, 0, 0], "components": [
          {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.5}]})");
    auto* ball = w.get<eng::Rigidbody>("Sphere");
    // The ball has to leave before it can enter again, so each round moves it in and back out with
    // two frames for the physics. Two rounds take 8 frames or 0.18 s, and the first hint is still
    // there when the copies are counted.
    for (int i = 0; i < c.entries; ++i) {
      ball->setPosition({0, 0, 0});
      w.frame(2);
      ball->setPosition({20, 0, 0});
      w.frame(2);
    }
    EXPECT_EQ(w.count("Tip(Clone)"), c.copies) << c.save;
    for (auto& o : w.engine().objects()) {
      if (o->name() != "Tip(Clone)") continue;
      const glm::vec3 p = o->transform().position();
      EXPECT_NEAR(glm::distance(p, Instancy::kSpawnPoint), 0.0f, 1e-3f) << c.save;
      // A quaternion and its negative are the same rotation, so w may be 1 or -1.
      EXPECT_NEAR(std::abs(o->transform().rotation().w), 1.0f, 1e-6f) << "no rotation";
      // Each copy slides its own icon along its own strip.
      const Tip* hint = o->getComponent<Tip>();
      ASSERT_NE(hint, nullptr);
      // The copy's references must lead to its own children; if they still led to the template or
      // to another copy, several hints would move one icon.
      EXPECT_EQ(hint->tip->transform().parent(), &o->transform()) << c.save;
      EXPECT_EQ(hint->strip->transform().parent(), &o->transform()) << c.save;
    }
    w.frame(110);
    EXPECT_EQ(w.count("Tip(Clone)"), 0) << c.save << ": every copy goes after its 2.3 s";
  }
}

// The fade's quad in the last GUI phase.
const eng::GuiQuad* fadeQuad(AidWorld& w, const Fadeinout& fade) {
  // Looks for the texture, since other GUI code can draw quads too; null means that the fade drew
  // nothing.
  for (const eng::GuiQuad* q : w.drawn().quads()) {
    if (q->texture == fade.fadeOutTexture) return q;
  }
  return nullptr;
}

// Alpha drops by 0.3 / 45 = 0.00667 for each GUI event, not for each frame. The four frames hold 1
// + 2 + 3 + 1 = 7 events, so it ends near 0.953.
TEST(Fadeinout, StepsOncePerGuiEvent) {
  AidWorld w;
  w.load(R"({"name": "Fade", "template": "hints/Fade"})");
  auto* fade = w.get<Fadeinout>("Fade");
  const float step = 0.3f * (1.0f / 45);
  struct Frame {
    const char* what;
    int events;
    std::function<void(eng::InputState&)> input;
  };
  const Frame frames[] = {
      {"a plain frame: the repaint", 1, [](eng::InputState&) {}},
      {"a finger down: press and repaint", 2,
       [](eng::InputState& in) {
         in.setTouches({eng::Touch{0, {100, 100}, {0, 0}, eng::TouchPhase::Began}});
       }},
      {"a quick click: press, release and repaint", 3,
       [](eng::InputState& in) {
         in.pressMouse(0);
         in.releaseMouse(0);
       }},
      {"nothing again", 1, [](eng::InputState&) {}},
  };
  float expected = 1.0f;
  for (const Frame& f : frames) {
    w.frame(f.input);
    expected -= f.events * step;
    EXPECT_NEAR(fade->alpha, expected, 1e-5f) << f.what;
  }
  const eng::GuiQuad* q = fadeQuad(w, *fade);
  ASSERT_NE(q, nullptr);
  expectRect(q->rect, 0, 0, 1280, 720, "covers the screen");
  EXPECT_NEAR(q->color.a, fade->alpha, 1e-6f);
}

TEST(Fadeinout, ClampsAtBothEndsAndHoldsWhileFrozen) {
  AidWorld w(800, 480);
  w.load(R"({"name": "Fade", "template": "hints/Fade"})");
  auto* fade = w.get<Fadeinout>("Fade");
  w.frame(160);  // 150 frames take it from 1 to 0
  EXPECT_EQ(fade->alpha, 0.0f);
  const eng::GuiQuad* q = fadeQuad(w, *fade);
  ASSERT_NE(q, nullptr) << "still drawn, transparent";
  expectRect(q->rect, 0, 0, 800, 480, "covers the screen");
  EXPECT_EQ(q->color.a, 0.0f);

  // Turns the direction round, and alpha climbs from 0 at the same pace: ten frames give 0.0667.
  fade->fadeOut();
  w.frame(10);
  EXPECT_NEAR(fade->alpha, 10 * 0.3f / 45, 1e-5f);
  w.engine().setTimeScale(0.0f);
  const float frozen = fade->alpha;
  w.frame(30);
  EXPECT_EQ(fade->alpha, frozen) << "no game time, no change";
  w.engine().setTimeScale(1.0f);
  // About 140 frames are enough for the rest of the way to 1; the others would overshoot without
  // the clamp.
  w.frame(200);
  EXPECT_EQ(fade->alpha, 1.0f);
}

TEST(Fadeinout, DrawsOverOtherScreens) {
  AidWorld w;
  // The fade comes first in the scene, so drawing in scene order would leave it under the label.
  w.load(R"({"name": "Fade", "template": "hints/Fade"},
      {"name": "Meter", "components": [{"type": "Rigidbody", "isKinematic": true},
                                       {"type": "Speed"}]})");
  w.frame(3);
  auto* fade = w.get<Fadeinout>("Fade");
  int fadeAt = -1, labelAt = -1;
  const auto& items = w.drawn().items;
  // Items are in drawing order and each index keeps its last match, so the larger index is the one
  // on top.
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (auto* q = std::get_if<eng::GuiQuad>(&items[i]); q && q->texture == fade->fadeOutTexture)
      fadeAt = i;
    if (std::holds_alternative<eng::GuiText>(items[i])) labelAt = i;
  }
  ASSERT_GE(fadeAt, 0);
  ASSERT_GE(labelAt, 0);
  EXPECT_GT(fadeAt, labelAt) << "the fade is drawn last, on top";
}

}  // namespace
}  // namespace game::test
