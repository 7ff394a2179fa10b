#pragma once
// The arrow pads: four on-screen arrows that ramp two steering axes and push the ball along the
// world's horizontal axes, turned with the camera's quarter turns. One implementation in two
// layouts.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/engine.h"
#include "engine/gui/gui_components.h"
#include "engine/input/input.h"

namespace game {

class ArrowPad : public eng::Behaviour {
 public:
  int count = 0;
  eng::Touch touch;
  eng::Ref<eng::GameObject> sphere;
  eng::Ref<eng::ScreenTexture> arrow_up, arrow_down, arrow_left, arrow_right;
  float angle = 0;
  float arrow_size = 0, arrow_y = 0;
  float left_x = 0, right_x = 0, down_x = 0, up_x = 0;
  float vert = 0, horiz = 0;
  glm::vec3 forwardy{0, 0, 1}, sidy{1, 0, 0};
  float moveSpeed = 8;
  glm::vec3 forwardForce{0}, sideForce{0};
  float coef = 0;

  void start() override;
  void fixedUpdate() override;
  bool hitsAnArrow(glm::vec2 p) const;

 protected:
  // Which corner slot each arrow takes, and the pressed-look shift per 1 % of the width.
  struct Layout {
    float up, down, left, right;  // left edges
    float coefPerPercent;
  };
  virtual Layout layoutFor() const = 0;

 private:
  void examine(const eng::Touch& t, float dt);
  void rest(eng::ScreenTexture& arrow, float x);
  void press(eng::ScreenTexture& arrow, float x);
  float xOf(const eng::ScreenTexture* arrow) const;
};

// "RIGHT": left and right arrows bottom-left, down and up bottom-right.
class TouchController : public ArrowPad {
 protected:
  Layout layoutFor() const override { return {up_x, down_x, left_x, right_x, 0.4f}; }
};

// "LEFT": up and down arrows bottom-left, left and right bottom-right.
class AccelerometerController : public ArrowPad {
 protected:
  Layout layoutFor() const override { return {left_x, right_x, down_x, up_x, 0.5f}; }
};

}  // namespace game
