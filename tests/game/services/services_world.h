#pragma once
// A menu or level world for the services tests: scenes written by the test into a temporary data
// folder, the screen GUI over the real fonts, an in-memory save and the scriptable services fake as
// the services backend.

#include <fstream>
#include <memory>
#include <string>

#include "engine/services/fake_services.h"
#include "engine/services/services_module.h"
#include "game/services/register_services.h"
#include "tests/game/support/game_world.h"

namespace game::test {

class ServicesWorld : public GameWorld {
 public:
  ServicesWorld(int w = 1920, int h = 1080)
      : GameWorld({.name = "gservices",
                   .link = {"fonts"},
                   .classes = {registerServicesClasses},
                   .width = w,
                   .height = h},
                  std::make_unique<eng::FakeServices>()),
        fake_(&static_cast<eng::FakeServices&>(eng::gameServices(engine()))) {}

  // Loads a scene of one object carrying the class.
  void loadWith(const std::string& className, int index = 0) {
    writeScene(index, R"({"objects": [{"name": "Carrier", "components": [{"type": ")" + className +
                          R"("}]}]})");
    load(index);
  }
  // A press and release at a point from the top-left corner, within one frame.
  void click(float x, float y) {
    eng::InputState& in = engine().input();
    in.setMousePosition({x, static_cast<float>(engine().screenHeight()) - y});
    in.pressMouse(0);
    in.releaseMouse(0);
    frame();
  }

  eng::FakeServices& fake() { return *fake_; }

 private:
  eng::FakeServices* fake_ = nullptr;
};

}  // namespace game::test
