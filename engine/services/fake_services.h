#pragma once
// A game-services client for tests: each sign-in attempt ends as the test scripted it (outcome and
// how many frame ends it takes), and every call is recorded in order.

#include <deque>
#include <string>
#include <vector>

#include "engine/services/game_services.h"

namespace eng {

class FakeServices : public GameServices {
 public:
  struct Attempt {
    bool succeeds = true;
    int frames = 0;  // frame ends before the attempt ends; 0 = the end of the calling frame
  };
  struct Call {
    std::string op;  // activate, signIn, reportScore, reportProgress, showLeaderboards, ...
    std::string id;  // leaderboard or achievement
    std::int64_t score = 0;
    double percent = 0.0;
    // "reportScore leaderboard_level_7 41234", "reportProgress achievement_fire 100", "signIn".
    std::string text() const;
  };

  // The next attempts end like this, in order; after them every attempt ends as `otherAttempts`.
  void scriptSignIn(bool succeeds, int frames = 0) { script_.push_back({succeeds, frames}); }
  Attempt otherAttempts;
  // How reports complete (their success also needs the player signed in when they are made).
  bool reportsSucceed = true;
  int reportFrames = 0;

  // Signs the player in or out at once, as another app on the device could.
  void setSignedIn(bool on) { signedIn_ = on; }

  const std::vector<Call>& calls() const { return calls_; }
  // The texts of the calls, optionally only those of one operation.
  std::vector<std::string> log(const std::string& op = "") const;
  void clearCalls() { calls_.clear(); }

  void activate() override;
  void signIn(Completion done) override;
  bool isSignedIn() const override { return signedIn_; }
  void reportScore(std::int64_t score, std::string leaderboardId, Completion done) override;
  void reportProgress(std::string achievementId, double percent, Completion done) override;
  void showLeaderboards() override { calls_.push_back({"showLeaderboards", "", 0, 0.0}); }
  void showAchievements() override { calls_.push_back({"showAchievements", "", 0, 0.0}); }

 private:
  void completeReport(Completion done);

  std::deque<Attempt> script_;
  std::vector<Call> calls_;
  bool signedIn_ = false;
};

}  // namespace eng
