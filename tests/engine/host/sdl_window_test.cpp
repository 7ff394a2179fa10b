/*
 * Opens a small real window and feeds it queued SDL events, then checks the refusal of an empty
 * link and the pacing of a frame limiter.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/host/sdl_window.h"

namespace eng {
namespace {

// Events pushed into SDL's own queue come out of pollEvents as input.
TEST(SdlWindow, PollsQueuedEventsIntoTheInputState) {
  SdlWindow window;
  std::string error;
  // A machine where no window can be opened skips the test with the reason.
  if (!window.open({160, 120, false, "window test"}, &error)) GTEST_SKIP() << error;
  EXPECT_EQ(window.drawableWidth(), 160);
  EXPECT_EQ(window.drawableHeight(), 120);
  InputState state;
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 10;
  down.button.y = 10;
  SDL_PushEvent(&down);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  bool wantsQuit = false;
  window.pollEvents(state, &wantsQuit);
  EXPECT_TRUE(wantsQuit);
  ASSERT_EQ(state.touchCount(), 1);
  // Touch positions count y from the bottom row: 120 - 1 - 10 = 109.
  EXPECT_EQ(state.touches()[0].position, glm::vec2(10, 109));
}

TEST(OpenLink, RefusesAnEmptyLink) {
  EXPECT_FALSE(openLink("").empty());
}

TEST(FrameLimiter, CappedFramesAreNoShorterThanTheTarget) {
  using Clock = std::chrono::steady_clock;
  FrameLimiter capped(100);  // 10 ms a frame
  capped.wait();
  const auto t0 = Clock::now();
  for (int i = 0; i < 5; ++i)
    capped.wait();
  // Five frames would take 50 ms; the bound leaves one frame of slack.
  EXPECT_GE(Clock::now() - t0, std::chrono::milliseconds(40));
}

}  // namespace
}  // namespace eng
