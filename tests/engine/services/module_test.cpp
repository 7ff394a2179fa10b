// The services module delivers completions at frame ends and keeps the local backend's screen over
// the game, taking the clicks meant for what lies under it, until it is closed.

#include <gtest/gtest.h>

#include "engine/app/frame.h"
#include "engine/core/engine.h"
#include "engine/gui/gui_components.h"
#include "engine/services/fake_services.h"
#include "engine/services/local_services.h"
#include "engine/services/services_module.h"
#include "engine/store/store.h"

namespace eng {
namespace {

// A button that the services screen covers.
class UnderButton : public Behaviour {
 public:
  int clicks = 0;
  void onGui(Gui& gui) override {
    if (gui.button({0, 0, 1280, 720}, "under")) ++clicks;
  }
};

class ModuleWorld {
 public:
  explicit ModuleWorld(std::unique_ptr<GameServices> backend)
      : engine_(registry_, EngineSettings{QM_DATA_DIR, nullptr}) {
    engine_.setStore(&store_);
    gui_ = engine_.addSystem(std::make_unique<GuiModule>(std::string(QM_DATA_DIR) + "/fonts"));
    services_ = engine_.addSystem(std::make_unique<ServicesModule>(std::move(backend)));
  }
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i)
      stepFrame(engine_, 22'222'222);
  }
  // A press and release at a point given from the top-left corner, in one frame.
  void click(float x, float y) {
    engine_.input().setMousePosition({x, static_cast<float>(engine_.screenHeight()) - y});
    engine_.input().pressMouse(0);
    engine_.input().releaseMouse(0);
    frame();
  }
  std::string text() const { return dumpText(gui_->drawList()); }
  Engine& engine() { return engine_; }
  GameServices& services() { return services_->services(); }

 private:
  Registry registry_;
  MemoryStore store_;
  Engine engine_;
  GuiModule* gui_ = nullptr;
  ServicesModule* services_ = nullptr;
};

TEST(ServicesModule, CompletionsArriveAtTheFrameEndAndCanWriteTheSave) {
  auto fake = std::make_unique<FakeServices>();
  fake->scriptSignIn(true, 1);
  ModuleWorld world(std::move(fake));
  int ended = 0;
  gameServices(world.engine()).signIn([&](bool) {
    ++ended;
    world.engine().store().setInt("Seen", 1);
  });
  world.frame();
  EXPECT_EQ(ended, 0);
  world.frame();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(world.engine().store().getInt("Seen"), 1);
  EXPECT_TRUE(gameServices(world.engine()).isSignedIn());
}

TEST(ServicesModule, WithoutAModuleTheClientStaysSignedOutAndSilent) {
  Registry registry;
  Engine engine(registry, EngineSettings{QM_DATA_DIR, nullptr});
  bool called = false;
  gameServices(engine).signIn([&](bool) { called = true; });
  engine.runFrame(22'222'222);
  EXPECT_FALSE(called);
  EXPECT_FALSE(gameServices(engine).isSignedIn());
}

TEST(ServicesModule, TheLocalScreenCoversTheGameUntilClosed) {
  auto local =
      std::make_unique<LocalServices>(LocalServicesSettings{ServicesDb::kInMemory, "Mira", 0, {}});
  LocalServices* backend = local.get();
  ModuleWorld world(std::move(local));
  UnderButton* under = world.engine().createObject("Menu")->addComponent<UnderButton>();
  backend->signIn({});
  backend->reportScore(45000, "leaderboard_level_7", {});
  world.frame();
  backend->reportScore(45000, "leaderboard_level_7", {});  // now signed in
  world.click(640, 360);
  EXPECT_EQ(under->clicks, 1);

  backend->showLeaderboards();
  world.frame(2);
  EXPECT_NE(world.engine().find(ServicesModule::kScreenObject), nullptr);
  EXPECT_NE(world.text().find("Leaderboards"), std::string::npos);
  EXPECT_NE(world.text().find("Level 7"), std::string::npos);
  EXPECT_NE(world.text().find("0:45.00"), std::string::npos);
  world.click(640, 360);  // on the panel: the button under it gets nothing
  EXPECT_EQ(under->clicks, 1);
  EXPECT_TRUE(backend->screenOpen());

  // Close sits at the panel's lower right.
  const float W = 1280, H = 720;
  world.click(W * 0.85f - W * 0.03f - W * 0.07f, H * 0.94f - H * 0.06f);
  EXPECT_FALSE(backend->screenOpen());
  world.frame(2);
  EXPECT_EQ(world.engine().find(ServicesModule::kScreenObject), nullptr);
  world.click(640, 360);
  EXPECT_EQ(under->clicks, 2);
}

TEST(ServicesModule, TheScreenStaysOverASceneChange) {
  auto local =
      std::make_unique<LocalServices>(LocalServicesSettings{ServicesDb::kInMemory, "Mira", 0, {}});
  LocalServices* backend = local.get();
  ModuleWorld world(std::move(local));
  backend->showAchievements();
  world.frame(2);
  GameObject* screen = world.engine().find(ServicesModule::kScreenObject);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->keptAcrossLoads());
  EXPECT_NE(world.text().find("Sign in to see your achievements"), std::string::npos);
}

}  // namespace
}  // namespace eng
