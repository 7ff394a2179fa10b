// Completions come between frames, never inside the call; the fake plays the scripted attempts.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/services/fake_services.h"

namespace eng {
namespace {

TEST(ServicesDelivery, CompletionsWaitForTheirFrameEndAndNeverRunInsideTheCall) {
  FakeServices fake;
  fake.scriptSignIn(true, 0);
  fake.scriptSignIn(false, 2);
  std::vector<std::string> ends;
  fake.signIn([&](bool ok) { ends.push_back(ok ? "first ok" : "first failed"); });
  fake.signIn([&](bool ok) { ends.push_back(ok ? "second ok" : "second failed"); });
  EXPECT_TRUE(ends.empty());
  EXPECT_FALSE(fake.isSignedIn());

  fake.deliverDue();  // the end of the calling frame
  EXPECT_EQ(ends, std::vector<std::string>{"first ok"});
  EXPECT_TRUE(fake.isSignedIn());
  fake.deliverDue();
  EXPECT_EQ(ends.size(), 1u);
  fake.deliverDue();
  EXPECT_EQ(ends, (std::vector<std::string>{"first ok", "second failed"}));
  // A failed attempt does not sign out a player who is signed in.
  EXPECT_TRUE(fake.isSignedIn());
  EXPECT_EQ(fake.pendingCount(), 0u);
}

TEST(ServicesDelivery, ACompletionQueuedByACompletionWaitsForTheNextFrameEnd) {
  FakeServices fake;
  int reports = 0;
  fake.signIn([&](bool) { fake.reportScore(5, "board", [&](bool) { ++reports; }); });
  fake.deliverDue();
  EXPECT_EQ(reports, 0);
  fake.deliverDue();
  EXPECT_EQ(reports, 1);
}

// A network client's results arrive on its own thread while the frame loop runs: every one is
// run, once, on the frame loop's thread.
TEST(ServicesDelivery, ResultsPostedFromAnotherThreadRunOnTheFrameLoopOnce) {
  FakeServices fake;
  constexpr int kPosts = 2000;
  const std::thread::id loop = std::this_thread::get_id();
  int ran = 0, offLoop = 0;
  std::atomic<bool> done{false};
  std::thread client([&] {
    for (int i = 0; i < kPosts; ++i)
      fake.post([&] {
        ++ran;
        offLoop += std::this_thread::get_id() != loop;
      });
    done = true;
  });
  while (!done)
    fake.deliverDue();
  client.join();
  fake.deliverDue();
  EXPECT_EQ(ran, kPosts);
  EXPECT_EQ(offLoop, 0);
  EXPECT_EQ(fake.pendingCount(), 0u);
}

TEST(ServicesDelivery, FakeRecordsEveryCallAndFailsReportsWhileSignedOut) {
  FakeServices fake;
  fake.otherAttempts = {false, 0};
  std::vector<bool> results;
  auto keep = [&](bool ok) { results.push_back(ok); };
  fake.activate();
  fake.signIn(keep);
  fake.reportScore(41234, "leaderboard_level_7", keep);
  fake.reportProgress("achievement_fire", 100.0, keep);
  fake.showLeaderboards();
  fake.showAchievements();
  fake.deliverDue();
  EXPECT_EQ(fake.log(),
            (std::vector<std::string>{"activate", "signIn", "reportScore leaderboard_level_7 41234",
                                      "reportProgress achievement_fire 100", "showLeaderboards",
                                      "showAchievements"}));
  EXPECT_EQ(fake.log("reportScore").size(), 1u);
  EXPECT_EQ(results, (std::vector<bool>{false, false, false}));

  fake.setSignedIn(true);
  fake.reportScore(1, "b", keep);
  fake.deliverDue();
  EXPECT_TRUE(results.back());
}

}  // namespace
}  // namespace eng
