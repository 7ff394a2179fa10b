/*
 * Turns touches on four screen arrows into a push on the ball. start places the arrows in the
 * slots the subclass picks; each fixedUpdate then works out two forces from the axes as the
 * previous step left them and passes every touch to examine, which ramps the axes and applies a
 * force. Because the forces come first, the first step of a fresh press pushes with zero.
 * GUIS::counter decides which world axis each arrow drives.
 */
#include "game/level/setup/arrow_pad.h"

#include <algorithm>

#include "engine/physics/physics_components.h"
#include "game/level/screen/guis.h"

namespace game {

namespace {

enum class Axis { Vert, Horiz };
struct Drive {
  Axis axis;
  float sign;
};
// Per camera quarter turn (angle = counter / 2): what up, down, left and right drive.
struct Row {
  // Two values a full turn apart, 2 in this unit, so that one heading is found whichever way the
  // camera was turned to it.
  float angles[2];
  Drive up, down, left, right;
};
// After one right swipe counter is 1 and the angle 0.5, which picks the third row: up now raises
// horiz and pushes along +x.
constexpr Row kRows[] = {
    {{0.0f, 0.0f}, {Axis::Vert, +1}, {Axis::Vert, -1}, {Axis::Horiz, -1}, {Axis::Horiz, +1}},
    {{1.0f, -1.0f}, {Axis::Vert, -1}, {Axis::Vert, +1}, {Axis::Horiz, +1}, {Axis::Horiz, -1}},
    {{0.5f, -1.5f}, {Axis::Horiz, +1}, {Axis::Horiz, -1}, {Axis::Vert, +1}, {Axis::Vert, -1}},
    {{1.5f, -0.5f}, {Axis::Horiz, -1}, {Axis::Horiz, +1}, {Axis::Vert, -1}, {Axis::Vert, +1}},
};

// Exact comparison works because halves of whole numbers are exact in a float. Null means no arrow
// responds to the touch.
const Row* rowFor(float angle) {
  for (const Row& r : kRows) {
    if (angle == r.angles[0] || angle == r.angles[1]) return &r;
  }
  return nullptr;
}

}  // namespace

// The four x values are slots, not arrow directions: left_x and right_x lie at the left, down_x
// and up_x at the right. They must be set before layoutFor, which hands them out. At a width of
// 1280 the size is 192, left_x is -620.8 and right_x -409.6.
void ArrowPad::start() {
  const int W = engine().screenWidth();
  const int H = engine().screenHeight();
  const float s = static_cast<float>((W / 100) * 16);
  arrow_size = s;
  arrow_y = -(H / 2) + s / 9;
  left_x = -(W / 2) + s / 10;
  right_x = left_x + 1.1f * s;
  up_x = (W / 2) - 1.09f * s;
  down_x = up_x - 1.1f * s;
  const Layout l = layoutFor();
  coef = (W / 100) * l.coefPerPercent;
  if (arrow_up) rest(*arrow_up, l.up);
  if (arrow_down) rest(*arrow_down, l.down);
  if (arrow_left) rest(*arrow_left, l.left);
  if (arrow_right) rest(*arrow_right, l.right);
  vert = 0;
  horiz = 0;
}

float ArrowPad::xOf(const eng::ScreenTexture* arrow) const {
  const Layout l = layoutFor();
  if (arrow == arrow_up.get()) return l.up;
  if (arrow == arrow_down.get()) return l.down;
  if (arrow == arrow_left.get()) return l.left;
  return l.right;
}

void ArrowPad::rest(eng::ScreenTexture& arrow, float x) {
  arrow.element.rect = {x, arrow_y, arrow_size, arrow_size};
}

// Grows the arrow by 5 % and shifts it by coef on both axes; rest undoes both.
void ArrowPad::press(eng::ScreenTexture& arrow, float x) {
  arrow.element.rect = {x - coef, arrow_y - coef, 1.05f * arrow_size, 1.05f * arrow_size};
}

void ArrowPad::fixedUpdate() {
  forwardForce = forwardy * vert * moveSpeed;
  sideForce = sidy * horiz * moveSpeed;
  const auto& touches = engine().input().touches();
  count = static_cast<int>(touches.size());
  angle = GUIS::counter * 0.5f;
  if (count == 0) return;
  const float dt = engine().time().deltaTime();
  for (const eng::Touch& t : touches)
    examine(t, dt);
}

void ArrowPad::examine(const eng::Touch& t, float dt) {
  touch = t;
  if (const Row* row = rowFor(angle)) {
    eng::Rigidbody* body = sphere ? sphere->getComponent<eng::Rigidbody>() : nullptr;
    const std::pair<eng::ScreenTexture*, Drive> arrows[] = {{arrow_up.get(), row->up},
                                                            {arrow_down.get(), row->down},
                                                            {arrow_left.get(), row->left},
                                                            {arrow_right.get(), row->right}};
    for (auto [arrow, drive] : arrows) {
      if (!arrow || !arrow->hitTest(t.position)) continue;
      float& axis = drive.axis == Axis::Vert ? vert : horiz;
      // A held arrow goes from 0 to full in a quarter of a second.
      axis += drive.sign * 4.0f * dt;
      // The sign is already in vert or horiz, and so in the force; applying drive.sign here as
      // well would turn negative pushes round.
      if (body) body->addForce(drive.axis == Axis::Vert ? forwardForce : sideForce);
      press(*arrow, xOf(arrow));
      // Comes after press, so a released arrow ends the step in its resting look.
      if (t.phase == eng::TouchPhase::Ended) {
        axis = 0;
        rest(*arrow, xOf(arrow));
      }
    }
  }
  vert = std::clamp(vert, -1.0f, 1.0f);
  horiz = std::clamp(horiz, -1.0f, 1.0f);
}

bool ArrowPad::hitsAnArrow(glm::vec2 p) const {
  for (const auto* a : {arrow_up.get(), arrow_down.get(), arrow_left.get(), arrow_right.get()}) {
    if (a && a->hitTest(p)) return true;
  }
  return false;
}

}  // namespace game
