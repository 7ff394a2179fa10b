// The menu's services widget: layout, the sign-in button's faces and spinner, score submission at
// the end of every attempt, and the one-time catch-up after a sign-in the player asked for.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "game/services/leaders.h"
#include "tests/game/services/services_world.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// 1920 x 1080: the sign-in button at (192, 901.8), the achievements button at (364.8, 901.8),
// both 153.6 pixels square; these are their centres.
constexpr float kSignInX = 268.8f, kAchieveX = 441.6f, kRowY = 978.6f;

// GoogleTest builds a new fixture for each test, so saved keys, scripted sign-ins and the call log
// start over every time. A test first scripts sign-ins and writes keys, then calls menu(), and
// only then runs frames, because the widget's first frame already begins a sign-in. Scripted
// results are used up in order, one per attempt, and otherAttempts answers the attempts after
// them.
class LeadersTest : public ::testing::Test {
 protected:
  // Loads the menu with a widget whose faces can be told apart; the first frame starts it.
  Leaders& menu() {
    world.loadWith("Leaders");
    Leaders* l = world.engine().findObjectOfType<Leaders>();
    // The faces are compared by identity, so each needs its own texture. They are set before any
    // frame runs because the widget picks its first face when it starts.
    l->Gplay = eng::makeSolidTexture(1, 1, 0xFF0000FF, "Gplay");
    l->Loady = eng::makeSolidTexture(1, 1, 0x00FF00FF, "Loady");
    l->Leaderboards = eng::makeSolidTexture(1, 1, 0x0000FFFF, "Leaderboards");
    return *l;
  }
  std::vector<std::string> progressReports() { return world.fake().log("reportProgress"); }
  // Both ends are included: setGolds(33, 33) writes just Gold33.
  void setGolds(int first, int last, int value = 1) {
    for (int n = first; n <= last; ++n)
      world.setKey(familyKey(keys::Gold, n), value);
  }

  ServicesWorld world;
};

TEST_F(LeadersTest, StartLaysOutTheRowActivatesAndSignsIn) {
  // A delay of 3 keeps the attempt pending through the single frame below, so the state checked is
  // the one before any result.
  world.fake().scriptSignIn(false, 3);
  Leaders& l = menu();
  world.frame();
  EXPECT_FLOAT_EQ(l.xy, 192.0f);
  EXPECT_FLOAT_EQ(l.yy, 901.8f);
  EXPECT_FLOAT_EQ(l.w, 153.6f);
  // Despite its name this is a horizontal position, the achievements button's left edge: 192 +
  // 153.6 + a gap of 19.2 = 364.8.
  EXPECT_FLOAT_EQ(l.yy2, 364.8f);
  EXPECT_THAT(world.fake().log(), ElementsAre("activate", "signIn"));
  // The automatic attempt leaves the sign-in face up; the Loady face belongs to attempts started
  // by the button.
  EXPECT_EQ(l.switchy, l.Gplay);
  EXPECT_FALSE(l.possible);
}

TEST_F(LeadersTest, AFailedFirstAttemptStillEndsInDoneAndSubmitsButNeverCatchesUp) {
  world.fake().scriptSignIn(false, 1);
  // Forty golds are plenty to earn achievements, so the empty progress list further down can only
  // mean that the automatic attempt skips the catch-up.
  setGolds(1, 40);
  world.setKey(keys::SavedLevel, 41);
  world.setKey("Best7", 41234);
  Leaders& l = menu();
  world.frame();
  // With a delay of 1 the attempt is still open after the frame that began it; scores go out when
  // it ends, one frame later.
  EXPECT_THAT(world.fake().log("reportScore"), IsEmpty());
  world.frame();
  EXPECT_EQ(l.switchy, l.Leaderboards);
  EXPECT_TRUE(l.possible);
  EXPECT_FALSE(l.rot);
  EXPECT_THAT(world.fake().log("reportScore"),
              ElementsAre("reportScore leaderboard_level_7 41234"));
  EXPECT_THAT(progressReports(), IsEmpty());
  // Unused is the saved mark that the catch-up has run. It must stay 0 here, or a later sign-in by
  // the button would report nothing.
  EXPECT_EQ(world.key(keys::Unused), 0);
}

TEST_F(LeadersTest, OnlyStoredBestTimesArePostedToTheirLevelsBoards) {
  struct Case {
    int level, best;
    const char* posted;  // null: nothing posted
  };
  // Levels up to 32 post under their own number and later ones to the bonus boards, counted from
  // 33: level 35 gives 35 - 32 = 3. The last row is the largest 32-bit int, which must come
  // through unchanged.
  const Case cases[] = {
      {1, NoBestTime, nullptr},
      {2, 0, nullptr},  // missing reads 0
      {3, -5, nullptr},
      {7, 41234, "reportScore leaderboard_level_7 41234"},
      {32, 1, "reportScore leaderboard_level_32 1"},
      {33, 999999999, "reportScore leaderboard_bonus_level_1 999999999"},
      {35, 61000, "reportScore leaderboard_bonus_level_3 61000"},
      {40, 2147483647, "reportScore leaderboard_bonus_level_8 2147483647"},
  };
  // Filled in rising level order, and ElementsAreArray compares order too, so the widget has to
  // post in that order.
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    world.setKey(familyKey(keys::Best, c.level), c.best);
    if (c.posted) expected.push_back(c.posted);
  }
  menu();
  world.frame();
  EXPECT_THAT(world.fake().log("reportScore"), ElementsAreArray(expected));
}

TEST_F(LeadersTest, AFreshlySeededSavePostsNothing) {
  PlayerPr(world.engine());
  menu();
  world.frame();
  EXPECT_THAT(world.fake().log("reportScore"), IsEmpty());
  // Proves that the widget did start, so the empty score list is not just a menu that never ran.
  EXPECT_EQ(world.fake().log("signIn").size(), 1u);
}

TEST_F(LeadersTest, TheButtonSignsInWithASpinnerThenOpensTheLeaderboards) {
  world.fake().scriptSignIn(false, 0);  // the automatic attempt
  world.fake().scriptSignIn(true, 3);   // the player's
  Leaders& l = menu();
  world.frame();
  EXPECT_TRUE(l.possible);
  world.fake().clearCalls();

  // The earlier failure already switched the face to Leaderboards, yet this click signs in: what
  // the button does follows the signed-in state, not the face.
  world.click(kSignInX, kRowY);
  EXPECT_THAT(world.fake().log(), ElementsAre("signIn"));
  EXPECT_EQ(l.switchy, l.Loady);
  EXPECT_TRUE(l.rot);
  // The release that clicks and the repaint after it each turn it by 2 degrees.
  EXPECT_FLOAT_EQ(l.angle, 4.0f);
  world.frame(2);
  // Two more frames at 2 degrees each: 4 + 4 = 8.
  EXPECT_FLOAT_EQ(l.angle, 8.0f);
  world.frame();  // the attempt ends at this frame's end
  EXPECT_FLOAT_EQ(l.angle, 0.0f);
  EXPECT_FALSE(l.rot);
  EXPECT_EQ(l.switchy, l.Leaderboards);
  // A successful button sign-in sets the mark even though this save has no golds to report.
  EXPECT_EQ(world.key(keys::Unused), 1);

  world.fake().clearCalls();
  world.click(kSignInX, kRowY);
  EXPECT_THAT(world.fake().log(), ElementsAre("showLeaderboards"));
  world.click(kAchieveX, kRowY);
  EXPECT_THAT(world.fake().log(), ElementsAre("showLeaderboards", "showAchievements"));
}

TEST_F(LeadersTest, TheAchievementsButtonAppearsOnlyOnceAnAttemptHasEnded) {
  world.fake().scriptSignIn(false, 5);
  menu();
  world.frame();
  // The attempt is still pending, so a click where the button will be must reach nothing.
  world.click(kAchieveX, kRowY);
  EXPECT_THAT(world.fake().log("showAchievements"), IsEmpty());
  world.frame(5);
  world.click(kAchieveX, kRowY);  // shown even though the player is signed out
  EXPECT_THAT(world.fake().log("showAchievements"), ElementsAre("showAchievements"));
}

TEST_F(LeadersTest, CatchUpRunsOnceAfterThePlayersSignInInTableOrder) {
  // The one scripted failure goes to the automatic attempt; every click after it succeeds at once,
  // within the click itself.
  world.fake().otherAttempts = {true, 0};
  world.fake().scriptSignIn(false, 0);
  setGolds(1, 12);
  world.setKey("Gold13", 0);
  world.setKey("Gold14", 1);
  world.setKey("Gold34", 1);
  world.setKey("Gold40", 2);  // only 1 counts
  world.setKey(keys::SavedLevel, 41);
  menu();
  world.frame();
  EXPECT_THAT(progressReports(), IsEmpty());

  world.click(kSignInX, kRowY);
  // ElementsAre is strict about order, so reordering the achievement table breaks this test.
  EXPECT_THAT(progressReports(),
              ElementsAre("reportProgress achievement_discoball 100",
                          "reportProgress achievement_the_king_of_quillmere 100",
                          "reportProgress achievement_outer_space 100",
                          "reportProgress achievement_basketball 100",
                          "reportProgress achievement_golden_winter 100",
                          "reportProgress achievement_welcome_to_the_fog_city 100",
                          "reportProgress achievement_football 100",
                          "reportProgress achievement_a_bit_higher 100",
                          "reportProgress achievement_bowling 100"));
  EXPECT_EQ(world.key(keys::Unused), 1);

  // Signed out again (elsewhere): the next button attempt only submits.
  world.fake().setSignedIn(false);
  world.fake().clearCalls();
  // A time stored only now shows that the second attempt still submits scores while the mark holds
  // back the catch-up.
  world.setKey("Best3", 30000);
  world.click(kSignInX, kRowY);
  EXPECT_THAT(progressReports(), IsEmpty());
  EXPECT_THAT(world.fake().log("reportScore"),
              ElementsAre("reportScore leaderboard_level_3 30000"));
}

TEST_F(LeadersTest, ASaveWithNothingEarnedReportsNothingAndIsStillMarkedDone) {
  world.fake().otherAttempts = {true, 0};
  world.fake().scriptSignIn(false, 0);
  // Level 40 and three golds fall short of every achievement in the catch-up.
  world.setKey(keys::SavedLevel, 40);
  setGolds(1, 3);
  menu();
  world.frame();
  world.click(kSignInX, kRowY);
  EXPECT_THAT(progressReports(), IsEmpty());
  EXPECT_EQ(world.key(keys::Unused), 1);
}

TEST_F(LeadersTest, AFailedButtonSignInLeavesTheCatchUpForALaterOneThatWorks) {
  world.fake().otherAttempts = {false, 0};
  setGolds(33, 33);
  menu();
  world.frame();
  world.click(kSignInX, kRowY);
  world.frame();
  EXPECT_THAT(progressReports(), IsEmpty());
  EXPECT_EQ(world.key(keys::Unused), 0);
  // One automatic attempt and one click. The failed click left the player signed out, so the next
  // click signs in again.
  EXPECT_EQ(world.fake().log("signIn").size(), 2u);

  world.fake().scriptSignIn(true, 0);
  world.click(kSignInX, kRowY);
  EXPECT_THAT(progressReports(), ElementsAre("reportProgress achievement_earth 100"));
  EXPECT_EQ(world.key(keys::Unused), 1);
}

TEST_F(LeadersTest, TwoAttemptsAtOnceSubmitTwiceAndCatchUpOnce) {
  world.fake().scriptSignIn(false, 0);
  world.fake().scriptSignIn(true, 2);
  world.fake().scriptSignIn(true, 2);
  world.setKey("Best1", 36000);
  setGolds(33, 33);
  menu();
  world.frame();
  world.fake().clearCalls();
  world.click(kSignInX, kRowY);
  world.click(kSignInX, kRowY);  // still signing in
  EXPECT_EQ(world.fake().log("signIn").size(), 2u);
  // Enough frames for both attempts to end. Each submits the score, but the first sets the mark,
  // so the second reports no achievement.
  world.frame(3);
  EXPECT_THAT(world.fake().log("reportScore"),
              ElementsAre("reportScore leaderboard_level_1 36000",
                          "reportScore leaderboard_level_1 36000"));
  EXPECT_THAT(progressReports(), ElementsAre("reportProgress achievement_earth 100"));
}

TEST_F(LeadersTest, AnAttemptEndingAfterTheMenuIsGoneDoesNothing) {
  world.fake().scriptSignIn(true, 2);
  world.setKey("Best1", 36000);
  menu();
  world.frame();
  world.loadWith("Earth", 1);  // the player left the menu before the sign-in ended
  world.frame(3);
  EXPECT_THAT(world.fake().log("reportScore"), IsEmpty());
  // The sign-in did complete, so the empty score list comes from the widget being gone and not
  // from an attempt still pending.
  EXPECT_TRUE(world.fake().isSignedIn());
}

}  // namespace
}  // namespace game::test
