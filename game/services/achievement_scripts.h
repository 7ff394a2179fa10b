#pragma once
// The achievement scripts: small behaviours that report achievements from the objects that carry
// them, while the player is signed in. One class does the work from a table row per script; the
// names scene files use are thin types over it.

#include <array>
#include <span>

#include "engine/core/component.h"
#include "game/services/achievement_checks.h"

namespace eng {
class Registry;
}

namespace game {

enum class ScriptId {
  Earth,
  Discoball,
  Christmas,
  Sviborg,
  Fire,
  Watermelon,
  Eye,
  Smile,  // bonus-level objects
  GoldenWinter,
  GoldenCanyon,
  GoldenForst,
  GoldenCity,         // stage golds
  DeathAchievements,  // death-count effects
  SilentLeague,
  SpaceGolf,
  SwampVolley,
  NoirLeague,
  RoomBowl,
  AquaBasket,     // ball-themed props
  King,           // the completion trigger
  estAchievemnt,  // unconditional: rides on the flame volumes' death-count effect
  Count
};

struct ScriptRow {
  const char* name;
  bool onEntry;  // reports when something enters its trigger volume instead of when it starts
  std::array<AchievementCheck, 5> checks;
  int checkCount;
};

const ScriptRow& scriptRow(ScriptId id);

class AchievementScript : public eng::Behaviour {
 public:
  void start() override;
  void onTriggerEnter(eng::Collider& other) override;
  const ScriptRow& row() const { return *row_; }

 protected:
  explicit AchievementScript(ScriptId id) : row_(&scriptRow(id)) {}

 private:
  void report();
  const ScriptRow* row_;
};

template <ScriptId Id>
class Achiever : public AchievementScript {
 public:
  Achiever() : AchievementScript(Id) {}
};

using Earth = Achiever<ScriptId::Earth>;
using Discoball = Achiever<ScriptId::Discoball>;
using Christmas = Achiever<ScriptId::Christmas>;
using Sviborg = Achiever<ScriptId::Sviborg>;
using Fire = Achiever<ScriptId::Fire>;
using Watermelon = Achiever<ScriptId::Watermelon>;
using Eye = Achiever<ScriptId::Eye>;
using Smile = Achiever<ScriptId::Smile>;
using GoldenWinter = Achiever<ScriptId::GoldenWinter>;
using GoldenCanyon = Achiever<ScriptId::GoldenCanyon>;
using GoldenForst = Achiever<ScriptId::GoldenForst>;
using GoldenCity = Achiever<ScriptId::GoldenCity>;
using DeathAchievements = Achiever<ScriptId::DeathAchievements>;
using SilentLeague = Achiever<ScriptId::SilentLeague>;
using SpaceGolf = Achiever<ScriptId::SpaceGolf>;
using SwampVolley = Achiever<ScriptId::SwampVolley>;
using NoirLeague = Achiever<ScriptId::NoirLeague>;
using RoomBowl = Achiever<ScriptId::RoomBowl>;
using AquaBasket = Achiever<ScriptId::AquaBasket>;
using King = Achiever<ScriptId::King>;
using estAchievemnt = Achiever<ScriptId::estAchievemnt>;

// Every script under its name in the table.
void registerAchievementScripts(eng::Registry& registry);

}  // namespace game
