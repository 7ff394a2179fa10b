#pragma once
// A headless engine with every module (null renderer unless a GL context is asked for) over a
// temporary data folder that links the real data and holds the scenes a test writes.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/app/frame.h"
#include "engine/app/platform.h"
#include "engine/core/engine.h"
#include "engine/render/render_components.h"
#include "engine/store/store.h"
#include "game/register.h"
#include "game/shared_state.h"

namespace game::test {

namespace fs = std::filesystem;

class EffectsWorld {
 public:
  explicit EffectsWorld(bool gl = false, int w = 1280, int h = 720) {
    setUp(w, h);
    eng::AppOptions o;
    o.headless = true;
    o.screenW = w;
    o.screenH = h;
    o.memorySave = true;
    o.dataDir = dir_.string();
    if (gl) o.screenshot = "wanted";
    platform_ = eng::Platform::create(*engine_, o, &error_);
    ready_ = platform_ != nullptr;
  }
  // Rendering only, through the given renderer (a device that lacks some capability).
  explicit EffectsWorld(std::unique_ptr<eng::Renderer> renderer) {
    setUp(1280, 720);
    eng::registerRenderAssets(engine_->assets());
    engine_->addSystem(std::make_unique<eng::RenderModule>(std::move(renderer)));
    ready_ = true;
  }
  ~EffectsWorld() {
    // The engine's GL renderer frees its buffers while the platform's context still lives.
    engine_.reset();
    platform_.reset();
    fs::remove_all(dir_);
  }

  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }
  eng::Engine& engine() { return *engine_; }
  eng::RenderModule& render() { return *engine_->system<eng::RenderModule>(); }

  void scene(int index, const std::string& text) {
    std::ofstream(dir_ / "scenes" / (std::to_string(index) + ".json")) << text;
  }
  // A scene of the real data, as shipped.
  void realScene(int index) {
    std::ifstream in(fs::path(QM_DATA_DIR) / "scenes" / (std::to_string(index) + ".json"));
    scene(index, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  void load(int index) { engine_->loadSceneNow(index); }
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i)
      eng::stepFrame(*engine_, kFrameNs);
  }
  // One frame with this frame's input set by `feed` (keys pressed, mouse moved, wheel turned).
  void frame(const std::function<void(eng::InputState&)>& feed, std::int64_t ns = kFrameNs) {
    feed(engine_->input());
    eng::stepFrame(*engine_, ns);
  }
  int alive(const std::string& name) const {
    int n = 0;
    for (const auto& o : engine_->objects())
      n += o->alive() && !o->destroyRequested() && o->name() == name;
    return n;
  }
  template <class T>
  T* find(const std::string& object) const {
    eng::GameObject* o = engine_->find(object);
    return o ? o->getComponent<T>() : nullptr;
  }

  static constexpr std::int64_t kFrameNs = 22'222'222;  // 1/45 s
  static constexpr float kFrame = 1.0f / 45.0f;

 private:
  void setUp(int w, int h) {
    static int serial = 0;
    dir_ = fs::temp_directory_path() /
           ("qm-effects-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::create_directories(dir_ / "scenes");
    const fs::path data(QM_DATA_DIR);
    for (const char* sub : {"templates", "fonts", "textures", "sounds", "materials", "skins"}) {
      if (fs::exists(data / sub)) fs::create_directory_symlink(data / sub, dir_ / sub);
    }
    eng::registerEngineClasses(registry_);
    registerGameClasses(registry_);
    game::resetSharedState();  // as a fresh process starts
    engine_ = std::make_unique<eng::Engine>(registry_, eng::EngineSettings{dir_.string(), nullptr});
    engine_->setStore(&store_);
    engine_->setScreenSize(w, h);
  }

  fs::path dir_;
  bool ready_ = false;
  eng::Registry registry_;
  eng::MemoryStore store_;
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<eng::Platform> platform_;
  std::string error_;
};

}  // namespace game::test
