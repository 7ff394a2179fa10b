#pragma once
// Saved progress: the integer keys every part of the game reads and writes, one access rule, the
// new-save seeding and the level-time text. A missing key reads 0.

#include <array>
#include <string>
#include <string_view>

namespace eng {
class Engine;
}

namespace game {

namespace keys {
inline constexpr const char* SavedLevel = "SavedLevel";
inline constexpr const char* Coins = "Coins";
inline constexpr const char* Spent = "Spent";
inline constexpr const char* Ball = "Ball";
inline constexpr const char* Rated = "Rated";
inline constexpr const char* ShopFrom = "ShopFrom";
inline constexpr const char* Ads = "Ads";
inline constexpr const char* AudioVolume = "Audio_volume";
inline constexpr const char* Accelerometer = "Accelerometer";
inline constexpr const char* QualityLevel = "QualityLevel";
inline constexpr const char* FlameCounter = "flameCounter";
inline constexpr const char* GuilCounter = "guilCounter";
inline constexpr const char* MineCounter = "mineCounter";
inline constexpr const char* Unused = "Unused";
// Families: prefix + level number in decimal ("Best7").
inline constexpr const char* Lvl = "lvl";
inline constexpr const char* Best = "Best";
inline constexpr const char* ParTime = "ParTime";
inline constexpr const char* Bonus = "Bonus";
inline constexpr const char* Bonusball = "Bonusball";
inline constexpr const char* Gold = "Gold";
inline constexpr const char* BestMinutesLvl = "BestMinutesLvl";
inline constexpr const char* BestSecondsLvl = "BestSecondsLvl";
inline constexpr const char* BestSemisecondsLvl = "BestSemisecondsLvl";
}  // namespace keys

inline constexpr int kLevelCount = 40;      // scenes 1..40
inline constexpr int kMainLevelCount = 32;  // scenes 1..32; 33..40 are the bonus levels
inline constexpr int NoBestTime = 1000000000;

// Star times ("Star Time") of levels 1..40 in ms; each is 1 ms short of a whole second.
inline constexpr std::array<int, kLevelCount> kStarTimes = {
    36999, 34999, 56999, 25999, 57999, 33999, 58999, 45999, 96999, 54999,
    34999, 68999, 44999, 22999, 51999, 35999, 52999, 24999, 63999, 38999,
    24999, 58999, 63999, 47999, 41999, 38999, 82999, 38999, 45999, 80999,
    67999, 47999, 58999, 42999, 63999, 41999, 51999, 59999, 46999, 45999};

// "Best" + 7 -> "Best7".
std::string familyKey(std::string_view prefix, int level);

// The one access rule for saved progress.
int readKey(eng::Engine& engine, std::string_view key);
void writeKey(eng::Engine& engine, std::string_view key, int value);

// New-save seeding: SavedLevel 0, every Best<N> at NoBestTime, every ParTime<N> from the star-time
// table, in that order. Nothing else is touched.
void PlayerPr(eng::Engine& engine);
// The same keys, each written only where the save holds no value for it yet: a record, a star time
// or the progress counter already there stays.
void SeedMissingKeys(eng::Engine& engine);

// "minutes. seconds. hundredths" of a level time in ms, integer divisions, no leading zeros.
std::string LevelTimeText(int ms);

}  // namespace game
