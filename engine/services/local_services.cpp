#include "engine/services/local_services.h"

#include <cctype>
#include <cstdio>

namespace eng {

std::string timeScoreText(std::int64_t ms) {
  if (ms < 0) return std::to_string(ms);
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", static_cast<long long>(ms / 60000),
                static_cast<long long>(ms / 1000 % 60), static_cast<long long>(ms / 10 % 100));
  return text;
}

std::string titleOf(const std::string& id) {
  std::string title = id;
  for (const char* prefix : {"leaderboard_", "achievement_"}) {
    const std::string p = prefix;
    if (title.size() > p.size() && title.compare(0, p.size(), p) == 0) title.erase(0, p.size());
  }
  for (char& c : title)
    if (c == '_') c = ' ';
  if (!title.empty())
    title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
  return title;
}

LocalServices::LocalServices(LocalServicesSettings settings) : settings_(std::move(settings)) {
  if (!settings_.formatScore) settings_.formatScore = timeScoreText;
  db_ = ServicesDb::open(settings_.path, &problem_);
}

void LocalServices::signIn(Completion done) {
  // Without a usable file nothing could be kept: the player stays signed out.
  const bool ok = db_ != nullptr;
  later(settings_.signInFrames, [this, ok, done = std::move(done)] {
    if (ok) signedIn_ = true;
    complete(done, ok);
  });
}

void LocalServices::reportScore(std::int64_t score, std::string leaderboardId, Completion done) {
  const bool ok = signedIn_ && db_ && db_->saveScore(settings_.player, leaderboardId, score);
  later(0, [ok, done = std::move(done)] { complete(done, ok); });
}

void LocalServices::reportProgress(std::string achievementId, double percent, Completion done) {
  const bool ok = signedIn_ && db_ && db_->saveProgress(settings_.player, achievementId, percent);
  later(0, [ok, done = std::move(done)] { complete(done, ok); });
}

void LocalServices::open(Screen s) {
  screen_ = s;
  board_ = 0;
  page_ = 0;
}

}  // namespace eng
