#pragma once
// A level world for the finish tests: a temporary data folder whose scenes the test writes, with
// the game's templates and fonts from the real data folder, and an engine with physics, sound,
// rendering and the screen GUI over null backends and an in-memory save.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio.h"
#include "engine/core/engine.h"
#include "engine/gui/gui_components.h"
#include "engine/gui/skin_file.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/store/store.h"
#include "game/common/progress.h"
#include "game/finish/finish_controller.h"
#include "game/register.h"

namespace game::test {

namespace fs = std::filesystem;

// A level scene: an in-level screen object to be removed, a ball, and the level's finish.
// `ballInside` puts the ball in the finish volume, so the first physics step finishes the level.
inline std::string levelScene(int level, bool ballInside = true) {
  const std::string ballAt = ballInside ? "[0, 0.2, 0]" : "[50, 0, 0]";
  return R"({"objects": [
    {"name": "GUIElements"},
    {"name": "Sphere", "tag": "Player", "position": )" +
         ballAt + R"(, "components": [
       {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.25}]},
    {"template": "finish/nl)" +
         std::to_string(level) + R"(", "position": [0, 0, 0]}
  ]})";
}

class FinishWorld {
 public:
  FinishWorld(int w = 1280, int h = 720) {
    static int serial = 0;
    dir_ = fs::temp_directory_path() /
           ("qm-finish-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::create_directories(dir_ / "scenes");
    fs::create_directory_symlink(fs::path(QM_DATA_DIR) / "templates", dir_ / "templates");
    fs::create_directory_symlink(fs::path(QM_DATA_DIR) / "fonts", dir_ / "fonts");
    eng::registerPhysicsComponents(registry_);
    eng::registerRenderComponents(registry_);
    eng::registerAudioComponents(registry_);
    eng::registerGuiComponents(registry_);
    registerGameClasses(registry_);
    engine_ = std::make_unique<eng::Engine>(registry_, eng::EngineSettings{dir_.string(), nullptr});
    eng::Engine& e = *engine_;
    e.setStore(&store_);
    e.setScreenSize(w, h);
    eng::registerRenderAssets(e.assets());
    eng::registerAudioAssets(e.assets());
    eng::registerGuiSkinAssets(e.assets());
    e.addSystem(std::make_unique<eng::PhysicsSystem>());
    e.addSystem(std::make_unique<eng::RenderModule>(std::make_unique<eng::NullRenderer>()));
    e.addSystem(std::make_unique<eng::AudioModule>(std::make_unique<eng::NullAudio>()));
    gui_ = e.addSystem(std::make_unique<eng::GuiModule>((dir_ / "fonts").string()));
  }
  ~FinishWorld() {
    engine_.reset();
    fs::remove_all(dir_);
  }

  void scene(int index, const std::string& text) {
    std::ofstream(dir_ / "scenes" / (std::to_string(index) + ".json")) << text;
  }
  // Writes the level scene for `level` under its own index and loads it.
  void loadLevel(int level, bool ballInside = true) {
    scene(level, levelScene(level, ballInside));
    engine_->loadSceneNow(level);
  }
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i)
      engine_->runFrame(22'222'222);
  }
  // One frame with these touches held (any phase acts on the result screen's buttons).
  void touchFrame(std::vector<glm::vec2> points) {
    std::vector<eng::Touch> touches;
    for (size_t i = 0; i < points.size(); ++i) {
      touches.push_back({static_cast<int>(i), points[i], {0, 0}, eng::TouchPhase::Stationary});
    }
    engine_->input().setTouches(touches);
    frame();
    engine_->input().setTouches({});
  }
  // The centre of a texture element, in touch coordinates (pixels from the bottom-left).
  glm::vec2 centreOf(const eng::Ref<eng::ScreenTexture>& t) const {
    const eng::GuiRect r = t->element.screenRect(engine_->screenWidth(), engine_->screenHeight());
    return {r.x + r.w / 2, r.y + r.h / 2};
  }

  FinishController* controller() const { return engine_->findObjectOfType<FinishController>(); }
  int key(const std::string& k) { return readKey(*engine_, k); }
  void setKey(const std::string& k, int v) { writeKey(*engine_, k, v); }
  eng::Engine& engine() { return *engine_; }
  eng::MemoryStore& store() { return store_; }
  const eng::GuiDrawList& drawList() const { return gui_->drawList(); }
  int count(const std::string& name) const {
    int n = 0;
    for (const auto& o : engine_->objects())
      n += o->alive() && !o->destroyRequested() && o->name() == name;
    return n;
  }

 private:
  fs::path dir_;
  eng::Registry registry_;
  eng::MemoryStore store_;
  std::unique_ptr<eng::Engine> engine_;
  eng::GuiModule* gui_ = nullptr;
};

}  // namespace game::test
