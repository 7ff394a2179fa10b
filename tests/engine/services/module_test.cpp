// The services module delivers completions at frame ends and keeps the local backend's screen over
// the game, taking the clicks meant for what lies under it, until it is closed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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
  // Counts the clicks that reach this button. It fills the whole 1280 by 720 area, so a click
  // anywhere there counts unless something drawn over it takes the click first.
  int clicks = 0;
  void onGui(Gui& gui) override {
    if (gui.button({0, 0, 1280, 720}, "under")) ++clicks;
  }
};

// Runs an engine with an in-memory store, the GUI module and a services module around the given
// backend. The store is declared before the engine and so is destroyed after it, which matters
// because the engine is given a pointer to it.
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
    // The engine measures the mouse from the bottom edge, so y is turned over here. With a height
    // of 720, a point 633.6 below the top becomes 86.4 above the bottom.
    engine_.input().setMousePosition({x, static_cast<float>(engine_.screenHeight()) - y});
    engine_.input().pressMouse(0);
    engine_.input().releaseMouse(0);
    frame();
  }
  // Reads what the GUI drew last, so a change to the services shows here only after frames have
  // been stepped.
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
  // The script has to be set before the fake is moved into the world, since the local pointer is
  // null afterwards.
  fake->scriptSignIn(true, 1);
  ModuleWorld world(std::move(fake));
  int ended = 0;
  gameServices(world.engine()).signIn([&](bool) {
    ++ended;
    world.engine().store().setInt("Seen", 1);
  });
  world.frame();
  // The scripted sign-in is still pending after the first frame and ends in the second. The count
  // also shows that the callback ran once, not once a frame.
  EXPECT_EQ(ended, 0);
  world.frame();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(world.engine().store().getInt("Seen"), 1);
  EXPECT_TRUE(gameServices(world.engine()).isSignedIn());
}

// With no ServicesModule added, gameServices() still gives an object that can be called. Its
// signIn() drops the request: the callback has not run when the frame is over.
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
  // Taken before the move, which hands ownership to the world. The raw pointer is good for as long
  // as the world lives.
  LocalServices* backend = local.get();
  ModuleWorld world(std::move(local));
  UnderButton* under = world.engine().createObject("Menu")->addComponent<UnderButton>();
  backend->signIn({});
  // Sent before any frame has delivered the sign-in. The same report is repeated after the frame,
  // when the player is signed in.
  backend->reportScore(45000, "leaderboard_level_7", {});
  world.frame();
  backend->reportScore(45000, "leaderboard_level_7", {});  // now signed in
  world.click(640, 360);
  // With no screen open the click reaches the button. This is the baseline that lets the unchanged
  // count further down prove that the panel took the click.
  EXPECT_EQ(under->clicks, 1);

  backend->showLeaderboards();
  world.frame(2);
  EXPECT_NE(world.engine().find(ServicesModule::kScreenObject), nullptr);
  EXPECT_NE(world.text().find("Leaderboards"), std::string::npos);
  EXPECT_NE(world.text().find("Level 7"), std::string::npos);
  // The reported 45000 is in milliseconds and is shown as minutes, seconds and hundredths:
  // 0:45.00.
  EXPECT_NE(world.text().find("0:45.00"), std::string::npos);
  world.click(640, 360);  // on the panel: the button under it gets nothing
  EXPECT_EQ(under->clicks, 1);
  EXPECT_TRUE(backend->screenOpen());

  // Close sits at the panel's lower right.
  const float W = 1280, H = 720;
  // Works out to x = 1088 - 38.4 - 89.6 = 960 and y = 676.8 - 43.2 = 633.6 from the top-left
  // corner. The fractions repeat the panel's layout, so they must change together with it.
  world.click(W * 0.85f - W * 0.03f - W * 0.07f, H * 0.94f - H * 0.06f);
  // The backend counts as closed in the frame of the click. The screen object is looked for only
  // two frames later.
  EXPECT_FALSE(backend->screenOpen());
  world.frame(2);
  EXPECT_EQ(world.engine().find(ServicesModule::kScreenObject), nullptr);
  world.click(640, 360);
  // One click from before the screen opened and one from now. Neither the click on the panel nor
  // the one on Close got through.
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
  // No scene is loaded here: the test relies on the flag that keeps an object when a scene is
  // replaced.
  EXPECT_TRUE(screen->keptAcrossLoads());
  // Nobody has signed in, so the achievements screen shows this request in place of a list.
  EXPECT_NE(world.text().find("Sign in to see your achievements"), std::string::npos);
}

// Reads the back key as a menu would: it leaves the game when it goes down.
class BackKey : public Behaviour {
 public:
  int presses = 0;
  // Adds one for each frame in which the key is reported as going down, so a key that is merely
  // held adds nothing more.
  void update() override { presses += engine().input().keyDown("escape"); }
};

TEST(ServicesModule, EscapeClosesTheScreenAndGoesNoFurther) {
  auto local =
      std::make_unique<LocalServices>(LocalServicesSettings{ServicesDb::kInMemory, "Mira", 0, {}});
  LocalServices* backend = local.get();
  ModuleWorld world(std::move(local));
  BackKey* back = world.engine().createObject("Menu")->addComponent<BackKey>();
  backend->showAchievements();
  world.frame();
  world.engine().input().pressKey("escape");
  world.frame(3);  // held over several frames, as a real press is
  EXPECT_FALSE(backend->screenOpen());
  world.engine().input().releaseKey("escape");
  // A frame between the release and the next press lets the engine see the key up, so that the
  // second press counts as a new one.
  world.frame();
  // The frame the key went down still reached the game; nothing after it did.
  EXPECT_EQ(back->presses, 1);
  world.engine().input().pressKey("escape");
  world.frame();
  EXPECT_EQ(back->presses, 2) << "a new press with no screen open reaches the game";
}

// The game's catalogue: the screens list every entry by its name in words, earned or not.
class CatalogScreens : public ::testing::Test {
 protected:
  // The folder name holds the process id and the test name, so tests running at the same time
  // don't share files.
  CatalogScreens()
      : dir_(std::filesystem::temp_directory_path() /
             ("qm-catalog-" + std::to_string(::getpid()) + "-" +
              testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::create_directories(dir_);
    // The stream is a temporary that closes at the end of this statement, so the catalogue is
    // fully written before a backend reads it. The ids don't resemble the achievement names, so a
    // name found on screen must come from this file.
    std::ofstream(dir_ / "catalog.json") << R"({
      "leaderboards": [{"id": "board_2", "name": "Level 2"}, {"id": "board_10", "name": "Level 10"}],
      "achievements": [{"id": "a_fire", "name": "Don't play with fire"},
                       {"id": "a_king", "name": "The king of the hill"},
                       {"id": "a_mine", "name": "Watch your step"}]})";
  }
  ~CatalogScreens() override { std::filesystem::remove_all(dir_); }
  // Two backends given the same file and different players share one database, as players of one
  // machine do.
  LocalServicesSettings settings(const std::string& file, const std::string& player) {
    LocalServicesSettings s{file, player, 0, {}};
    s.catalog = (dir_ / "catalog.json").string();
    return s;
  }
  std::filesystem::path dir_;
};

TEST_F(CatalogScreens, AchievementsListEveryOneEarnedFirstByName) {
  auto local = std::make_unique<LocalServices>(settings(ServicesDb::kInMemory, "Mira"));
  LocalServices* backend = local.get();
  ModuleWorld world(std::move(local));
  backend->signIn({});
  world.frame();
  backend->reportProgress("a_mine", 100.0, {});
  backend->showAchievements();
  world.frame(2);
  const std::string text = world.text();
  EXPECT_NE(text.find("1 of 3 unlocked"), std::string::npos) << text;
  const size_t mine = text.find("Watch your step"), fire = text.find("Don't play with fire");
  ASSERT_NE(mine, std::string::npos) << text;
  ASSERT_NE(fire, std::string::npos) << text;
  // By name alone "Watch your step" would come last of the three, so finding it ahead of "Don't
  // play with fire" shows that earned entries go first.
  EXPECT_LT(mine, fire) << "the earned one comes first";
  EXPECT_NE(text.find("The king of the hill"), std::string::npos);
  EXPECT_NE(text.find("Unlocked"), std::string::npos);
  // The search minds case, so the "locked" inside "Unlocked" can't satisfy it: an entry that is
  // still locked must be on screen.
  EXPECT_NE(text.find("Locked"), std::string::npos);
}

TEST_F(CatalogScreens, ALeaderboardShowsThePlayersTimeAndPlace) {
  const std::string file = (dir_ / "services.db").string();
  {
    LocalServices other(settings(file, "Ada"));
    other.signIn({});
    // No module steps this backend, so its sign-in has to be delivered by hand before the scores
    // are reported.
    other.deliverDue();
    other.reportScore(30000, "board_10", {});
    // A second, slower time from the same player must not take a place of its own. Ada stands with
    // 30000 and Mira's 41230 comes after it, giving place 2 of 2; counting both of Ada's times
    // would give 2 of 3.
    other.reportScore(50000, "board_10", {});
  }
  auto local = std::make_unique<LocalServices>(settings(file, "Mira"));
  LocalServices* backend = local.get();
  ModuleWorld world(std::move(local));
  backend->signIn({});
  world.frame();
  backend->reportScore(41230, "board_10", {});
  backend->showLeaderboards();
  world.frame(2);
  const std::string text = world.text();
  EXPECT_NE(text.find("Level 10"), std::string::npos) << text;
  EXPECT_NE(text.find("Your time 0:41.23, place 2 of 2"), std::string::npos) << text;
}

TEST_F(CatalogScreens, ADamagedFileIsSaidInOneLineAndSignInFails) {
  const std::string file = (dir_ / "services.db").string();
  std::ofstream(file) << "not a services file at all, just text that fills a header's length";
  auto local = std::make_unique<LocalServices>(settings(file, "Mira"));
  LocalServices* backend = local.get();
  ModuleWorld world(std::move(local));
  // Starts as true, so a false at the end proves that the callback ran and reported failure.
  bool ok = true;
  backend->signIn([&](bool success) { ok = success; });
  world.frame(2);
  EXPECT_FALSE(ok);
  // Goes through both screens by member pointer, closing each before the next is shown. Each must
  // name the damaged file.
  for (auto show : {&LocalServices::showAchievements, &LocalServices::showLeaderboards}) {
    (backend->*show)();
    world.frame(2);
    const std::string text = world.text();
    EXPECT_NE(text.find(file), std::string::npos) << text;
    EXPECT_EQ(text.find("Sign in"), std::string::npos)
        << "the file, not the sign-in, is the matter";
    backend->closeScreen();
  }
}

}  // namespace
}  // namespace eng
