#pragma once
// A small world for the hint, aid and reduced-screen tests: scenes written by each test, the aid
// classes and the screen GUI, with input set frame by frame.

#include <string>

#include "tests/game/support/game_world.h"

namespace game {
void registerAidClasses(eng::Registry& registry);
}  // namespace game

namespace game::test {

class AidWorld : public GameWorld {
 public:
  explicit AidWorld(int screenW = 1280, int screenH = 720)
      : GameWorld({.name = "aids",
                   .classes = {registerAidClasses},
                   .width = screenW,
                   .height = screenH}) {
    scene(0, "");
  }

  // A scene of the given objects (the body of a JSON list).
  void scene(int index, const std::string& objects) { GameWorld::scene(index, objects); }
  void load(int index) { GameWorld::load(index); }
  void load(const std::string& objects) {
    scene(200, objects);
    load(200);
  }

  eng::InputState& input() { return engine().input(); }
  const eng::GuiDrawList& drawn() const { return drawList(); }

  // One frame; `prepare` sets this frame's keys, mouse or touches (touches last one frame).
  template <class Fn>
  void frame(Fn prepare) {
    input().setTouches({});
    prepare(input());
    eng::stepFrame(engine(), kFrameNs);
  }
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i)
      frame([](eng::InputState&) {});
  }
  // A touch at p in the given phase, for one frame.
  void touch(glm::vec2 p, eng::TouchPhase phase) {
    frame([&](eng::InputState& in) { in.setTouches({eng::Touch{0, p, {0, 0}, phase}}); });
  }
  void tap(glm::vec2 p) {
    touch(p, eng::TouchPhase::Began);
    touch(p, eng::TouchPhase::Ended);
  }
  void swipe(float x0, float x1, float y) {
    touch({x0, y}, eng::TouchPhase::Began);
    touch({x1, y}, eng::TouchPhase::Ended);
  }
};

// The centre of a screen texture, in pixels from the bottom-left.
inline glm::vec2 textureCentre(eng::Engine& e, const eng::ScreenTexture& t) {
  const eng::GuiRect r = t.element.screenRect(e.screenWidth(), e.screenHeight());
  return {r.x + r.w / 2, r.y + r.h / 2};
}

inline void expectRect(const eng::GuiRect& r, float x, float y, float w, float h,
                       const std::string& what) {
  EXPECT_NEAR(r.x, x, 1e-3f) << what;
  EXPECT_NEAR(r.y, y, 1e-3f) << what;
  EXPECT_NEAR(r.w, w, 1e-3f) << what;
  EXPECT_NEAR(r.h, h, 1e-3f) << what;
}

}  // namespace game::test
