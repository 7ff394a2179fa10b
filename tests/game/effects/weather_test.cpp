// The menu's snow and rain copies end themselves on the pages and skies they don't belong to.

#include <gtest/gtest.h>

#include "game/effects/weather.h"
#include "game/frontend/menushka.h"
#include "tests/game/effects/effects_fixture.h"

namespace game {
namespace {

using test::EffectsWorld;

// Spawned copies carry the template object's name with "(Clone)" added, and the tests count them
// by that name.
constexpr const char* kSnow = "Light Snow 1(Clone)";
constexpr const char* kRain = "FX_Rain(Clone)";

// Starts each test with a scene that holds just a camera. The tests then steer the effects through
// the two things they react to: the menu page number and the skybox material.
class Weather : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.ready()) << world.error();
    world.scene(3, R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]}]})");
    world.load(3);
  }
  // The page number is static and outlives the world, so it is reset to keep one test's page from
  // reaching the next.
  void TearDown() override { menushka::window = 0; }
  eng::GameObject* spawn(const char* templ) {
    return world.engine().spawn(world.engine().loader().loadTemplate(templ));
  }
  // The path becomes the material's name, which is what the rain looks at. An empty path removes
  // the skybox altogether.
  void sky(const std::string& path) {
    auto m = std::make_shared<eng::Material>(eng::ShaderKind::Skybox);
    m->name = path;
    world.render().setSkybox(path.empty() ? nullptr : m);
  }
  EffectsWorld world;
};

// Only pages 3, 4 and 5 end the snow. Numbers outside the known pages, such as -1 and 6, leave it
// alone.
TEST(SnowPages, OnlyTheOtherStagePagesEndTheSnow) {
  const struct {
    int page;
    bool leaves;
  } cases[] = {{0, false},  {2, false},  {3, true},    {4, true},    {5, true},   {7, false},
               {10, false}, {70, false}, {600, false}, {700, false}, {-1, false}, {6, false}};
  for (const auto& c : cases)
    EXPECT_EQ(snowLeavesOn(c.page), c.leaves) << "page " << c.page;
}

// Both the folder and the extension are optional, and a null material gives an empty name, so a
// scene without a skybox can be asked too.
TEST(MaterialNames, AreTheFileNameWithoutFolderOrExtension) {
  eng::Material m;
  m.name = "/data/materials/menu/CityBox.json";
  EXPECT_EQ(materialName(&m), "CityBox");
  m.name = "CityBox";
  EXPECT_EQ(materialName(&m), "CityBox");
  EXPECT_EQ(materialName(nullptr), "");
}

TEST_F(Weather, SnowGoesOnTheCanyonPageAndANewCopyComesBackOnWinter) {
  menushka::window = page::Winter;
  ASSERT_NE(spawn("effects/snow"), nullptr);
  world.frame(3);
  EXPECT_EQ(world.alive(kSnow), 1);
  menushka::window = page::Canyon;
  world.frame();
  EXPECT_EQ(world.alive(kSnow), 0);
  // The page has to change before the new copy is spawned, or that copy would end itself in its
  // first frame as the last one did.
  menushka::window = page::Winter;
  spawn("effects/snow");
  world.frame();
  EXPECT_EQ(world.alive(kSnow), 1);
}

// The first copy survives scene loads, so returning to the menu would pile up copies unless later
// ones removed themselves.
TEST_F(Weather, SnowIsKeptFirstAcrossLoadsAndLaterCopiesGo) {
  spawn("effects/snow");
  world.frame();
  world.load(3);
  EXPECT_EQ(world.alive(kSnow), 1) << "the first copy outlives the load";
  spawn("effects/snow");
  world.frame();
  EXPECT_EQ(world.alive(kSnow), 1);
}

// The name has to match in full and in case: CityBox2, cityBox and MyCityBox all end the rain, as
// does having no skybox.
TEST_F(Weather, RainStaysOnlyUnderTheCitySkyByItsWholeName) {
  const struct {
    const char* sky;
    bool stays;
  } cases[] = {{"materials/menu/CityBox.json", true},    {"materials/menu/WinterBox.json", false},
               {"materials/menu/CityBox2.json", false},  {"materials/menu/cityBox.json", false},
               {"materials/menu/MyCityBox.json", false}, {"", false}};
  for (const auto& c : cases) {
    // The rain is kept first: each case starts without a copy.
    world.engine().destroy(world.engine().find(kRain));
    // Lets the removal take effect before the next copy appears, which would otherwise be the
    // later one and go.
    world.frame();
    sky(c.sky);
    spawn("effects/rain");
    world.frame();
    EXPECT_EQ(world.alive(kRain), c.stays ? 1 : 0) << "sky '" << c.sky << "'";
  }
}

TEST_F(Weather, RainGoesTheFrameAfterTheSkyChangesAndStaysWhateverThePage) {
  sky("materials/menu/CityBox.json");
  menushka::window = page::City;
  spawn("effects/rain");
  world.frame(2);
  ASSERT_EQ(world.alive(kRain), 1);
  // Only the page changes here while the sky stays the city's, which shows that the rain follows
  // the sky and not the page number.
  menushka::window = page::Settings;  // a page that sets no sky
  world.frame();
  EXPECT_EQ(world.alive(kRain), 1);
  sky("materials/menu/ForestBox.json");
  world.frame();
  EXPECT_EQ(world.alive(kRain), 0);
}

}  // namespace
}  // namespace game
