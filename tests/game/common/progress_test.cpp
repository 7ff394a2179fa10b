/*
 * Checks how level times are written as text, how the save is seeded and how per-level keys are
 * named. The seeding tests work on an engine with an in-memory store: an unwritten key reads 0,
 * and PlayerPr then fills in the progress, best-time and star-time keys without touching others.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "game/common/progress.h"

namespace game {
namespace {

// The store is declared before the engine, so it is destroyed after the engine that holds its
// address.
struct Save {
  eng::Registry registry;
  eng::MemoryStore store;
  eng::Engine engine{registry, eng::EngineSettings{"/nonexistent", nullptr}};
  Save() { engine.setStore(&store); }
};

// Minutes, seconds, then hundredths cut down, not rounded: 125070 is 2 min, 5 s and 70 ms, giving
// "2. 5. 7".
TEST(LevelTimeText, SplitsMillisecondsWithoutLeadingZeros) {
  const std::pair<int, const char*> cases[] = {
      {0, "0. 0. 0"},       {999, "0. 0. 99"},    {1000, "0. 1. 0"},
      {59999, "0. 59. 99"}, {60000, "1. 0. 0"},   {65432, "1. 5. 43"},
      {125070, "2. 5. 7"},  {36999, "0. 36. 99"}, {NoBestTime, "16666. 40. 0"},
  };
  for (auto [ms, text] : cases)
    EXPECT_EQ(LevelTimeText(ms), text) << ms;
}

TEST(Seeding, FreshSaveReadsZeroUntilSeeded) {
  Save s;
  EXPECT_EQ(readKey(s.engine, "Best1"), 0) << "not NoBestTime before seeding";
  EXPECT_EQ(readKey(s.engine, keys::SavedLevel), 0);
  EXPECT_TRUE(s.store.entries().empty());
}

TEST(Seeding, WritesProgressBestAndStarTimesAndNothingElse) {
  Save s;
  writeKey(s.engine, keys::Coins, 120);
  writeKey(s.engine, "Gold3", 1);
  PlayerPr(s.engine);
  EXPECT_EQ(readKey(s.engine, keys::SavedLevel), 0);
  for (int n = 1; n <= kLevelCount; ++n) {
    EXPECT_EQ(readKey(s.engine, familyKey(keys::Best, n)), NoBestTime) << n;
  }
  EXPECT_EQ(readKey(s.engine, "ParTime1"), 36999);
  EXPECT_EQ(readKey(s.engine, "ParTime9"), 96999);
  EXPECT_EQ(readKey(s.engine, "ParTime33"), 58999);
  EXPECT_EQ(readKey(s.engine, "ParTime40"), 45999);
  EXPECT_EQ(readKey(s.engine, keys::Coins), 120);
  EXPECT_EQ(readKey(s.engine, "Gold3"), 1);
  // 1 + 40 + 40 seeded keys beside the two written before.
  EXPECT_EQ(s.store.entries().size(), 83u);

  // A copy, so the second seeding can't change it.
  auto before = s.store.entries();
  PlayerPr(s.engine);
  EXPECT_EQ(s.store.entries(), before) << "seeding twice leaves the same values";
}

TEST(Seeding, EveryStarTimeIsOneMillisecondShortOfASecond) {
  for (int t : kStarTimes)
    EXPECT_EQ(t % 1000, 999) << t;
}

TEST(FamilyKey, AppendsTheLevelInDecimal) {
  EXPECT_EQ(familyKey(keys::Best, 7), "Best7");
  EXPECT_EQ(familyKey(keys::ParTime, 40), "ParTime40");
}

}  // namespace
}  // namespace game
