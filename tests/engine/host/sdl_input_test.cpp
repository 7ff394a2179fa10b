/*
 * Turns SDL events into engine input and checks the result as a game would read it: touches, mouse
 * buttons, axes and named keys. Each test builds events by hand and passes them to frame(), which
 * runs them through one SdlInput into one InputState. Both objects last for the whole test, so a
 * press in one frame is still held in the next. The left mouse button acts as a finger, and
 * positions come out counted from the bottom-left in pixels.
 */
#include <gtest/gtest.h>

#include "engine/host/sdl_input.h"

namespace eng {
namespace {

// Feeds hand-made SDL events through the translator frame by frame on a 200 x 100 pixel view.
class SdlInputTest : public ::testing::Test {
 protected:
  // Window size first, then drawable size. They are equal here, so one window unit is one pixel.
  SdlInputTest() { input.setViewSize(200, 100, 200, 100); }

  // Begin, events in argument order, end: the comma fold runs handle() from left to right, which
  // matters when a press and its release share a frame. A call without events is still a frame and
  // moves touches on to their next phase.
  template <typename... Events>
  void frame(Events... events) {
    input.beginFrame(state);
    (input.handle(events, state), ...);
    input.endFrame(state);
  }
  static SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event motion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, with y counted downwards.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event key(Uint32 type, SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  // at() throws if the touch is missing, so the test fails instead of reading past the list.
  TouchPhase phase(int i = 0) const { return state.touches().at(i).phase; }

  SdlInput input;
  InputState state;
};

TEST_F(SdlInputTest, ClickWithinOneFrameGivesBeganThenEnded) {
  // A touch has one phase per frame, so the release is held back and Ended appears in the next
  // frame. The mouse button's down and up both show at once.
  frame(button(SDL_MOUSEBUTTONDOWN, 10, 20), button(SDL_MOUSEBUTTONUP, 10, 20));
  ASSERT_EQ(state.touchCount(), 1);
  EXPECT_EQ(phase(), TouchPhase::Began);
  EXPECT_EQ(state.touches()[0].fingerId, 0);
  EXPECT_TRUE(state.mouseButtonDown(0));
  EXPECT_TRUE(state.mouseButtonUp(0));
  frame();
  ASSERT_EQ(state.touchCount(), 1);
  EXPECT_EQ(phase(), TouchPhase::Ended);
  frame();
  EXPECT_EQ(state.touchCount(), 0);
}

TEST_F(SdlInputTest, PressMoveHoldReleaseWithPositionsFromTheBottomLeft) {
  frame(button(SDL_MOUSEBUTTONDOWN, 10, 0));
  EXPECT_EQ(phase(), TouchPhase::Began);
  // Window row 0 of 100 becomes 100 - 1 - 0 = 99.
  EXPECT_EQ(state.touches()[0].position, glm::vec2(10, 99));  // top row of the window
  EXPECT_EQ(state.mousePosition(), glm::vec2(10, 99));

  frame(motion(30, 90, 20, 90));
  EXPECT_EQ(phase(), TouchPhase::Moved);
  EXPECT_EQ(state.touches()[0].position, glm::vec2(30, 9));
  EXPECT_EQ(state.touches()[0].deltaPosition, glm::vec2(20, -90));
  // The axis is a tenth of the movement in pixels: 20 gives 2.
  EXPECT_FLOAT_EQ(state.axis("Mouse X"), 2.0f);
  EXPECT_FLOAT_EQ(state.axis("Mouse Y"), -9.0f);  // moving down the window is negative

  frame();
  EXPECT_EQ(phase(), TouchPhase::Stationary);
  EXPECT_EQ(state.touches()[0].deltaPosition, glm::vec2(0));
  EXPECT_TRUE(state.mouseButton(0));
  EXPECT_FLOAT_EQ(state.axis("Mouse X"), 0.0f);

  frame(button(SDL_MOUSEBUTTONUP, 30, 90));
  EXPECT_EQ(phase(), TouchPhase::Ended);
  EXPECT_FALSE(state.mouseButton(0));
  frame();
  EXPECT_EQ(state.touchCount(), 0);
}

TEST_F(SdlInputTest, OtherButtonsAndTheWheelAreNotTouches) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;
  frame(button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), wheel);
  EXPECT_EQ(state.touchCount(), 0);
  EXPECT_TRUE(state.mouseButtonDown(1));
  EXPECT_FLOAT_EQ(state.axis("Mouse ScrollWheel"), -2.0f);
}

TEST_F(SdlInputTest, TwoFingersKeepTheirIdsAndPhases) {
  // Needed for the second finger, since multi-touch is off unless enabled.
  state.setMultiTouchEnabled(true);
  frame(finger(SDL_FINGERDOWN, 501, 0.0f, 1.0f));
  // SDL's ids 501 and 777 become the small ids 0 and 1. A fraction of 1.0 lands on the last pixel,
  // 199, not on 200.
  frame(finger(SDL_FINGERDOWN, 777, 1.0f, 0.0f), finger(SDL_FINGERMOTION, 501, 0.5f, 0.5f));
  ASSERT_EQ(state.touchCount(), 2);
  EXPECT_EQ(state.touches()[0].fingerId, 0);
  EXPECT_EQ(phase(0), TouchPhase::Moved);
  EXPECT_EQ(state.touches()[1].fingerId, 1);
  EXPECT_EQ(phase(1), TouchPhase::Began);
  EXPECT_EQ(state.touches()[1].position, glm::vec2(199, 99));  // top-right corner

  frame(finger(SDL_FINGERUP, 501, 0.5f, 0.5f));
  EXPECT_EQ(phase(0), TouchPhase::Ended);
  EXPECT_EQ(phase(1), TouchPhase::Stationary);
  // The ended touch has left the list, so finger 777 moves to index 0 but keeps id 1. Follow a
  // finger by its id, not by its index.
  frame(finger(SDL_FINGERDOWN, 900, 0.2f, 0.2f));
  ASSERT_EQ(state.touchCount(), 2);
  EXPECT_EQ(state.touches()[0].fingerId, 1);
  EXPECT_EQ(state.touches()[1].fingerId, 0);  // the freed id is used again
}

TEST_F(SdlInputTest, WithoutMultiTouchASecondFingerIsIgnored) {
  frame(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f));
  EXPECT_EQ(state.touchCount(), 1);
}

TEST_F(SdlInputTest, KeysByNameWithDownHeldUpAndRepeatsIgnored) {
  frame(key(SDL_KEYDOWN, SDLK_LEFT), key(SDL_KEYDOWN, SDLK_a));
  EXPECT_TRUE(state.keyDown("left"));
  EXPECT_TRUE(state.key("a"));
  // A repeat event for a held key must not count as a new press.
  frame(key(SDL_KEYDOWN, SDLK_LEFT, true));
  EXPECT_TRUE(state.key("left"));
  EXPECT_FALSE(state.keyDown("left"));
  frame(key(SDL_KEYUP, SDLK_LEFT));
  EXPECT_TRUE(state.keyUp("left"));
  EXPECT_FALSE(state.key("left"));
  EXPECT_TRUE(state.key("a"));
}

TEST(KeyNames, MatchTheEngineNames) {
  // Several SDL codes may share a name: both menu codes give "menu", and the back key gives
  // "escape".
  const std::pair<SDL_Keycode, const char*> cases[] = {
      {SDLK_z, "z"},
      {SDLK_7, "7"},
      {SDLK_UP, "up"},
      {SDLK_DOWN, "down"},
      {SDLK_RIGHT, "right"},
      {SDLK_SPACE, "space"},
      {SDLK_ESCAPE, "escape"},
      {SDLK_RETURN, "return"},
      {SDLK_MENU, "menu"},
      {SDLK_APPLICATION, "menu"},
      {SDLK_LSHIFT, "left shift"},
      {SDLK_RSHIFT, "right shift"},
      {SDLK_TAB, "tab"},
      {SDLK_BACKSPACE, "backspace"},
      {SDLK_F1, "f1"},
      {SDLK_F12, "f12"},
      {SDLK_AC_BACK, "escape"},
  };
  for (const auto& [code, name] : cases)
    EXPECT_EQ(keyName(code), name) << name;
}

TEST_F(SdlInputTest, LosingFocusCancelsTouchesAndReleasesKeys) {
  frame(button(SDL_MOUSEBUTTONDOWN, 1, 1), key(SDL_KEYDOWN, SDLK_SPACE));
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // Neither a button-up nor a key-up event is sent. Losing focus alone has to end both, or they
  // would stay held.
  frame(focus);
  ASSERT_EQ(state.touchCount(), 1);
  EXPECT_EQ(phase(), TouchPhase::Canceled);
  EXPECT_FALSE(state.key("space"));
  frame();
  EXPECT_EQ(state.touchCount(), 0);
}

TEST_F(SdlInputTest, HighDensityWindowsReportDrawablePixels) {
  // Two pixels per window unit. The bottom row 99 must give y 0: flipping first gives (99 - 99) *
  // 2 = 0, while scaling first would give 199 - 198 = 1.
  input.setViewSize(200, 100, 400, 200);
  frame(button(SDL_MOUSEBUTTONDOWN, 50, 99));
  EXPECT_EQ(state.touches()[0].position, glm::vec2(100, 0));
}

}  // namespace
}  // namespace eng
