#pragma once
// The desktop window: an SDL window with a GL 3.3 core context, event polling into the input state,
// link opening and a frame-rate limiter.

#include <SDL.h>

#include <chrono>
#include <string>

#include "engine/host/sdl_input.h"
#include "engine/input/input.h"

namespace eng {

struct WindowConfig {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string title = "Window";
};

class SdlWindow {
 public:
  SdlWindow() = default;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow();

  // Initialises SDL video, opens the window and makes its GL context current (vsync off).
  // On failure returns false and sets *error to a sentence that says what failed.
  bool open(const WindowConfig& config, std::string* error);
  void close();
  bool isOpen() const { return window_ != nullptr; }

  int drawableWidth() const;
  int drawableHeight() const;
  void swap();

  // Translates every pending SDL event into the state for a new frame. Sets *quit when the user
  // asked to close the window.
  void pollEvents(InputState& state, bool* quit);

  SDL_Window* handle() const { return window_; }
  SDL_GLContext glContext() const { return context_; }

 private:
  void updateViewSize();

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  SdlInput input_;
};

// Opens a web link with the system's link opener (never through a shell). Returns an empty string
// on success, or the reason it failed.
std::string openLink(const std::string& url);

// Shows an error in a message box of the desktop, whether or not SDL is set up; false when none can
// be shown (no desktop).
bool showErrorBox(const std::string& title, const std::string& text);

// Keeps a frame-rate target by sleeping at the end of each frame. A target of 0 or less is
// uncapped.
class FrameLimiter {
 public:
  explicit FrameLimiter(int targetFps = 0) { setTarget(targetFps); }
  void setTarget(int targetFps);
  int target() const { return target_; }
  // Sleeps until the next frame is due.
  void wait();

 private:
  using Clock = std::chrono::steady_clock;
  int target_ = 0;
  Clock::duration period_{};
  Clock::time_point next_{};
  bool started_ = false;
};

}  // namespace eng
