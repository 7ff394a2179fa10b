// Every scene the game ships loads with the game's own classes and runs for a while without a
// loader error or a behaviour reporting a field its scene left unset: bad data is found here, not
// by a player.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/support/headless_game.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

std::vector<int> shippedScenes() {
  std::vector<int> scenes;
  for (const auto& entry : fs::directory_iterator(fs::path(QM_DATA_DIR) / "scenes")) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".json" &&
        std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      scenes.push_back(std::stoi(stem));
    }
  }
  std::sort(scenes.begin(), scenes.end());
  return scenes;
}

class ShippedScene : public testing::TestWithParam<int> {};

TEST_P(ShippedScene, LoadsAndRunsWithoutDataErrors) {
  HeadlessGame game;
  ASSERT_TRUE(game.ready()) << game.error();
  eng::Engine& engine = game.engine();
  ASSERT_NO_THROW(engine.loadSceneNow(GetParam()));
  engine.setTimeScale(1.0f);  // levels wait behind their start banner; let the hazards run too
  for (int i = 0; i < 135; ++i) {
    ASSERT_NO_THROW(eng::stepFrame(engine, HeadlessGame::kFrameNs)) << "frame " << i;
  }
  for (const std::string& line : engine.logLines()) {
    EXPECT_EQ(line.find("': field '"), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedScene, testing::ValuesIn(shippedScenes()),
                         [](const testing::TestParamInfo<int>& p) {
                           return "scene" + std::to_string(p.param);
                         });

}  // namespace
}  // namespace game::test
