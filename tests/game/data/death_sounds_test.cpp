// Every death a player can meet in the shipped scenes makes itself heard: each death volume in
// scenes 0 ... 40, the ones their spawners bring in while the level runs included, carries its
// death sound, and a volume that kills by fire has the burst it shows at the ball.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "game/level/deaths/deaths.h"
#include "tests/game/support/headless_game.h"

namespace game::test {
namespace {

struct Tally {
  int volumes = 0, withSound = 0;
};

std::string where(int scene, const eng::GameObject& o) {
  return "scene " + std::to_string(scene) + ": " + o.name();
}

// Checks the death volumes present now; `seen` keeps each counted once across the frames.
void check(int scene, eng::Engine& engine, std::set<const eng::Component*>* seen, Tally* t) {
  for (const auto& o : engine.objects()) {
    if (!o->alive()) continue;
    for (auto* d : o->getComponents<TriggerDeath>()) {
      if (!seen->insert(d).second) continue;
      ++t->volumes;
      t->withSound += d->regularDeath != nullptr;
      EXPECT_NE(d->regularDeath, nullptr) << where(scene, *o) << " dies in silence";
      if (d->fired) {
        EXPECT_TRUE(d->explode) << where(scene, *o) << " burns with no burst";
      }
    }
    for (auto* m : o->getComponents<Miny>()) {
      if (!seen->insert(m).second) continue;
      ++t->volumes;
      t->withSound += m->exply != nullptr;
      EXPECT_NE(m->exply, nullptr) << where(scene, *o);
      EXPECT_TRUE(m->explosion) << where(scene, *o) << " has no explosion to show";
    }
    for (auto* m : o->getComponents<Mine>()) {
      if (!seen->insert(m).second) continue;
      ++t->volumes;
      t->withSound += m->explode != nullptr;
      EXPECT_NE(m->explode, nullptr) << where(scene, *o);
    }
  }
}

TEST(ShippedDeaths, EveryDeathVolumeOfScenesZeroToFortyHasItsDeathSound) {
  Tally tally;
  for (int scene = 0; scene <= 40; ++scene) {
    HeadlessGame game;
    ASSERT_TRUE(game.ready()) << game.error();
    eng::Engine& engine = game.engine();
    engine.loadSceneNow(scene);
    engine.setTimeScale(1.0f);  // past the start banner, so the spawners fire
    std::set<const eng::Component*> seen;
    // Spawned hazards (saws) come and go: look every half second of a few cycles.
    for (int half = 0; half < 12; ++half) {
      game.frame(22);
      check(scene, engine, &seen, &tally);
    }
  }
  std::printf("death volumes with a sound: %d of %d\n", tally.withSound, tally.volumes);
  EXPECT_GT(tally.volumes, 100);
}

}  // namespace
}  // namespace game::test
