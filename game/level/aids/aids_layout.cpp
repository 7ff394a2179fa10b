/*
 * Places on-screen controls by proportions of the screen, mostly of its width. Both classes work
 * out their numbers once in awake(), so a later change of screen size is not followed.
 * TestButtonSize then redraws its arrows from those stored numbers as keys go down and up, while
 * JoystickPlacement has nothing left to do after awake().
 */
#include "game/level/aids/aids_layout.h"

namespace game {

// ---------------------------------------------------------------- arrow size test

namespace {

// Member pointers let one table serve awake() and update(): each row names a key, the texture it
// drives and the stored x of that texture. `field` is the name passed to the check for an unset
// reference.
struct ArrowKey {
  const char* key;
  const char* field;
  eng::Ref<eng::ScreenTexture> TestButtonSize::*arrow;
  float TestButtonSize::*x;
};

// In the order the keys are tested.
constexpr ArrowKey kArrowKeys[] = {
    {"f", "arrow_up", &TestButtonSize::arrow_up, &TestButtonSize::up_x},
    {"v", "arrow_down", &TestButtonSize::arrow_down, &TestButtonSize::down_x},
    {"g", "arrow_left", &TestButtonSize::arrow_left, &TestButtonSize::left_x},
    {"b", "arrow_right", &TestButtonSize::arrow_right, &TestButtonSize::right_x},
};

constexpr float kPressedScale = 1.1f;

}  // namespace

void TestButtonSize::awake() {
  const int W = engine().screenWidth();
  const int H = engine().screenHeight();
  // W / 100 is a whole division: a width of 1920 gives 19, so `coef` is 9.5 and the arrow size
  // 228. A width below 100 gives 0 for both.
  coef = (W / 100) * 0.5f;
  const float s = (W / 100) * 12.0f;
  arrow_size = s;
  arrow_y = -(H / 2) + 0.25f * s;
  // x is measured from the middle of the screen, and each pair is spaced 1.1 sizes apart. At 1920
  // wide, up sits at 686.4 and down at 435.6.
  up_x = (W / 2) - 1.2f * s;
  down_x = up_x - 1.1f * s;
  left_x = -(W / 2) + 0.25f * s;
  right_x = left_x + 1.1f * s;
  for (const ArrowKey& a : kArrowKeys) {
    if (const auto& arrow = this->*a.arrow; has(bool(arrow), a.field))
      arrow->element.rect = {this->*a.x, arrow_y, s, s};
  }
}

// The press test runs after the release test, so a key tapped within one frame ends it pressed.
void TestButtonSize::update() {
  const eng::InputState& in = engine().input();
  const float s = arrow_size;
  for (const ArrowKey& a : kArrowKeys) {
    const auto& arrow = this->*a.arrow;
    if (!arrow) continue;
    const float x = this->*a.x;
    if (in.keyUp(a.key)) arrow->element.rect = {x, arrow_y, s, s};
    if (in.keyDown(a.key)) {
      // Moving the corner back by `coef` keeps the growth nearly centred: 228 becomes 250.8, and
      // 9.5 of the extra 22.8 goes to the near side.
      arrow->element.rect = {x - coef, arrow_y - coef, kPressedScale * s, kPressedScale * s};
    }
  }
}

// ---------------------------------------------------------------- joystick placement

void JoystickPlacement::awake() {
  const int W = engine().screenWidth();
  size = static_cast<float>(W / 8);
  sizeback = (W / 8) * 1.2f;
  posX = side_.knobX(W);
  // Dividing the position offsets the backing's 1.2 times larger size, so both pictures share
  // nearly one centre. At 1920 wide the left knob spans 192 to 432 and its backing about 167 to
  // 455, centred near 312 and 311. `posX` must be set first.
  posXback = posX / side_.backDivisor;
  posY = static_cast<float>(W / 15);
  posYback = (W / 15) / 1.22f;
  auto* knob = getComponent<eng::ScreenTexture>();
  if (has(knob != nullptr, "ScreenTexture", "is missing on the object"))
    knob->element.rect = {posX, posY, size, size};
  if (has(bool(joyBack), "joyBack"))
    joyBack->element.rect = {posXback, posYback, sizeback, sizeback};
}

// The right knob's x is a float quotient, the left one's a whole division.
const JoystickPlacement::Side JoystickPlacement::kRight{[](int W) { return W / 1.25f; }, 1.0168f};
// The divisor differs per side because it scales the distance from the left edge: the far larger
// right-hand x needs a much smaller ratio for a similar shift.
const JoystickPlacement::Side JoystickPlacement::kLeft{
    [](int W) { return static_cast<float>(W / 10); }, 1.15f};

}  // namespace game
