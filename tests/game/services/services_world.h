#pragma once
// A menu or level world for the services tests: scenes written by the test into a temporary data
// folder, the screen GUI over the real fonts, an in-memory save and the scriptable services fake.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/gui/gui_components.h"
#include "engine/services/fake_services.h"
#include "engine/services/services_module.h"
#include "engine/store/store.h"
#include "game/common/progress.h"
#include "game/services/register_services.h"

namespace game::test {

namespace fs = std::filesystem;

class ServicesWorld {
 public:
  ServicesWorld(int w = 1920, int h = 1080) {
    static int serial = 0;
    dir_ = fs::temp_directory_path() /
           ("qm-gservices-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::create_directories(dir_ / "scenes");
    eng::registerGuiComponents(registry_);
    registerServicesClasses(registry_);
    engine_ = std::make_unique<eng::Engine>(registry_, eng::EngineSettings{dir_.string(), nullptr});
    engine_->setStore(&store_);
    engine_->setScreenSize(w, h);
    engine_->addSystem(std::make_unique<eng::GuiModule>(std::string(QM_DATA_DIR) + "/fonts"));
    auto fake = std::make_unique<eng::FakeServices>();
    fake_ = fake.get();
    engine_->addSystem(std::make_unique<eng::ServicesModule>(std::move(fake)));
  }
  ~ServicesWorld() {
    engine_.reset();
    fs::remove_all(dir_);
  }

  // Loads a scene of one object carrying the class.
  void loadWith(const std::string& className, int index = 0) {
    std::ofstream(dir_ / "scenes" / (std::to_string(index) + ".json"))
        << R"({"objects": [{"name": "Carrier", "components": [{"type": ")" + className +
               R"("}]}]})";
    engine_->loadSceneNow(index);
  }
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      engine_->input().beginFrame();
      engine_->runFrame(22'222'222);
    }
  }
  // A press and release at a point from the top-left corner, within one frame.
  void click(float x, float y) {
    eng::InputState& in = engine_->input();
    in.beginFrame();
    in.setMousePosition({x, static_cast<float>(engine_->screenHeight()) - y});
    in.pressMouse(0);
    in.releaseMouse(0);
    engine_->runFrame(22'222'222);
  }

  void setKey(const std::string& k, int v) { writeKey(*engine_, k, v); }
  int key(const std::string& k) { return readKey(*engine_, k); }
  eng::Engine& engine() { return *engine_; }
  eng::FakeServices& fake() { return *fake_; }

 private:
  fs::path dir_;
  eng::Registry registry_;
  eng::MemoryStore store_;
  std::unique_ptr<eng::Engine> engine_;
  eng::FakeServices* fake_ = nullptr;
};

}  // namespace game::test
