// What the effects cost a frame: the mirror scene with and without its reflection (GL, 1280x720,
// glFinish each frame), the menu's snow and rain (GL), the rain controller over many tagged
// elements (headless) and the lookup-texture bakes. Run with SDL_VIDEODRIVER=offscreen when there
// is no display.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/app/app.h"
#include "engine/app/frame.h"
#include "engine/app/platform.h"
#include "engine/core/engine.h"
#include "engine/render/render_components.h"
#include "engine/store/store.h"
#include "game/effects/lookup_bakers.h"
#include "game/effects/reflection.h"
#include "game/register.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// 1/45 s in nanoseconds, rounded down from 22,222,222.2. The step is constant, so an iteration
// simulates the same time however long it takes to run.
constexpr std::int64_t kFrameNs = 22'222'222;

// An engine over a temporary data folder that links the real data; GL or headless.
class World {
 public:
  // Builds the whole game over a private folder. On failure platform_ stays null and error_ holds
  // the reason, so ready() has to be checked before any other use. The folder name holds only the
  // process id, so just one World may live at a time: a second one would delete the first one's
  // folder.
  explicit World(bool gl) {
    dir_ = fs::temp_directory_path() / ("qm-effects-bench-" + std::to_string(::getpid()));
    // Clears what an aborted run with the same process id may have left, since making a link over
    // an existing one throws.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes");
    const fs::path data(QM_DATA_DIR);
    // Scenes are left out of the links on purpose: dir_/scenes is a real folder, so the scenes
    // written here never reach the shipped data.
    for (const char* sub : {"templates", "fonts", "textures", "sounds", "materials", "skins"})
      fs::create_directory_symlink(data / sub, dir_ / sub);
    eng::registerEngineClasses(registry_);
    registerGameClasses(registry_);
    engine_ = std::make_unique<eng::Engine>(registry_, eng::EngineSettings{dir_.string(), nullptr});
    engine_->setStore(&store_);
    engine_->setScreenSize(1280, 720);
    eng::AppOptions o;
    o.headless = true;
    o.memorySave = true;
    o.dataDir = dir_.string();
    // The path only has to be non-empty: asking for a screenshot is what gives the headless
    // platform a GL context.
    if (gl) o.screenshot = "wanted";
    platform_ = eng::Platform::create(*engine_, o, &error_);
  }
  // Left to themselves the members would go in reverse order of declaration, the platform before
  // the engine; the explicit resets turn that round.
  ~World() {
    engine_.reset();  // GL objects go while the context lives
    platform_.reset();
    // Removes the links themselves, not the data folders they point to.
    fs::remove_all(dir_);
  }
  bool ready() const { return platform_ != nullptr; }
  const std::string& error() const { return error_; }
  eng::Engine& engine() { return *engine_; }

  // Has to come before loadSceneNow with the same index. The temporary stream closes at the end of
  // the statement, so the file is complete when the engine reads it.
  void scene(int index, const std::string& text) {
    std::ofstream(dir_ / "scenes" / (std::to_string(index) + ".json")) << text;
  }
  // Copies a shipped scene into the private folder, because the engine looks for scenes only
  // there.
  void realScene(int index) {
    std::ifstream in(fs::path(QM_DATA_DIR) / "scenes" / (std::to_string(index) + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    scene(index, text.str());
  }
  void frame() { eng::stepFrame(*engine_, kFrameNs); }

 private:
  fs::path dir_;
  eng::Registry registry_;
  eng::MemoryStore store_;
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<eng::Platform> platform_;
  std::string error_;
};

// Shared timing loop: ten frames run untimed so that one-off costs stay out of the figure. Pass gl
// only for a World made with GL, as glFinish needs a current context.
void runFrames(benchmark::State& state, World& world, bool gl) {
  for (int i = 0; i < 10; ++i)
    world.frame();  // uploads, the helper camera and its texture
  // Drains what the warm-up frames queued, which would otherwise be charged to the first timed
  // frame.
  if (gl) glFinish();
  for (auto _ : state) {
    world.frame();
    if (gl) glFinish();  // count the GPU's work, not just the submission
  }
}

// Scene 225 as shipped; arg 0 switches the reflection off, arg 1 leaves it on; quality LOW/HIGH.
void BM_MirrorScene(benchmark::State& state) {
  World world(true);
  if (!world.ready()) return state.SkipWithError(world.error().c_str());
  world.realScene(225);
  // Set before the load, so the scene's objects already start at the chosen quality.
  world.engine().setQualityLevel(static_cast<int>(state.range(1)));
  world.engine().loadSceneNow(225);
  // Relies on the shipped scene having an object of this name that carries the component.
  auto* fx = world.engine().find("Mirror FX")->getComponent<CSB_ReflectionFx>();
  // Switched before the warm-up, so those ten frames already run in the state that is measured.
  fx->setEnabled(state.range(0) != 0);
  runFrames(state, world, true);
}
// The product gives four runs: reflection off and on, at each of the two qualities. Real time is
// used because drawing may happen on the GPU or on other threads, which the main thread's CPU time
// leaves out.
BENCHMARK(BM_MirrorScene)
    ->ArgNames({"mirror", "quality"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The menu's view with its snow (arg 1) or rain (arg 2) copy, or bare (arg 0).
void BM_MenuWeather(benchmark::State& state) {
  World world(true);
  if (!world.ready()) return state.SkipWithError(world.error().c_str());
  // Indexed by the benchmark's argument, which DenseRange keeps within 0 to 2. The weather entries
  // bring their own leading comma because they are spliced in after the last object of the scene.
  const char* weather[] = {"", R"(, {"name": "Weather", "template": "effects/snow"})",
                           R"(, {"name": "Weather", "template": "effects/rain"})"};
  // The literal leaves the objects array open after Ground; the closing brackets follow the
  // weather entry.
  world.scene(3, std::string(R"({"settings": {"skybox": "materials/menu/CityBox.json"},
    "objects": [{"name": "Sun", "rotation": [38, -25, 0], "components": [{"type": "Light"}]},
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3.2, -6], "rotation": [8, 0, 0],
     "components": [{"type": "Camera"}]},
    {"name": "Ground", "position": [0, 0, 20], "scale": [80, 1, 80], "components": [
      {"type": "MeshRenderer", "mesh": "plane", "material": "materials/demo/ground.json"}]})") +
                     weather[state.range(0)] + "]}");
  world.engine().loadSceneNow(3);
  runFrames(state, world, true);
}
BENCHMARK(BM_MenuWeather)
    ->ArgName("weather")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The rain controller with n elements of each tag (headless): its four tag searches a frame.
void BM_RainControl(benchmark::State& state) {
  World world(false);
  if (!world.ready()) return state.SkipWithError(world.error().c_str());
  const int n = static_cast<int>(state.range(0));
  // The fixed part of the scene, the same for every n: the controller and one full-screen quad.
  std::string objects = R"({"name": "Control", "components": [{"type": "RainGlobalControlPro"}]},
    {"name": "Full", "tag": "FullscreenEffectPro", "components": [
      {"type": "MeshRenderer", "mesh": "quad"}]})";
  // Each pass adds four objects, one per tag: P0, S0, R0 and A0 for the first. With n = 100 the
  // scene has 400 of them besides the two fixed ones.
  for (int i = 0; i < n; ++i) {
    const std::string k = std::to_string(i);
    objects += R"(, {"name": "P)" + k + R"(", "tag": "RainParticles", "components": [
      {"type": "ParticleEmitter", "material": "materials/effects/raindrop.json"}]},
      {"name": "S)" +
               k + R"(", "tag": "RainPro", "components": [
        {"type": "MeshRenderer", "mesh": "quad"}]},
      {"name": "R)" +
               k + R"(", "tag": "RainRipples", "components": [
        {"type": "MeshRenderer", "mesh": "quad"}]},
      {"name": "A)" +
               k + R"(", "tag": "RainSound", "components": [{"type": "AudioSource"}]})";
  }
  world.scene(3, R"({"objects": [)" + objects + "]}");
  world.engine().loadSceneNow(3);
  runFrames(state, world, false);
  // Counts the elements that grow with n, so 40 for n = 10; the controller and the quad are not in
  // it.
  state.counters["elements"] = 4 * n;
}
BENCHMARK(BM_RainControl)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Loads a scene with a single baker object and times BakeTex alone, without running frames. The
// component's JSON type must name the same class as Baker, or the lookup below does not find it.
template <class Baker>
void bake(benchmark::State& state, const std::string& component) {
  World world(false);
  if (!world.ready()) return state.SkipWithError(world.error().c_str());
  world.scene(3, R"({"objects": [{"name": "Baker", "components": [)" + component + "]}]}");
  world.engine().loadSceneNow(3);
  auto* baker = world.engine().find("Baker")->getComponent<Baker>();
  // Only ToonPack is given an input ramp. The test is at compile time because the other bakers
  // need not have a gradient member. The ramp is 256 x 4 pixels of 4 bytes, 4096 bytes, all of one
  // value.
  if constexpr (std::is_same_v<Baker, ToonPack>) {
    auto ramp = std::make_shared<eng::Texture>();
    ramp->width = 256;
    ramp->height = 4;
    ramp->rgba.assign(256 * 4 * 4, 200);
    baker->gradient = ramp;
  }
  for (auto _ : state)
    baker->BakeTex();
}
// BENCHMARK takes a plain function of the state, so each baker gets a wrapper that fixes the class
// and its matching JSON.
void BM_BakeSpecular32(benchmark::State& s) {
  bake<MobileISpecLookupTexture>(s, R"({"type": "MobileISpecLookupTexture"})");
}
void BM_BakeSkin32(benchmark::State& s) {
  bake<MobileSkinLookupTexture>(s, R"({"type": "MobileSkinLookupTexture"})");
}
void BM_BakeToon256x4(benchmark::State& s) {
  bake<ToonPack>(s, R"({"type": "ToonPack"})");
}
BENCHMARK(BM_BakeSpecular32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BakeSkin32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BakeToon256x4)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace game
