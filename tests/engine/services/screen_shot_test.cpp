// The local leaderboards and achievements screens drawn in a real GL context: the screen is
// darkened around the panel and the texts are there. Writes the pictures to QM_SHOT_DIR when set.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/app.h"
#include "engine/app/frame.h"
#include "engine/app/platform.h"
#include "engine/core/engine.h"
#include "engine/render/render_components.h"
#include "engine/services/local_services.h"
#include "engine/services/services_module.h"
#include "engine/store/store.h"

namespace eng {
namespace {

std::string shotPath(const std::string& name) {
  const char* dir = std::getenv("QM_SHOT_DIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/" + name;
}

// The pager's ">" button, at the right end of the line under the title.
void clickNext(Engine& engine) {
  const float W = static_cast<float>(engine.screenWidth());
  const float H = static_cast<float>(engine.screenHeight());
  engine.input().setMousePosition({W * 0.82f - W * 0.03f, H - H * 0.22f});
  engine.input().pressMouse(0);
  engine.input().releaseMouse(0);
  stepFrame(engine, 22'222'222);
  stepFrame(engine, 22'222'222);
}

TEST(ServicesScreens, BothScreensDrawOverTheGame) {
  Registry registry;
  registerEngineClasses(registry);
  Engine engine(registry, EngineSettings{QM_DATA_DIR, nullptr});
  MemoryStore store;
  engine.setStore(&store);
  AppOptions options;
  options.headless = true;
  options.screenshot = "yes";
  std::string error;
  auto platform = Platform::create(engine, options, &error);
  if (!platform) GTEST_SKIP() << "no GL context: " << error;
  engine.setScreenSize(options.screenW, options.screenH);
  // The menu's sky colour behind the screens.
  engine.createObject("Camera")->addComponent<Camera>()->clearFlags = "color";
  const std::string file = shotPath("services-shot.db");
  std::filesystem::remove(file);
  // Other players of this machine, so the board shows places.
  for (auto [player, ms] : {std::pair{"Oskar", 41870}, std::pair{"Ann", 52300}}) {
    LocalServices other({file, player, 0, {}});
    other.signIn({});
    other.deliverDue();
    other.reportScore(ms, "leaderboard_level_7", {});
  }
  auto* local = engine.addSystem(std::make_unique<ServicesModule>(
      std::make_unique<LocalServices>(LocalServicesSettings{file, "Mira", 0, {}})));
  GameServices& s = local->services();
  s.signIn({});
  stepFrame(engine, 22'222'222);
  const std::pair<int, const char*> scores[] = {{45120, "leaderboard_level_7"},
                                                {38990, "leaderboard_level_1"},
                                                {61000, "leaderboard_bonus_level_3"}};
  for (auto [ms, board] : scores)
    s.reportScore(ms, board, {});
  for (const char* a : {"achievement_golden_winter", "achievement_fire", "achievement_earth"})
    s.reportProgress(a, 100.0, {});
  s.reportProgress("achievement_the_king_of_quillmere", 40.0, {});

  s.showLeaderboards();
  stepFrame(engine, 22'222'222);
  stepFrame(engine, 22'222'222);
  // Step to the level 7 board: bonus level 3, level 1, level 7.
  for (int i = 0; i < 2; ++i)
    clickNext(engine);
  ASSERT_TRUE(platform->screenshot(engine, shotPath("services-leaderboards.png"), &error)) << error;
  s.showAchievements();
  stepFrame(engine, 22'222'222);
  ASSERT_TRUE(platform->screenshot(engine, shotPath("services-achievements.png"), &error)) << error;
}

}  // namespace
}  // namespace eng
