#pragma once
// Control-layout aids for trying out the arrow pad and joystick art: four arrows laid out in the
// pad's manner at another size that show their pressed look while keys are held, and the
// joystick knob with its backdrop placed at fixed fractions of the screen width.

#include "engine/core/engine.h"
#include "engine/gui/gui_components.h"
#include "game/level/hazards/hazards_common.h"

namespace game {

// Lays the arrows out like the "RIGHT" pad (left and right bottom-left, down and up bottom-right)
// at 12 % of the width; keys f, v, g and b press up, down, left and right. It pushes nothing.
class TestButtonSize : public SceneChecked {
 public:
  eng::Ref<eng::ScreenTexture> arrow_up, arrow_down, arrow_left, arrow_right;
  float arrow_size = 0, arrow_y = 0, coef = 0;
  float up_x = 0, left_x = 0, right_x = 0, down_x = 0;

  void awake() override;
  void update() override;
};

// The knob is the texture element on the behaviour's own object, the backdrop `joyBack`. Every
// value comes from the screen width, the heights too, so the pair keeps its shape on any screen.
class JoystickPlacement : public SceneChecked {
 public:
  float posX = 0, posY = 0, size = 0;
  float posXback = 0, posYback = 0, sizeback = 0;
  eng::Ref<eng::ScreenTexture> joyBack;

  void awake() override;

  // Where the knob's left edge goes, and how far left of it the larger backdrop starts.
  struct Side {
    float (*knobX)(int screenW);
    float backDivisor;  // posXback = posX / backDivisor
  };
  static const Side kRight, kLeft;

 protected:
  explicit JoystickPlacement(const Side& side) : side_(side) {}

 private:
  Side side_;
};

// Bottom right, at 80 % of the width.
class InitJoyRight : public JoystickPlacement {
 public:
  InitJoyRight() : JoystickPlacement(kRight) {}
};

// Bottom left, at 10 % of the width.
class InitLeftJoy : public JoystickPlacement {
 public:
  InitLeftJoy() : JoystickPlacement(kLeft) {}
};

}  // namespace game
