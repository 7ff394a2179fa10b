// A press is seen in exactly one frame and a release in exactly one, whichever host runs the
// frames: the windowed and the headless program (an input script), and every test world (input set
// the world's own way).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/platform.h"
#include "engine/core/engine.h"
#include "game/register.h"
#include "tests/engine/core/test_world.h"
#include "tests/game/aids/aids_world.h"
#include "tests/game/effects/effects_fixture.h"
#include "tests/game/frontend/menu_fixture.h"
#include "tests/game/level/level_fixture.h"
#include "tests/game/menu_extras/menu_extras_world.h"
#include "tests/game/services/services_world.h"
#include "tests/game/support/game_world.h"
#include "tests/game/support/headless_game.h"

namespace game::test {
namespace {

constexpr int kFrames = 5;

// The frames (counted from 1) in which each edge was seen.
struct Seen {
  std::vector<long> keyDown, keyUp, keyHeld, mouseDown, mouseUp;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
  auto list = [&](const char* name, const std::vector<long>& frames) {
    out << name << " {";
    for (long f : frames)
      out << " " << f;
    out << " } ";
  };
  list("key down", s.keyDown);
  list("key up", s.keyUp);
  list("key held", s.keyHeld);
  list("mouse down", s.mouseDown);
  list("mouse up", s.mouseUp);
  return out;
}

// Reads the input after the frame's late callbacks, as game code reads it.
class EdgeLog : public eng::System {
 public:
  explicit EdgeLog(Seen* seen) : seen_(seen) {}
  void afterUpdate(eng::Engine& engine) override {
    const eng::InputState& in = engine.input();
    ++frame_;
    if (in.keyDown("space")) seen_->keyDown.push_back(frame_);
    if (in.keyUp("space")) seen_->keyUp.push_back(frame_);
    if (in.key("space")) seen_->keyHeld.push_back(frame_);
    if (in.mouseButtonDown(0)) seen_->mouseDown.push_back(frame_);
    if (in.mouseButtonUp(0)) seen_->mouseUp.push_back(frame_);
  }

 private:
  Seen* seen_;
  long frame_ = 0;
};

// Pressed in frame 1, released in frame 3.
constexpr const char* kScript = "1 key down space\n1 mouse down 0\n3 key up space\n3 mouse up 0\n";
const Seen kExpected{{1}, {3}, {1, 2}, {1}, {3}};

void feed(long frame, eng::InputState& in) {
  if (frame == 1) {
    in.pressKey("space");
    in.pressMouse(0);
  } else if (frame == 3) {
    in.releaseKey("space");
    in.releaseMouse(0);
  }
}

// The program itself, windowed or headless, over the engine's demo scene.
Seen runProgram(bool headless) {
  const auto script =
      std::filesystem::temp_directory_path() / ("qm-press-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(script) << kScript;
  eng::AppOptions o;
  o.headless = headless;
  o.memorySave = true;
  o.dataDir = QM_DATA_DIR;
  o.scene = 100;
  o.inputFile = script.string();
  o.frames = kFrames;
  o.screenW = 320;
  o.screenH = 240;
  Seen seen;
  std::unique_ptr<eng::Platform> platform;
  eng::AppHooks hooks;
  hooks.registerClasses = eng::registerEngineClasses;
  hooks.setup = [&](eng::Engine& e, const eng::AppOptions& opts, std::string* error) {
    platform = eng::Platform::create(e, opts, error);
    e.addSystem(std::make_unique<EdgeLog>(&seen));
    return platform != nullptr;
  };
  hooks.runWindow = [&](eng::Engine& e, const eng::AppOptions& opts) {
    return platform->runWindow(e, opts);
  };
  EXPECT_EQ(eng::runApp(o, hooks), 0);
  std::filesystem::remove(script);
  return seen;
}

// Five frames of a test world; `step` runs one frame with the input `feed` gives it.
template <class World, class Step, class... Args>
std::function<Seen()> inWorld(Step step, Args... args) {
  return [=] {
    World world(args...);
    Seen seen;
    world.engine().addSystem(std::make_unique<EdgeLog>(&seen));
    for (long f = 1; f <= kFrames; ++f)
      step(world, [f](eng::InputState& in) { feed(f, in); });
    return seen;
  };
}

// Worlds whose frame takes the frame's input as a callback.
auto withCallback = [](auto& world, const std::function<void(eng::InputState&)>& input) {
  world.frame(input);
};
// Worlds whose frame reads the input as the test left it.
auto beforeFrame = [](auto& world, const std::function<void(eng::InputState&)>& input) {
  input(world.engine().input());
  world.frame();
};

TEST(Hosts, APressAndAReleaseAreEachSeenInExactlyOneFrame) {
  const std::pair<const char*, std::function<Seen()>> hosts[] = {
      {"headless program", [] { return runProgram(true); }},
      {"windowed program", [] { return runProgram(false); }},
      {"GameWorld", inWorld<GameWorld>(beforeFrame, WorldOptions())},
      {"HeadlessGame", inWorld<HeadlessGame>(beforeFrame)},
      {"LevelRun", inWorld<LevelRun>(withCallback, 1)},
      {"MenuRun", inWorld<MenuRun>(withCallback)},
      {"EffectsWorld", inWorld<EffectsWorld>(withCallback)},
      {"AidWorld", inWorld<AidWorld>(withCallback)},
      {"MenuExtrasWorld", inWorld<MenuExtrasWorld>(beforeFrame)},
      {"ServicesWorld", inWorld<ServicesWorld>(beforeFrame)},
      {"engine TestWorld", inWorld<eng::test::TestWorld>(beforeFrame)},
  };
  for (const auto& [name, run] : hosts)
    EXPECT_EQ(run(), kExpected) << name;
}

}  // namespace
}  // namespace game::test
