#pragma once
// The world most game tests run in: a temporary data folder that links chosen folders of the real
// data (the scenes are written by each test), an engine with the program's modules over null
// backends (or the services a test gives), an in-memory save, and the game classes a test asks for.
// Frames run as every host runs them (stepFrame). Each test folder keeps a thin world of its own
// over this one.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/frame.h"
#include "engine/app/modules.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/gui/gui_components.h"
#include "engine/physics/physics_components.h"
#include "engine/render/animation.h"
#include "engine/render/render_components.h"
#include "engine/services/game_services.h"
#include "engine/store/store.h"
#include "game/common/progress.h"
#include "game/shared_state.h"

namespace game::test {

namespace fs = std::filesystem;

struct WorldOptions {
  std::string name = "world";  // part of the temporary folder's name
  // Folders of data/ linked into the world's data folder (fonts always are).
  std::vector<std::string> link = {"sounds", "materials", "templates", "textures", "fonts"};
  // Runs on the data folder before the engine exists (copies, placeholder files).
  std::function<void(const fs::path&)> prepare = {};
  // The game's registration functions the world needs.
  std::vector<void (*)(eng::Registry&)> classes = {};
  int width = 1280, height = 720;
};

class GameWorld {
 public:
  static constexpr std::int64_t kFrameNs = 22'222'222;  // 1/45 s

  // `services` is the services backend; none: a device with no services app.
  explicit GameWorld(const WorldOptions& o, std::unique_ptr<eng::GameServices> services = nullptr) {
    makeDataFolder(o);
    eng::registerEngineClasses(registry_);
    for (auto add : o.classes)
      add(registry_);
    game::resetSharedState();  // as a fresh process starts
    engine_ = std::make_unique<eng::Engine>(registry_, eng::EngineSettings{dir_.string(), nullptr});
    eng::Engine& e = *engine_;
    e.setStore(&store_);
    e.setScreenSize(o.width, o.height);
    eng::ModuleBackends backends;
    backends.services = std::move(services);
    gui_ = eng::installModules(e, std::move(backends)).gui;
  }
  ~GameWorld() {
    engine_.reset();
    fs::remove_all(dir_);
  }
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  // Writes a whole scene file.
  void writeScene(int index, const std::string& text) {
    std::ofstream(dir_ / "scenes" / (std::to_string(index) + ".json")) << text;
  }
  // A scene of the given objects (the body of a JSON list), over a square floor when `floor` > 0.
  void scene(int index, const std::string& objects, float floor = 0) {
    std::string list = objects;
    if (floor > 0) {
      const std::string s = std::to_string(floor);
      list = R"({"name": "Floor", "position": [0, -0.5, 0],
                 "components": [{"type": "BoxCollider", "size": [)" +
             s + ", 1, " + s + "]}]}" + (objects.empty() ? "" : ",\n" + objects);
    }
    writeScene(index, R"({"objects": [)" + list + "]}");
  }
  void load(int index) { engine_->loadSceneNow(index); }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i)
      eng::stepFrame(*engine_, kFrameNs);
  }
  // Frames until `seconds` of real time have passed (game time too while the scale is 1).
  void run(double seconds) { frame(static_cast<int>(seconds * 45.0 + 0.5)); }
  double now() const { return engine_->time().time(); }

  eng::Engine& engine() { return *engine_; }
  const eng::Engine& engine() const { return *engine_; }
  eng::MemoryStore& store() { return store_; }
  const fs::path& dataDir() const { return dir_; }
  int key(const std::string& k) { return readKey(*engine_, k); }
  void setKey(const std::string& k, int v) { writeKey(*engine_, k, v); }

  eng::GameObject* find(const char* name) { return engine_->find(name); }
  template <class T>
  T* get(const char* name) {
    eng::GameObject* o = find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->getComponent<T>() : nullptr;
  }
  glm::vec3 position(const char* name) { return find(name)->transform().position(); }

  // Live objects of this name (not about to be destroyed).
  int count(const std::string& name) const {
    int n = 0;
    for (const auto& o : engine_->objects())
      n += o->alive() && !o->destroyRequested() && o->name() == name;
    return n;
  }
  int clones(const std::string& templ) const { return count(templ + "(Clone)"); }
  bool logged(const std::string& part) const {
    for (const std::string& line : engine_->logLines()) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  // The screen GUI.
  const eng::GuiDrawList& drawList() const { return gui_->drawList(); }
  eng::FontLibrary& fonts() { return gui_->gui().fonts(); }
  // One frame with these touches held.
  void touchFrame(const std::vector<glm::vec2>& points) {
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

 private:
  void makeDataFolder(const WorldOptions& o) {
    static int serial = 0;
    dir_ = fs::temp_directory_path() /
           ("qm-" + o.name + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::create_directories(dir_ / "scenes");
    const fs::path data = QM_DATA_DIR;
    std::vector<std::string> link = o.link;
    // The screen GUI is one of the modules; it reads its fonts when it starts.
    if (std::find(link.begin(), link.end(), "fonts") == link.end()) link.push_back("fonts");
    for (const std::string& sub : link) {
      if (fs::exists(data / sub)) fs::create_directory_symlink(data / sub, dir_ / sub);
    }
    if (o.prepare) o.prepare(dir_);
  }

  fs::path dir_;
  eng::Registry registry_;
  eng::MemoryStore store_;
  std::unique_ptr<eng::Engine> engine_;
  eng::GuiModule* gui_ = nullptr;
};

// A JSON array of three numbers.
inline std::string vec(glm::vec3 v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

}  // namespace game::test
