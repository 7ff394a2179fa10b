#pragma once
// A level-like world for the hazard tests: a temporary data folder holding the game's death
// templates and materials (with placeholder skin textures, so nothing depends on the drawn
// images), scene files written by each test, and an engine with physics, rendering, sound and an
// in-memory save.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/store/store.h"
#include "game/common/progress.h"

namespace game {
void registerDeathClasses(eng::Registry& registry);
}

namespace game::test {

namespace fs = std::filesystem;

class DeathWorld {
 public:
  DeathWorld() {
    static int serial = 0;
    dir_ = fs::temp_directory_path() /
           ("qm-deaths-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "templates");
    fs::create_directories(dir_ / "materials");
    fs::create_directories(dir_ / "textures/balls");
    const fs::path data = QM_DATA_DIR;
    fs::copy(data / "templates/deaths", dir_ / "templates/deaths", fs::copy_options::recursive);
    fs::copy(data / "materials/balls", dir_ / "materials/balls", fs::copy_options::recursive);
    fs::copy(data / "materials/deaths", dir_ / "materials/deaths", fs::copy_options::recursive);
    for (int n = 0; n < 17; ++n) {
      const std::vector<std::uint8_t> px = {std::uint8_t(n * 15), 80, 200, 255};
      std::string error;
      eng::writePng((dir_ / ("textures/balls/ball" + std::to_string(n) + ".png")).string(), 1, 1,
                    px, &error);
    }
    eng::registerPhysicsComponents(registry_);
    eng::registerRenderComponents(registry_);
    eng::registerAudioComponents(registry_);
    registerDeathClasses(registry_);
    engine_ = std::make_unique<eng::Engine>(registry_, eng::EngineSettings{dir_.string(), nullptr});
    engine_->setStore(&store_);
    eng::registerRenderAssets(engine_->assets());
    eng::registerAudioAssets(engine_->assets());
    engine_->addSystem(std::make_unique<eng::PhysicsSystem>());
    engine_->addSystem(std::make_unique<eng::RenderModule>(std::make_unique<eng::NullRenderer>()));
    engine_->addSystem(std::make_unique<eng::AudioModule>(std::make_unique<eng::NullAudio>()));
  }
  ~DeathWorld() {
    engine_.reset();
    fs::remove_all(dir_);
  }

  // A scene of the given objects (a JSON list body) over a floor.
  void scene(int index, const std::string& objects) {
    std::ofstream(dir_ / ("scenes/" + std::to_string(index) + ".json"))
        << R"({"objects": [
          {"name": "Floor", "position": [0, -0.5, 0],
           "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})"
        << (objects.empty() ? "" : ",\n") << objects << "]}";
  }
  void load(int index) { engine_->loadSceneNow(index); }

  eng::Engine& engine() { return *engine_; }
  eng::MemoryStore& store() { return store_; }
  int key(const char* k) { return readKey(*engine_, k); }
  void setKey(const char* k, int v) { writeKey(*engine_, k, v); }
  eng::GameObject* find(const char* name) { return engine_->find(name); }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i)
      engine_->runFrame(22'222'222);  // 1/45 s
  }
  // Runs frames until `seconds` of real time have passed (game time too while the scale is 1).
  void run(double seconds) { frame(static_cast<int>(seconds * 45.0 + 0.5)); }

  int clones(const std::string& templ) {
    int n = 0;
    for (auto& o : engine_->objects())
      n += o->alive() && !o->destroyRequested() && o->name() == templ + "(Clone)";
    return n;
  }

 private:
  fs::path dir_;
  eng::Registry registry_;
  eng::MemoryStore store_;
  std::unique_ptr<eng::Engine> engine_;
};

// The ball as a level has it: tag "Player", object "Sphere".
inline std::string ball(float x, float y, float z) {
  return R"({"name": "Sphere", "tag": "Player", "position": [)" + std::to_string(x) + ", " +
         std::to_string(y) + ", " + std::to_string(z) + R"(], "components": [
      {"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.5},
      {"type": "MeshRenderer", "mesh": "sphere", "material": "materials/deaths/white.json"}]})";
}

}  // namespace game::test
