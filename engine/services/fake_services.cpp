/*
 * Each call is recorded first; sign-ins and reports then choose their outcome at once and hand it
 * to later() with the number of frames to wait. A sign-in that succeeds sets signedIn_, which
 * reports read.
 */
#include "engine/services/fake_services.h"

#include <sstream>

namespace eng {

std::string FakeServices::Call::text() const {
  std::ostringstream out;
  out << op;
  if (!id.empty()) out << ' ' << id;
  // Chosen by operation, not by value, so a score of 0 is still written.
  if (op == "reportScore") out << ' ' << score;
  if (op == "reportProgress") out << ' ' << percent;
  return out.str();
}

std::vector<std::string> FakeServices::log(const std::string& op) const {
  std::vector<std::string> lines;
  for (const Call& c : calls_) {
    if (op.empty() || c.op == op) lines.push_back(c.text());
  }
  return lines;
}

void FakeServices::activate() {
  calls_.push_back({"activate", "", 0, 0.0});
}

void FakeServices::signIn(Completion done) {
  calls_.push_back({"signIn", "", 0, 0.0});
  Attempt attempt = otherAttempts;
  if (!script_.empty()) {
    attempt = script_.front();
    script_.pop_front();
  }
  // A failed attempt leaves a player who was signed in (elsewhere) signed in.
  later(attempt.frames, [this, attempt, done = std::move(done)] {
    // Set before the completion runs, so a callback that asks isSignedIn() sees true.
    if (attempt.succeeds) signedIn_ = true;
    complete(done, attempt.succeeds);
  });
}

void FakeServices::completeReport(Completion done) {
  // Settled when the report is made: a sign-in that ends before the delivery does not turn it into
  // a success.
  const bool ok = reportsSucceed && signedIn_;
  later(reportFrames, [ok, done = std::move(done)] { complete(done, ok); });
}

void FakeServices::reportScore(std::int64_t score, std::string leaderboardId, Completion done) {
  calls_.push_back({"reportScore", std::move(leaderboardId), score, 0.0});
  completeReport(std::move(done));
}

void FakeServices::reportProgress(std::string achievementId, double percent, Completion done) {
  calls_.push_back({"reportProgress", std::move(achievementId), 0, percent});
  completeReport(std::move(done));
}

}  // namespace eng
