#pragma once
// The game-services client as the game sees it: activation, sign-in with a completion, the
// signed-in flag, score and achievement reports, and the client's own leaderboards and
// achievements screens.
//
// Completions never run inside the call that was given them: a backend queues them and the
// services module (services_module.h) runs the due ones at the end of every frame, so game code
// sees results on the frame loop, between frames, exactly as it would from a platform client. A
// client whose results arrive on a thread of its own (a network client) hands them over with
// post(); the queue is the only state shared across threads.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class Gui;

class GameServices {
 public:
  using Completion = std::function<void(bool success)>;

  virtual ~GameServices() = default;

  virtual void activate() = 0;
  virtual void signIn(Completion done) = 0;
  virtual bool isSignedIn() const = 0;
  // Scores are in the leaderboard's own unit (this game: milliseconds, lower is better).
  virtual void reportScore(std::int64_t score, std::string leaderboardId, Completion done) = 0;
  virtual void reportProgress(std::string achievementId, double percent, Completion done) = 0;
  virtual void showLeaderboards() = 0;
  virtual void showAchievements() = 0;

  // A screen of the backend's own over the game; the services module draws it while it is open.
  virtual bool screenOpen() const { return false; }
  virtual void drawScreen(Gui& /*gui*/) {}
  virtual void closeScreen() {}
  // Why the backend can't work ("" when it can), for the developer log.
  virtual std::string problem() const { return ""; }

  // Runs every queued completion that is due at this frame end, on the calling (frame-loop)
  // thread. Completions queued while these run wait for the next frame end.
  void deliverDue();
  size_t pendingCount() const;

  // From any thread: `fn` runs on the frame loop at the next frame end.
  void post(std::function<void()> fn) { later(0, std::move(fn)); }

 protected:
  // Queues `fn` for the end of a frame: 0 = the next frame end, n = n frame ends after it. Safe
  // from any thread.
  void later(int frameEnds, std::function<void()> fn);

 private:
  struct Pending {
    long due = 0;
    std::function<void()> fn;
  };
  mutable std::mutex mutex_;  // guards pending_ and frameEnds_
  std::vector<Pending> pending_;
  long frameEnds_ = 0;
};

// Calls `done` when it is set: callers may pass an empty completion.
inline void complete(const GameServices::Completion& done, bool success) {
  if (done) done(success);
}

}  // namespace eng
