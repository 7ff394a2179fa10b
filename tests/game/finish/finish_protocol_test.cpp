/*
 * Checks what happens when something enters a level's finish volume: the run time, best time, star
 * flags and level progress go into the save, and the result screen appears. Most tests seed a
 * save, load a level, set the static clock GUIS::timi and run one frame, in which the ball already
 * inside the volume finishes the run. Keys and screen elements are then compared with the expected
 * outcome. The last tests cover the registered finish classes and the star effect.
 */
#include <gtest/gtest.h>

#include "game/level/screen/guis.h"
#include "tests/game/finish/finish_world.h"

namespace game::test {
namespace {

constexpr eng::Color kReached{1.0f, 0.82f, 0.2f, 1.0f};  // as the finish templates set them
constexpr eng::Color kNotReached{0.45f, 0.48f, 0.58f, 1.0f};

// Level 7's star time on a seeded save is 58999 ms.
struct RecordCase {
  const char* name;
  // Without seeding, the best and star times both read 0.
  bool seeded;
  int storedBest;  // written after the seeding, when seeded
  int run;         // the clock at the finish
  int bestAfter;
  // Decides the colour of the achievement text, independently of the star.
  bool newRecord;
  bool star;
};

// Both comparisons are strict, so each limit is tested at equality and one millisecond below.
// Record and star are judged apart: 58998 earns the star though the best of 40000 stands, and
// 70000 is a record with no star.
const RecordCase kRecordCases[] = {
    {"equal to the best stores nothing", true, 50000, 50000, 50000, false, true},
    {"one ms under the best stores it", true, 50000, 49999, 49999, true, true},
    {"equal to the star time earns no star", true, 40000, 58999, 40000, false, false},
    {"one ms under the star time earns it", true, 40000, 58998, 40000, false, true},
    {"first finish beats NoBestTime", true, NoBestTime, 70000, 70000, true, false},
    // Never seeded: the best reads 0, which counts as no time yet; the star time reads 0.
    {"unseeded save records the run but no star", false, 0, 30000, 30000, true, false},
};

TEST(FinishRecord, StoresBestAndStarStrictly) {
  for (const RecordCase& c : kRecordCases) {
    SCOPED_TRACE(c.name);
    FinishWorld w;
    if (c.seeded) {
      // Constructing the temporary seeds the save. The case's best time is written afterwards so
      // that it replaces the seeded one.
      PlayerPr(w.engine());
      w.setKey("Best7", c.storedBest);
    }
    w.loadLevel(7);
    // The next frame finishes the level at once, so the clock must hold the run's time before it.
    GUIS::timi = c.run;
    w.frame();
    FinishController* f = w.controller();
    ASSERT_TRUE(f->nextlevel) << "the ball inside the volume finishes at the first step";
    EXPECT_EQ(w.key("lvl7"), c.run);
    EXPECT_EQ(w.key("Best7"), c.bestAfter);
    EXPECT_EQ(f->achieve->element.color, c.newRecord ? kReached : kNotReached);
    EXPECT_EQ(f->YourTime->element.text, LevelTimeText(c.run));
    EXPECT_EQ(f->BestTime->element.text, LevelTimeText(c.bestAfter));
    // The three flags are written together; without a star they have to read 0.
    for (const char* flag : {"Bonus7", "Bonusball7", "Gold7"})
      EXPECT_EQ(w.key(flag), c.star ? 1 : 0) << flag;
    EXPECT_EQ(f->par->element.color, c.star ? kReached : kNotReached);
    EXPECT_EQ(w.count("unlock(Clone)"), c.star ? 1 : 0);
    EXPECT_EQ(w.count("GUIElements"), 0) << "the in-level screen is removed";
    EXPECT_TRUE(f->getComponent<eng::AudioSource>()->isPlaying()) << "the chime plays";
    EXPECT_EQ(w.engine().timeScale(), 1.0f);
  }
}

TEST(FinishRecord, ShowsEveryElementButTheButtonsAtTheFinish) {
  FinishWorld w;
  PlayerPr(w.engine());
  // Passing false keeps the first frame from finishing the level, so the hidden state can be seen
  // before the trigger is called by hand.
  w.loadLevel(3, false);
  w.frame();
  FinishController* f = w.controller();
  const std::vector<eng::Component*> shownAtFinish = {
      f->Finished.get(), f->YourTime.get(), f->BestTime.get(), f->Back.get(),
      f->achieve.get(),  f->par.get(),      f->elapsed.get(),  f->best_time.get(),
      f->back1.get(),    f->back2.get(),    f->back3.get(),    f->back4.get()};
  const std::vector<eng::Component*> buttons = {f->Retry.get(), f->NextLevel.get(), f->Quit.get(),
                                                f->shop.get()};
  for (eng::Component* c : shownAtFinish)
    EXPECT_FALSE(c->enabled()) << c->gameObject().name() << " hidden before the finish";
  for (eng::Component* c : buttons)
    EXPECT_FALSE(c->enabled()) << c->gameObject().name() << " hidden before the finish";

  GUIS::timi = 41230;
  // Calling the handler directly, with no frame in between, separates what it shows itself from
  // what waits for the later pass.
  f->onTriggerEnter(*w.engine().find("Sphere")->getComponent<eng::Collider>());
  for (eng::Component* c : shownAtFinish)
    EXPECT_TRUE(c->enabled()) << c->gameObject().name();
  for (eng::Component* c : buttons)
    EXPECT_FALSE(c->enabled()) << c->gameObject().name() << " waits for the late pass";
  EXPECT_EQ(f->Finished->element.text, "FINISHED!");
  EXPECT_EQ(f->YourTime->element.text, "0. 41. 23");
  EXPECT_EQ(f->BestTime->element.text, "0. 41. 23") << "a new best shows as the best";
  // 41230 ms splits into 0 minutes, 41 seconds and 230 ms; the last field keeps hundredths, so it
  // holds 23.
  EXPECT_EQ(std::tie(f->min, f->sec, f->milli), std::make_tuple(0, 41, 23));
  w.frame();
  for (eng::Component* c : buttons)
    EXPECT_TRUE(c->enabled()) << c->gameObject().name();
}

// Finishing 1, 2, ... 40 in turn carries SavedLevel from 0 to 41; before each level, finishing
// the one after it (out of turn) leaves the counter alone, and replaying level 1 does too.
TEST(FinishRecord, ProgressStepOfEveryRow) {
  FinishWorld w;
  PlayerPr(w.engine());
  // Each call reloads the level and finishes it in one frame; the time of 20000 doesn't matter to
  // the progress counter.
  auto finish = [&](int level) {
    w.loadLevel(level);
    GUIS::timi = 20000;
    w.frame();
  };
  for (const FinishRow& row : kFinishTable) {
    const int n = row.level;
    SCOPED_TRACE("level " + std::to_string(n));
    const int before = w.key("SavedLevel");
    // The counter skips 1: finishing level 1 takes it from 0 straight to 2, and from then on it
    // equals the number of the level whose turn it is.
    ASSERT_EQ(before, n == 1 ? 0 : n);
    ASSERT_EQ(row.savedTested, before);
    // Level 40 is the last row, so it has no following level to try out of turn.
    if (n < 40) {
      finish(n + 1);
      EXPECT_EQ(w.key("SavedLevel"), before) << "out of turn";
    }
    finish(n);
    EXPECT_EQ(w.key("SavedLevel"), n == 1 ? 2 : n + 1);
    if (n == 1) {
      finish(1);
      EXPECT_EQ(w.key("SavedLevel"), 2) << "a replay of level 1";
    }
  }
  EXPECT_EQ(w.key("SavedLevel"), 41);
}

TEST(FinishRecord, ASecondEntryRecordsAgain) {
  FinishWorld w;
  PlayerPr(w.engine());
  w.loadLevel(7);
  GUIS::timi = 30000;
  w.frame();
  FinishController* f = w.controller();
  ASSERT_EQ(w.count("unlock(Clone)"), 1);
  // Clearing the flag and stopping the sound make the second entry's effects visible; otherwise
  // the leftovers of the first would satisfy the checks.
  w.setKey("Gold7", 0);  // e.g. a tampered save: the flags are simply written again
  f->getComponent<eng::AudioSource>()->stop();

  // 50 ms slower than the best but still under the star time of 58999, so the star is earned again
  // while the best stays. The first star effect is still alive, which is why two are counted.
  GUIS::timi = 30050;  // any collider entering later
  f->onTriggerEnter(*w.engine().find("Sphere")->getComponent<eng::Collider>());
  EXPECT_EQ(w.key("lvl7"), 30050);
  EXPECT_EQ(w.key("Best7"), 30000) << "slower than the best";
  EXPECT_EQ(w.key("Gold7"), 1);
  EXPECT_EQ(w.count("unlock(Clone)"), 2);
  EXPECT_TRUE(f->getComponent<eng::AudioSource>()->isPlaying());
  EXPECT_EQ(f->achieve->element.color, kReached) << "a colour once reached stays";
  EXPECT_EQ(w.key("SavedLevel"), 0) << "level 7 at 0 is not its turn";
}

// A crate without gravity rests inside the finish volume in place of the ball. The scene also
// lacks the in-level screen, so removing that screen must cope with finding nothing.
TEST(FinishRecord, AnyColliderFinishes) {
  FinishWorld w;
  PlayerPr(w.engine());
  w.scene(5, R"({"objects": [
    {"name": "Crate", "tag": "Untagged", "position": [0, 0.2, 0], "components": [
       {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider", "size": [0.3, 0.3, 0.3]}]},
    {"template": "finish/nl5"}]})");
  w.engine().loadSceneNow(5);
  GUIS::timi = 12345;
  w.frame();
  EXPECT_EQ(w.key("lvl5"), 12345) << "no tag is tested, and no GUIElements is needed";
  EXPECT_TRUE(w.controller()->nextlevel);
}

// Makes one object of each registered class and checks that it is tied to its own table row. Level
// 32 alone has no NextLevel field and alone uses layout B; levels 1 to 31 use A and those after 32
// use C.
TEST(FinishClasses, FortyRegisteredOverTheTable) {
  FinishWorld w;
  for (const FinishRow& row : kFinishTable) {
    const std::string name = "nl" + std::to_string(row.level);
    const eng::ClassInfo* cls = w.engine().registry().find(name);
    ASSERT_NE(cls, nullptr) << name;
    // The new component belongs to this pointer; the cast below only borrows it and must not
    // outlive the loop pass.
    const std::unique_ptr<eng::Component> owner = cls->make();
    auto* made = dynamic_cast<FinishController*>(owner.get());
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(made->row().level, row.level);
    EXPECT_EQ(cls->field("NextLevel") != nullptr, row.level != 32) << name;
    EXPECT_EQ(row.layout, row.level <= 31   ? ResultLayout::A
                          : row.level == 32 ? ResultLayout::B
                                            : ResultLayout::C);
    for (const char* field : {"Finished", "shop", "loady", "unlock", "chpok", "reached", "color"})
      EXPECT_NE(cls->field(field), nullptr) << name << "." << field;
  }
}

// The stars fly out over the result screen, in front of its panel, and the effect goes by itself.
TEST(StarEffect, FliesOutInFrontOfTheResultScreenAndRemovesItself) {
  FinishWorld w;
  w.scene(50, R"({"objects": []})");
  w.engine().loadSceneNow(50);
  eng::Engine& e = w.engine();
  eng::GameObject* fx = e.spawn(e.loader().loadTemplate("finish/unlock"), {1, 2, 3}, {1, 0, 0, 0});
  ASSERT_NE(fx, nullptr);
  ASSERT_GT(fx->transform().childCount(), 2);
  auto* star = fx->transform().child(0)->gameObject().getComponent<eng::ScreenTexture>();
  ASSERT_NE(star, nullptr);
  // A lower depth is drawn further in front, so the stars must stay below -1.
  EXPECT_LT(star->element.depth, -1);  // the result screen's front row draws at -1
  // Reads the rectangle afresh on each call, since the star both moves and shrinks.
  auto centre = [&] {
    const eng::GuiRect& r = star->element.rect;
    return glm::vec2(r.x + r.w / 2, r.y + r.h / 2);
  };
  w.frame();  // it lays its stars out when it starts
  const float startSide = star->element.rect.w;
  // 0.12 of the 720 pixel height is 86.4; the tolerance leaves room for rounding and the first
  // frame's shrinking.
  EXPECT_NEAR(startSide, 0.12f * 720, 2);
  w.frame(10);
  EXPECT_GT(glm::length(centre()), 20);
  EXPECT_LT(star->element.rect.w, startSide);
  // The effect has removed itself after this, so fx and star no longer point to live objects and
  // only the count by name may be used.
  w.frame(60);  // past its 1.4 s
  EXPECT_EQ(w.count("unlock(Clone)"), 0);
}

}  // namespace
}  // namespace game::test
