#include "engine/services/services_module.h"

#include "engine/core/engine.h"
#include "engine/gui/gui.h"

namespace eng {

namespace {

// Draws the backend's screen; the module adds it when a screen opens and destroys it on close.
class ServicesScreen : public Behaviour {
 public:
  GameServices* backend = nullptr;
  void onGui(Gui& gui) override {
    if (backend && backend->screenOpen()) backend->drawScreen(gui);
  }
};

}  // namespace

ServicesModule::ServicesModule(std::unique_ptr<GameServices> backend)
    : backend_(std::move(backend)) {}

void ServicesModule::sceneLoaded(Engine& engine) {
  if (problemLogged_) return;
  problemLogged_ = true;
  const std::string problem = backend_->problem();
  if (!problem.empty()) engine.warn(problem);
}

void ServicesModule::endFrame(Engine& engine) {
  backend_->deliverDue();
  // The back key closes the screen, as a platform's own screen would, and goes no further.
  if (backend_->screenOpen() && engine.input().key("escape")) {
    backend_->closeScreen();
    engine.input().takeKey("escape");
  }
  syncScreen(engine);
}

void ServicesModule::syncScreen(Engine& engine) {
  const bool open = backend_->screenOpen();
  if (open && !screen_) {
    GameObject* object = engine.createObject(kScreenObject);
    // Like a platform's screen it stays over the game when a scene loads behind it.
    engine.keepAcrossLoads(object);
    object->addComponent<ServicesScreen>()->backend = backend_.get();
    screen_.reset(object);
  } else if (!open && screen_) {
    engine.destroy(screen_.get());
    screen_.reset();
  }
}

GameServices& gameServices(Engine& engine) {
  if (auto* module = engine.system<ServicesModule>()) return module->services();
  static NoServices none;
  return none;
}

}  // namespace eng
