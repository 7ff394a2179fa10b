// Cost of the engine's frame loop without rendering: 1,000 behaviours with per-frame and
// physics-step callbacks (a fixed step per frame), the routine pass and the end of frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"

namespace {

class Busy : public eng::Behaviour {
 public:
  float acc = 0;
  void update() override { acc += engine().time().deltaTime(); }
  void fixedUpdate() override { acc -= 0.5f * engine().time().deltaTime(); }
};

void BM_FrameWith1000Behaviours(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "qm-frame-bench";
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes/1.json") << R"({"objects": []})";
  eng::Registry registry;
  eng::Engine engine(registry, eng::EngineSettings{dir.string(), nullptr});
  engine.loadSceneNow(1);
  for (int i = 0; i < 1000; ++i) {
    engine.createObject("o" + std::to_string(i))->addComponent<Busy>();
  }
  engine.runFrame(20'000'000);
  for (auto _ : state) {
    engine.runFrame(20'000'000);  // exactly one physics step per frame
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWith1000Behaviours)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
