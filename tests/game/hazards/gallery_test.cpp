// The gallery scene with the whole game registered: every hazard template loads, no behaviour
// reports a field left unset, and the scene plays for a while without losing the ball to NaN.

#include <gtest/gtest.h>

#include <cmath>

#include "game/common/progress.h"
#include "tests/game/support/headless_game.h"

namespace game::test {
namespace {

TEST(Gallery, LoadsAndPlaysWithEveryFieldSet) {
  HeadlessGame game;
  ASSERT_TRUE(game.ready()) << game.error();
  eng::Engine& engine = game.engine();
  PlayerPr(engine);
  ASSERT_NO_THROW(engine.loadSceneNow(101));
  engine.input().pressKey("f");
  game.frame();
  engine.input().releaseKey("f");
  game.frame(45 * 8);
  for (const std::string& line : engine.logLines())
    EXPECT_EQ(line.find("is not set"), std::string::npos) << line;
  EXPECT_EQ(engine.sceneIndex(), 101);
  ASSERT_NE(engine.find("Sphere"), nullptr);
  const glm::vec3 p = engine.find("Sphere")->transform().position();
  EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
  EXPECT_GE(engine.timeScale(), 1.0f) << "the level started";
}

}  // namespace
}  // namespace game::test
