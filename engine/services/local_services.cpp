/*
 * Turns sign-ins and score or progress reports into reads and writes of a ServicesDb. The database
 * is opened on first need by opened(), whose result, good or bad, is kept for later calls. Each
 * outcome is settled during the call, but its completion is queued with later() and runs from
 * deliverDue(). The signed-in flag is raised there too, so reports made before that frame end
 * fail. Helpers turn scores and identifiers into display text and read the catalogue of names.
 */
#include "engine/services/local_services.h"

#include <cctype>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/data/assets.h"

namespace eng {

// Hundredths are cut off, not rounded, so 59999 gives "0:59.99" and the seconds never read 60.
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
    // A prefix goes only when something follows it, so the title of a bare "leaderboard_" is not
    // emptied.
    if (title.size() > p.size() && title.compare(0, p.size(), p) == 0) title.erase(0, p.size());
  }
  for (char& c : title)
    if (c == '_') c = ' ';
  if (!title.empty())
    title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
  return title;
}

namespace {

bool readEntries(const nlohmann::json& j, const char* list,
                 std::vector<ServicesCatalog::Entry>* out, std::string* why) {
  // A missing list is allowed and leaves *out empty; only a list of the wrong shape fails.
  if (!j.contains(list)) return true;
  if (!j[list].is_array()) {
    *why = std::string("'") + list + "' is not a list";
    return false;
  }
  for (const nlohmann::json& e : j[list]) {
    if (!e.is_object() || !e.contains("id") || !e["id"].is_string() || !e.contains("name") ||
        !e["name"].is_string()) {
      *why = std::string("an entry of '") + list + "' needs an \"id\" and a \"name\"";
      return false;
    }
    out->push_back({e["id"].get<std::string>(), e["name"].get<std::string>()});
  }
  return true;
}

}  // namespace

bool ServicesCatalog::read(const std::string& path, ServicesCatalog* out, std::string* error) {
  std::string text;
  if (!readWholeFile(path, &text)) {
    *error = "The services catalogue '" + path + "' cannot be read";
    return false;
  }
  // With exceptions off, bad syntax gives a discarded value that is not an object, so the first
  // wording of `why` covers it. Entries gather in a local catalogue, so a failure halfway leaves
  // *out untouched.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  std::string why = "it is not a JSON object";
  ServicesCatalog c;
  if (j.is_object() && readEntries(j, "leaderboards", &c.leaderboards, &why) &&
      readEntries(j, "achievements", &c.achievements, &why)) {
    *out = std::move(c);
    return true;
  }
  *error = "The services catalogue '" + path + "' is not usable: " + why;
  return false;
}

LocalServices::LocalServices(LocalServicesSettings settings) : settings_(std::move(settings)) {
  if (!settings_.formatScore) settings_.formatScore = timeScoreText;
  // Without the catalogue the screens still list what the file holds.
  if (!settings_.catalog.empty())
    ServicesCatalog::read(settings_.catalog, &catalog_, &catalogProblem_);
}

const LocalServices& LocalServices::opened() const {
  if (opened_) return *this;
  // Set before the attempt, so a file that fails to open is not tried again on every call or drawn
  // frame.
  opened_ = true;
  db_ = ServicesDb::open(settings_.path, &problem_);
  if (db_) problem_ = db_->notice();  // rows ignored are said once, like a problem
  if (problem_.empty()) problem_ = catalogProblem_;
  return *this;
}

void LocalServices::signIn(Completion done) {
  // Without a usable file nothing could be kept: the player stays signed out.
  const bool ok = opened().db_ != nullptr;
  // With signInFrames at 1, the sign-in completes at the second frame end from now, because 0
  // already means the next one.
  later(settings_.signInFrames, [this, ok, done = std::move(done)] {
    if (ok) signedIn_ = true;
    complete(done, ok);
  });
}

// The row is written at once and only the completion waits. A score slower than the stored one
// still reports success, since the write itself did not fail.
void LocalServices::reportScore(std::int64_t score, std::string leaderboardId, Completion done) {
  const bool ok =
      signedIn_ && opened().db_ && db_->saveScore(settings_.player, leaderboardId, score);
  later(0, [ok, done = std::move(done)] { complete(done, ok); });
}

void LocalServices::reportProgress(std::string achievementId, double percent, Completion done) {
  const bool ok =
      signedIn_ && opened().db_ && db_->saveProgress(settings_.player, achievementId, percent);
  later(0, [ok, done = std::move(done)] { complete(done, ok); });
}

void LocalServices::open(Screen s) {
  screen_ = s;
  board_ = 0;
  page_ = 0;
}

}  // namespace eng
