/*
 * Walks a table of checks against the stored keys and sends a full-progress report for the
 * achievements of those that hold; the outcome of one check never affects the next.
 */
#include "game/services/achievement_checks.h"

#include "engine/services/game_services.h"
#include "game/common/progress.h"

namespace game {

namespace {

bool holds(eng::Engine& engine, const AchievementCheck& check) {
  switch (check.test) {
    case AchievementCheck::Test::Always:
      return true;
    case AchievementCheck::Test::KeyEquals:
      return readKey(engine, check.key) == check.value;
    case AchievementCheck::Test::GoldsAll:
      // Both ends count, so 1 to 4 reads up to four keys and 33 to 33 just one; the first flag
      // that is not 1 settles it.
      for (int n = check.first; n <= check.last; ++n) {
        if (readKey(engine, familyKey(keys::Gold, n)) != 1) return false;
      }
      return true;
  }
  return false;
}

}  // namespace

void reportAchievement(eng::GameServices& services, const char* achievement) {
  services.reportProgress(achievement, 100.0, [](bool) {});
}

int reportChecks(eng::Engine& engine, eng::GameServices& services,
                 std::span<const AchievementCheck> checks) {
  int reports = 0;
  for (const AchievementCheck& check : checks) {
    if (!holds(engine, check)) continue;
    for (const char* achievement : check.achievements) {
      // Checks with one achievement leave the second slot null.
      if (!achievement) continue;
      reportAchievement(services, achievement);
      ++reports;
    }
  }
  return reports;
}

}  // namespace game
