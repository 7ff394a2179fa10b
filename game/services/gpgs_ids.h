#pragma once
// GPGSIds: every leaderboard and achievement identifier by name, from one table.

#include <array>

#ifdef QM_GPGS_ID_TABLE
#include QM_GPGS_ID_TABLE
#else
#include "game/services/gpgs_id_table.h"
#define QM_GPGS_IDS QM_GPGS_DEFAULT_IDS
#endif

namespace game {

struct GPGSIds {
#define QM_GPGS_CONSTANT(name, id) static constexpr const char* name = id;
  QM_GPGS_IDS(QM_GPGS_CONSTANT)
#undef QM_GPGS_CONSTANT
};

// The leaderboard of level 1 ... 40 (bonus levels 33 ... 40 have boards of their own numbers).
const char* leaderboardOfLevel(int level);

}  // namespace game
