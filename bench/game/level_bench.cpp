// What a whole game frame costs in real levels, with play running: every behaviour, physics, sound
// and the screen GUI, headless (null renderer) or drawn with GL at 1280x720 (glFinish each frame).
// Run with SDL_VIDEODRIVER=offscreen when there is no display.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/app/frame.h"
#include "engine/app/platform.h"
#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "game/register.h"

namespace game {
namespace {

constexpr std::int64_t kFrameNs = 22'222'222;

void levelFrame(benchmark::State& state, bool gl) {
  eng::Registry registry;
  eng::registerEngineClasses(registry);
  registerGameClasses(registry);
  eng::MemoryStore store;
  auto owned = std::make_unique<eng::Engine>(registry, eng::EngineSettings{QM_DATA_DIR, nullptr});
  eng::Engine& engine = *owned;
  engine.setStore(&store);
  engine.setScreenSize(1280, 720);
  eng::AppOptions o;
  o.headless = true;
  o.memorySave = true;
  o.dataDir = QM_DATA_DIR;
  if (gl) o.screenshot = "wanted";  // asks the headless platform for a GL context
  std::string error;
  auto platform = eng::Platform::create(engine, o, &error);
  if (!platform) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine.loadSceneNow(static_cast<int>(state.range(0)));
  engine.setTimeScale(1.0f);  // past the start banner: hazards and the clock run
  for (int i = 0; i < 45; ++i)
    eng::stepFrame(engine, kFrameNs);
  for (auto _ : state) {
    eng::stepFrame(engine, kFrameNs);
    if (gl) glFinish();
  }
  state.counters["objects"] = static_cast<double>(engine.objects().size());
  owned.reset();  // GL objects go while the context lives
}

void headlessFrame(benchmark::State& state) {
  levelFrame(state, false);
}
void glFrame(benchmark::State& state) {
  levelFrame(state, true);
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
BENCHMARK(glFrame)
    ->Arg(1)
    ->Arg(12)
    ->Arg(27)
    ->Arg(37)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);

}  // namespace
}  // namespace game
