#pragma once
// A small level-like world for the prop tests: a temporary data folder that links the game's own
// sounds, materials, textures and templates, scene files written by each test, and an engine with
// physics, null rendering, null sound, the animation module and an in-memory save.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_components.h"
#include "engine/render/animation.h"
#include "engine/render/render_components.h"
#include "engine/store/store.h"

namespace game {
void registerPropClasses(eng::Registry& registry);
void registerGameClasses(eng::Registry& registry);
}  // namespace game

namespace game::test {

namespace fs = std::filesystem;

class PropsWorld {
 public:
  static constexpr std::int64_t kFrameNs = 22'222'222;  // 1/45 s

  // `wholeGame`: every game class, for scenes made of the game's own templates (the kit's ball).
  explicit PropsWorld(bool wholeGame = false) {
    static int serial = 0;
    dir_ = fs::temp_directory_path() /
           ("qm-props-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "clips");
    const fs::path data = QM_DATA_DIR;
    for (const char* shared : {"sounds", "materials", "templates", "textures"})
      fs::create_directory_symlink(data / shared, dir_ / shared);
    eng::registerPhysicsComponents(registry_);
    eng::registerRenderComponents(registry_);
    eng::registerAudioComponents(registry_);
    eng::registerAnimationComponents(registry_);
    if (wholeGame) {
      registerGameClasses(registry_);
    } else {
      registerPropClasses(registry_);
    }
    engine_ = std::make_unique<eng::Engine>(registry_, eng::EngineSettings{dir_.string(), nullptr});
    engine_->setStore(&store_);
    eng::registerRenderAssets(engine_->assets());
    eng::registerAudioAssets(engine_->assets());
    engine_->addSystem(std::make_unique<eng::PhysicsSystem>());
    engine_->addSystem(std::make_unique<eng::RenderModule>(std::make_unique<eng::NullRenderer>()));
    engine_->addSystem(std::make_unique<eng::AudioModule>(std::make_unique<eng::NullAudio>()));
    engine_->addSystem(std::make_unique<eng::AnimationModule>());
  }
  ~PropsWorld() {
    engine_.reset();
    fs::remove_all(dir_);
  }

  void write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
  // A scene of the given objects (the body of a JSON list), optionally over a floor.
  void scene(int index, const std::string& objects, bool floor = true) {
    std::string list = objects;
    if (floor) {
      list = R"({"name": "Floor", "position": [0, -0.5, 0],
                 "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]})" +
             (objects.empty() ? "" : ",\n" + objects);
    }
    write("scenes/" + std::to_string(index) + ".json", R"({"objects": [)" + list + "]}");
  }
  void load(int index) { engine_->loadSceneNow(index); }
  // The scene, loaded; fails the test with the loader's message when it does not load.
  void loadObjects(const std::string& objects, bool floor = true, int index = 1) {
    scene(index, objects, floor);
    load(index);
  }

  eng::Engine& engine() { return *engine_; }
  eng::GameObject* find(const char* name) { return engine_->find(name); }
  template <class T>
  T* get(const char* name) {
    eng::GameObject* o = find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->getComponent<T>() : nullptr;
  }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i)
      engine_->runFrame(kFrameNs);
  }
  // Frames until game time has gone on by `seconds` (at time scale 1).
  void run(double seconds) { frame(static_cast<int>(seconds * 45.0 + 0.5)); }
  double now() const { return engine_->time().time(); }
  bool logged(const std::string& part) {
    for (const std::string& line : engine_->logLines()) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

 private:
  fs::path dir_;
  eng::Registry registry_;
  eng::MemoryStore store_;
  std::unique_ptr<eng::Engine> engine_;
};

inline std::string vec(glm::vec3 v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// The ball as the levels have it: "Sphere", tag "Player", a body and a sphere collider.
inline std::string ball(glm::vec3 p, const std::string& extra = "") {
  return R"({"name": "Sphere", "tag": "Player", "position": )" + vec(p) + R"(, "components": [
      {"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.5})" +
         extra + "]}";
}

}  // namespace game::test
