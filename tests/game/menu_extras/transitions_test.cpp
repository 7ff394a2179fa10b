#include <gtest/gtest.h>

#include <string>

#include "engine/render/render_components.h"
#include "game/frontend/menushka.h"
#include "game/frontend/transitions.h"
#include "tests/game/menu_extras/menu_extras_world.h"

namespace game::test {
namespace {

// A menu-like scene: a camera with the follower in front of it, and a starting sky that no page
// uses. The probe templates are the game's overlays with stand-ins for the snow and rain.
class Overlays : public testing::Test {
 protected:
  void SetUp() override {
    world.write("templates/probe/Snow.json", R"({"name": "Light Snow 1"})");
    world.write("templates/probe/Rain.json", R"({"name": "FX_Rain"})");
    world.write("templates/probe/In.json", R"({"name": "In", "template": "transitions/In",
        "set": {":BackgroundAlpha": {"Out": "probe/Out"}}})");
    world.write("templates/probe/Out.json", R"({"name": "Out", "template": "transitions/Out",
        "set": {":BackGroundAlpha2": {"Snow": "probe/Snow", "Rain": "probe/Rain"}}})");
    world.load(0, R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3, -6],
         "components": [{"type": "Camera"}], "children": [{"name": "Follower", "position": [0, 0, 1]}]}]})");
    start = std::make_shared<eng::Material>(eng::ShaderKind::Skybox);
    start->name = "StartSky";
    world.render().setSkybox(start);
  }
  void TearDown() override { menushka::window = 0; }

  // Spawns the fade-in as the menu's click does, at the follower.
  eng::GameObject* click(const std::string& templ = "probe/In") {
    eng::Transform& at = world.engine().find("Follower")->transform();
    return world.engine().spawn(world.engine().loader().loadTemplate(templ), at.position(),
                                at.rotation());
  }
  // The sky's material file name without its folder and extension.
  std::string sky() {
    const auto& m = world.render().skybox();
    return m ? fs::path(m->name).stem().string() : "";
  }
  static float alphaOf(eng::GameObject* o) {
    return o->getComponent<eng::MeshRenderer>()->material().color().a;
  }
  // One frame up to the end of its routines, so a test sees objects that destroy themselves in it.
  void partFrame(std::int64_t ns) {
    eng::Engine& e = world.engine();
    e.beginFrame(ns);
    e.physicsPhase();
    e.updatePhase();
  }
  void finishFrame() {
    world.engine().renderPhase();
    world.engine().guiPhase();
    world.engine().endFrame();
  }

  MenuExtrasWorld world;
  eng::MaterialPtr start;
};

TEST_F(Overlays, OutFollowsThePageShownWhenItStarts) {
  struct Case {
    int pageAtClick, pageAtHandover;
    const char* sky;  // "StartSky": unchanged
    int snow, rain;
  };
  const Case cases[] = {
      {page::Main, page::Winter, "WinterBox", 1, 0},
      {page::Winter, page::Main, "WinterBox", 1, 0},
      {page::Winter, page::Canyon, "CanyonBox", 0, 0},
      {page::Canyon, page::Forest, "ForestBox", 0, 0},
      {page::Forest, page::City, "CityBox", 0, 1},
      {page::Winter, page::BonusLevels, "BonusBox", 0, 0},
      {page::Winter, page::Settings, "StartSky", 0, 0},  // left the stages within the fade
      {page::City, page::Shop, "StartSky", 0, 0},
      {page::City, page::Rate, "StartSky", 0, 0},
      {page::City, 1, "StartSky", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pageAtClick) + " -> " + std::to_string(c.pageAtHandover));
    world.render().setSkybox(start);
    menushka::window = c.pageAtClick;
    click();
    world.frame(10);
    EXPECT_EQ(sky(), "StartSky");  // still fading in: nothing changed yet
    menushka::window = c.pageAtHandover;
    world.frame(50);
    EXPECT_EQ(sky(), c.sky);
    EXPECT_EQ(world.count("Light Snow 1(Clone)"), c.snow);
    EXPECT_EQ(world.count("FX_Rain(Clone)"), c.rain);
    EXPECT_EQ(world.count("In(Clone)") + world.count("Out(Clone)"), 0);
    for (const char* name : {"Light Snow 1(Clone)", "FX_Rain(Clone)"})
      world.engine().destroy(world.engine().find(name));
    world.frame();
  }
}

TEST_F(Overlays, FadeInHandsOverToFadeOutOverOneSecond) {
  menushka::window = page::Canyon;
  eng::GameObject* in = click();
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->name(), "In(Clone)");
  EXPECT_EQ(in->transform().position(), world.engine().find("Follower")->transform().position());
  const float dt = MenuExtrasWorld::kFrameNs / 1e9f;
  // 0.5 s at 1/45 s a frame: the wait ends in the 24th frame, after 24 steps of 2 dt.
  for (int n = 1; n <= 24; ++n) {
    partFrame(MenuExtrasWorld::kFrameNs);
    ASSERT_EQ(world.count("In(Clone)"), n < 24 ? 1 : 0) << n;
    EXPECT_NEAR(alphaOf(in), 2 * dt * n, 1e-4) << n;
    finishFrame();
  }
  EXPECT_GT(2 * dt * 24, 1.0f);  // the last step overshoots: nothing clamps it
  // Out started in the same frame, before its GUI: the sky changed behind a covered screen.
  ASSERT_EQ(world.count("Out(Clone)"), 1);
  eng::GameObject* out = world.engine().find("Out(Clone)");
  EXPECT_EQ(sky(), "CanyonBox");
  EXPECT_EQ(alphaOf(out), 1.0f);
  for (int n = 1; n <= 23; ++n) {
    partFrame(MenuExtrasWorld::kFrameNs);
    EXPECT_NEAR(alphaOf(out), 1 - 2 * dt * n, 1e-4) << n;
    ASSERT_EQ(world.count("Out(Clone)"), n < 23 ? 1 : 0) << n;
    finishFrame();
  }
  EXPECT_LT(1 - 2 * dt * 23, 0.0f);
}

TEST_F(Overlays, LongFramesWriteAlphaUnclamped) {
  menushka::window = page::Forest;
  click();
  // Frames of 0.3 s: In waits from 0.3 s to 0.9 s of game time, Out from 0.9 s to 1.5 s.
  struct Step {
    const char* overlay;
    float alpha;
    bool gone;  // destroyed by its routine in this frame
  };
  const Step steps[] = {{"In(Clone)", 0.6f, false},
                        {"In(Clone)", 1.2f, false},
                        {"In(Clone)", 1.8f, true},
                        {"Out(Clone)", 0.4f, false},
                        {"Out(Clone)", -0.2f, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.overlay) + " " + std::to_string(s.alpha));
    eng::GameObject* o = world.engine().find(s.overlay);
    ASSERT_NE(o, nullptr);
    partFrame(300'000'000);
    EXPECT_NEAR(alphaOf(o), s.alpha, 1e-5);
    EXPECT_EQ(world.count(s.overlay), s.gone ? 0 : 1);
    finishFrame();
  }
  EXPECT_EQ(sky(), "ForestBox");
}

TEST_F(Overlays, OverlappingTransitionsEachApplyTheirPage) {
  // Canyon to City in two quick clicks: both overlays start on page 5.
  menushka::window = page::City;
  click();
  world.frame(5);
  click();
  world.frame(5);
  EXPECT_EQ(world.count("In(Clone)"), 2);
  world.frame(60);
  EXPECT_EQ(sky(), "CityBox");
  EXPECT_EQ(world.count("FX_Rain(Clone)"), 2);
  EXPECT_EQ(world.count("In(Clone)") + world.count("Out(Clone)"), 0);
}

TEST_F(Overlays, TimeScaleZeroHoldsTheFade) {
  menushka::window = page::Canyon;
  eng::GameObject* in = click();
  world.engine().setTimeScale(0);
  world.frame(60);
  EXPECT_EQ(world.count("In(Clone)"), 1);
  EXPECT_EQ(alphaOf(in), 0.0f);
  world.engine().setTimeScale(1);
  world.frame(50);
  EXPECT_EQ(sky(), "CanyonBox");
}

TEST_F(Overlays, OverlayDataWithGapsChangesWhatItCanAndSaysWhatIsMissing) {
  // A renderer-less Out with two skies: the City page has no sky here, but its rain still starts.
  world.write("templates/probe/Bare.json", R"({"name": "Bare", "components": [
      {"type": "BackGroundAlpha2", "mat": ["materials/menu/WinterBox.json", null],
       "Rain": "probe/Rain"}]})");
  world.write("templates/probe/BareIn.json", R"({"name": "BareIn", "components": [
      {"type": "BackgroundAlpha", "Out": "probe/Bare"}]})");
  struct Case {
    int page;
    const char* sky;
    int rain;
    bool logs;
  };
  const Case cases[] = {
      {page::Main, "WinterBox", 0, false},
      {page::Canyon, "StartSky", 0, true},  // a null entry
      {page::City, "StartSky", 1, true},    // past the end of the list
      {page::Settings, "StartSky", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    world.render().setSkybox(start);
    const size_t linesBefore = world.engine().logLines().size();
    menushka::window = c.page;
    click("probe/BareIn");
    world.frame(50);
    EXPECT_EQ(sky(), c.sky);
    EXPECT_EQ(world.count("FX_Rain(Clone)"), c.rain);
    EXPECT_EQ(world.count("BareIn(Clone)") + world.count("Bare(Clone)"), 0);
    EXPECT_EQ(world.engine().logLines().size() > linesBefore, c.logs);
    world.engine().destroy(world.engine().find("FX_Rain(Clone)"));
    world.frame();
  }
}

TEST_F(Overlays, GameTemplatesRunTheirChain) {
  menushka::window = page::Forest;
  eng::GameObject* in = click("transitions/In");
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->name(), "In(Clone)");
  world.frame(24);
  EXPECT_EQ(world.count("Out(Clone)"), 1);
  world.frame(26);
  EXPECT_EQ(sky(), "ForestBox");
  EXPECT_EQ(world.count("Out(Clone)"), 0);
  EXPECT_TRUE(world.engine().logLines().empty());
}

}  // namespace
}  // namespace game::test
