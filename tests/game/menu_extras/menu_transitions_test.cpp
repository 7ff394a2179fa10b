#include <gtest/gtest.h>

#include <string>

#include "engine/render/render_components.h"
#include "tests/game/frontend/menu_fixture.h"

namespace game::test {
namespace {

// The menu scene from data/ with its real overlay templates.
class MenuTransitions : public testing::Test {
 protected:
  std::string sky() {
    const auto& m = run.engine().system<eng::RenderModule>()->skybox();
    return m ? fs::path(m->name).stem().string() : "";
  }
  void setSky(const std::string& name) {
    auto m = std::make_shared<eng::Material>(eng::ShaderKind::Skybox);
    m->name = name;
    run.engine().system<eng::RenderModule>()->setSkybox(m);
  }
  int overlays() { return run.alive("In(Clone)") + run.alive("Out(Clone)"); }
  // Presses a textured button; true when the press started a transition.
  bool press(const std::string& file) {
    EXPECT_EQ(overlays(), 0) << "an earlier transition is still running";
    EXPECT_TRUE(run.clickTextured(file)) << file;
    return run.alive("In(Clone)") == 1;
  }
  void settle() { run.frames(50); }

  MenuRun run{withSaved(9)};

 private:
  static std::function<void(MenuRun&)> withSaved(int level) {
    return [level](MenuRun& r) { r.setKey("SavedLevel", level); };
  }
};

TEST_F(MenuTransitions, EveryStageMoveChangesTheSkyBehindTheOverlay) {
  ASSERT_EQ(menushka::window, page::Main);
  EXPECT_EQ(sky(), "WinterBox");
  ASSERT_TRUE(press("play.png"));
  // Spawned at the follower in front of the camera, where its surface covers the view.
  const eng::GameObject* in = run.engine().find("In(Clone)");
  EXPECT_EQ(in->transform().position(), run.engine().find("Follower")->transform().position());
  settle();
  EXPECT_EQ(sky(), "WinterBox");
  EXPECT_EQ(overlays(), 0);

  struct Step {
    const char* button;
    bool transition;
    int page;
    const char* sky;
  };
  const Step steps[] = {
      {"arrow_right.png", true, page::Canyon, "CanyonBox"},
      {"arrow_right.png", true, page::Forest, "ForestBox"},
      {"arrow_right.png", true, page::City, "CityBox"},
      {"arrow_left.png", true, page::Forest, "ForestBox"},
      {"close.png", false, page::Main, "ForestBox"},  // closing keeps the sky
      {"play.png", true, page::Winter, "WinterBox"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.button) + " to " + std::to_string(s.page));
    EXPECT_EQ(press(s.button), s.transition);
    EXPECT_EQ(menushka::window, s.page);
    settle();
    EXPECT_EQ(sky(), s.sky);
    EXPECT_EQ(overlays(), 0);
  }
}

TEST_F(MenuTransitions, TestSkyHoldsBackOnlyThePlayButtonWhileItShows) {
  setSky("TestMat");
  EXPECT_FALSE(press("play.png"));
  EXPECT_EQ(menushka::window, page::Winter);
  settle();
  EXPECT_EQ(sky(), "TestMat");
  // An arrow transitions anyway and replaces the test sky.
  EXPECT_TRUE(press("arrow_right.png"));
  settle();
  EXPECT_EQ(sky(), "CanyonBox");
  EXPECT_FALSE(press("close.png"));
  // The sky shown now decides, not the one the menu started with.
  EXPECT_TRUE(press("play.png"));
  settle();
  EXPECT_EQ(sky(), "WinterBox");
}

}  // namespace
}  // namespace game::test
