// The gallery scene with the whole game registered: every hazard template loads, no behaviour
// reports a field left unset, and the scene plays for a while without losing the ball to NaN.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/app.h"
#include "engine/app/platform.h"
#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "game/common/progress.h"
#include "game/register.h"

namespace game {
void registerHazardClasses(eng::Registry& registry);
}

namespace game::test {
namespace {

TEST(Gallery, LoadsAndPlaysWithEveryFieldSet) {
  eng::Registry registry;
  eng::registerEngineClasses(registry);
  registerGameClasses(registry);
  registerHazardClasses(registry);
  eng::Engine engine(registry, eng::EngineSettings{QM_DATA_DIR, nullptr});
  eng::MemoryStore store;
  engine.setStore(&store);
  eng::AppOptions o;
  o.headless = true;
  o.dataDir = QM_DATA_DIR;
  std::string error;
  auto platform = eng::Platform::create(engine, o, &error);
  ASSERT_TRUE(platform) << error;
  PlayerPr(engine);
  ASSERT_NO_THROW(engine.loadSceneNow(101));
  engine.input().pressKey("f");
  engine.runFrame(22'222'222);
  engine.input().beginFrame();
  engine.input().releaseKey("f");
  for (int i = 0; i < 45 * 8; ++i) {
    engine.runFrame(22'222'222);
    engine.input().beginFrame();
  }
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
