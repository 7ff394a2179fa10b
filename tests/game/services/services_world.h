#pragma once
// A menu or level world for the services tests: scenes written by the test into a temporary data
// folder, the screen GUI over the real fonts, an in-memory save and the scriptable services fake.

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
                   .gui = true,
                   .width = w,
                   .height = h}) {
    auto fake = std::make_unique<eng::FakeServices>();
    fake_ = fake.get();
    engine().addSystem(std::make_unique<eng::ServicesModule>(std::move(fake)));
  }

  // Loads a scene of one object carrying the class.
  void loadWith(const std::string& className, int index = 0) {
    writeScene(index, R"({"objects": [{"name": "Carrier", "components": [{"type": ")" + className +
                          R"("}]}]})");
    load(index);
  }
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      engine().input().beginFrame();
      engine().runFrame(kFrameNs);
    }
  }
  // A press and release at a point from the top-left corner, within one frame.
  void click(float x, float y) {
    eng::InputState& in = engine().input();
    in.beginFrame();
    in.setMousePosition({x, static_cast<float>(engine().screenHeight()) - y});
    in.pressMouse(0);
    in.releaseMouse(0);
    engine().runFrame(kFrameNs);
  }

  eng::FakeServices& fake() { return *fake_; }

 private:
  eng::FakeServices* fake_ = nullptr;
};

}  // namespace game::test
