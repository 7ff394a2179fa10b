#include "game/common/progress.h"

#include "engine/core/engine.h"
#include "engine/store/store.h"

namespace game {

std::string familyKey(std::string_view prefix, int level) {
  return std::string(prefix) + std::to_string(level);
}

int readKey(eng::Engine& engine, std::string_view key) {
  return engine.store().getInt(key);
}

void writeKey(eng::Engine& engine, std::string_view key, int value) {
  engine.store().setInt(key, value);
}

namespace {

// The seeding's keys and values in their order; `write` decides what is written.
template <class Write>
void seedKeys(Write write) {
  write(std::string(keys::SavedLevel), 0);
  for (int n = 1; n <= kLevelCount; ++n)
    write(familyKey(keys::Best, n), NoBestTime);
  for (int n = 1; n <= kLevelCount; ++n)
    write(familyKey(keys::ParTime, n), kStarTimes[n - 1]);
}

}  // namespace

void PlayerPr(eng::Engine& engine) {
  seedKeys([&](const std::string& key, int value) { writeKey(engine, key, value); });
}

void SeedMissingKeys(eng::Engine& engine) {
  seedKeys([&](const std::string& key, int value) {
    if (!engine.store().hasKey(key)) writeKey(engine, key, value);
  });
}

std::string LevelTimeText(int t) {
  const int minutes = t / 60000;
  const int seconds = t / 1000 - (t / 60000) * 60;
  const int hundredths = t / 10 - (t / 1000) * 100;
  return std::to_string(minutes) + ". " + std::to_string(seconds) + ". " +
         std::to_string(hundredths);
}

}  // namespace game
