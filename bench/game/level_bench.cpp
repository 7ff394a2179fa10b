// What a whole game frame costs in real levels, with play running: every behaviour, physics, sound
// and the screen GUI, headless (null renderer) or drawn with GL (glFinish each frame), and what the
// start-up costs until the first frame is drawn. Drawn frames give the wall time and the CPU time
// of every thread of the process: most of a drawn frame is the software rasteriser's threads, and
// their CPU time moves less than the wall time on a shared machine. Run with
// SDL_VIDEODRIVER=offscreen when there is no display. Drawn figures are at 800x600, the size the
// side-by-side measurements use.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/app/frame.h"
#include "engine/app/platform.h"
#include "engine/core/engine.h"
#include "engine/gui/gl_renderer.h"
#include "engine/gui/gui_components.h"
#include "engine/render/render_components.h"
#include "engine/store/store.h"
#include "game/common/progress.h"
#include "game/register.h"

namespace game {
namespace {

constexpr std::int64_t kFrameNs = 22'222'222;
constexpr int kWidth = 800, kHeight = 600;

// One game: an engine over the headless platform, with a GL context when it is to draw.
struct Game {
  eng::Registry registry;
  eng::MemoryStore store;
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<eng::Platform> platform;
  std::unique_ptr<eng::GuiRenderer> gui;
  std::string error;

  explicit Game(bool gl) {
    eng::registerEngineClasses(registry);
    registerGameClasses(registry);
    engine = std::make_unique<eng::Engine>(registry, eng::EngineSettings{QM_DATA_DIR, nullptr});
    engine->setStore(&store);
    engine->setScreenSize(kWidth, kHeight);
    eng::AppOptions o;
    o.headless = true;
    o.memorySave = true;
    o.dataDir = QM_DATA_DIR;
    o.screenW = kWidth;
    o.screenH = kHeight;
    if (gl) o.screenshot = "wanted";  // asks the headless platform for a GL context
    platform = eng::Platform::create(*engine, o, &error);
    if (platform && gl) gui = std::make_unique<eng::GuiRenderer>();
  }
  ~Game() {
    gui.reset();
    engine.reset();  // GL objects go while the context lives
  }

  // A frame as the window runs it: the engine's frame, the screen GUI over it, then all drawn.
  void frame() {
    eng::stepFrame(*engine, kFrameNs);
    if (!gui) return;
    auto* screen = engine->system<eng::GuiModule>();
    gui->render(screen->drawList(), screen->gui().fonts(), kWidth, kHeight);
    glFinish();
  }
};

void levelFrame(benchmark::State& state, bool gl, bool high = false) {
  Game game(gl);
  if (!game.platform) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  eng::Engine& engine = *game.engine;
  // The level's start reads the quality from the save, as a player's choice in the menu left it.
  game.store.setInt(keys::QualityLevel, high ? 1 : 0);
  engine.loadSceneNow(static_cast<int>(state.range(0)));
  engine.setTimeScale(1.0f);  // past the start banner: hazards and the clock run
  for (int i = 0; i < 45; ++i)
    game.frame();
  for (auto _ : state)
    game.frame();
  state.counters["objects"] = static_cast<double>(engine.objects().size());
  if (auto* render = engine.system<eng::RenderModule>()) {
    state.counters["draws"] = render->renderer().lastResult().drawCalls;
  }
  if (game.gui) state.counters["gui_vertices"] = game.gui->lastVertexCount();
}

void headlessFrame(benchmark::State& state) {
  levelFrame(state, false);
}
void glFrame(benchmark::State& state) {
  levelFrame(state, true);
}
void glFrameHigh(benchmark::State& state) {
  levelFrame(state, true, true);
}

// From nothing to the first drawn frame of a scene: the GL context, the modules, the scene's
// loading and the first frame with everything it compiles and uploads. Mesa keeps compiled
// shaders on disk, so after the first iteration this is the start-up of a game run before.
void startUp(benchmark::State& state) {
  for (auto _ : state) {
    auto game = std::make_unique<Game>(true);
    if (!game->platform) {
      state.SkipWithError(game->error.c_str());
      return;
    }
    game->engine->loadSceneNow(static_cast<int>(state.range(0)));
    game->frame();
    state.PauseTiming();  // the tear-down is not start-up
    game.reset();
    state.ResumeTiming();
  }
}

// Level 1, a hazard-heavy level of each stage, the swamp and the sea floor.
BENCHMARK(headlessFrame)
    ->Arg(1)
    ->Arg(7)
    ->Arg(12)
    ->Arg(19)
    ->Arg(27)
    ->Arg(37)
    ->Arg(40)
    ->Unit(benchmark::kMicrosecond);
// Also the slowest to draw: levels 3 and 5, the winter levels full of trees, a forest level and a
// cloud level, and the menu.
BENCHMARK(glFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(3)
    ->Arg(5)
    ->Arg(12)
    ->Arg(20)
    ->Arg(27)
    ->Arg(33)
    ->Arg(37)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(120);
// HIGH quality (per-pixel light, the sun's shadow map): level 1 and the slowest to draw.
BENCHMARK(glFrameHigh)
    ->Arg(1)
    ->Arg(5)
    ->Arg(12)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(120);
// The menu and level 1.
BENCHMARK(startUp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace game
