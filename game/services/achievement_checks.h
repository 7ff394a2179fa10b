#pragma once
// Achievement reports as tables of checks: each check is tested by itself, in order, and reports
// its achievements (progress 100, result ignored) when it holds. The achievement scripts and the
// one-time catch-up both run on these.

#include <array>
#include <span>

namespace eng {
class Engine;
class GameServices;
}  // namespace eng

namespace game {

struct AchievementCheck {
  enum class Test { Always, KeyEquals, GoldsAll };
  Test test = Test::Always;
  const char* key = nullptr;  // KeyEquals: the key, read at the moment of the test
  int value = 0;
  int first = 0, last = 0;                    // GoldsAll: Gold<first> ... Gold<last> all equal 1
  std::array<const char*, 2> achievements{};  // the second may be null
};

constexpr AchievementCheck always(const char* a) {
  return {AchievementCheck::Test::Always, nullptr, 0, 0, 0, {a, nullptr}};
}
constexpr AchievementCheck keyEquals(const char* key, int value, const char* a) {
  return {AchievementCheck::Test::KeyEquals, key, value, 0, 0, {a, nullptr}};
}
constexpr AchievementCheck goldsAll(int first, int last, const char* a, const char* b = nullptr) {
  return {AchievementCheck::Test::GoldsAll, nullptr, 0, first, last, {a, b}};
}

// Runs the checks in order; returns how many reports were made.
int reportChecks(eng::Engine& engine, eng::GameServices& services,
                 std::span<const AchievementCheck> checks);

// Reports one achievement as complete, ignoring the result.
void reportAchievement(eng::GameServices& services, const char* achievement);

}  // namespace game
