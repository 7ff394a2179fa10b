/*
 * Owns the SDL window with its GL context and feeds the events of each frame to the input
 * translator. A successful open must come before drawing or polling, and each poll makes one
 * complete input frame. The frame limiter is independent of the window and paces the loop by
 * sleeping. Opening links and showing error boxes are thin calls to SDL.
 */
#include "engine/host/sdl_window.h"

#include <thread>

namespace eng {

SdlWindow::~SdlWindow() {
  close();
}

bool SdlWindow::open(const WindowConfig& config, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config.width, config.height, flags);
  if (!window_) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    // Undone by hand because close() quits the video subsystem only when there is a window.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    if (error) *error = std::string("cannot create a GL 3.3 core context: ") + SDL_GetError();
    // The error text is taken before this call, since the clean-up makes further SDL calls.
    // close() accepts a missing context.
    close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(0);  // the frame limiter paces frames, not the display
  // Gives the input its scale before the first event arrives.
  updateViewSize();
  return true;
}

// The context goes before the window it belongs to. Both pointers end up null, so a second call,
// such as the destructor's after an explicit close, does nothing.
void SdlWindow::close() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  context_ = nullptr;
  window_ = nullptr;
}

int SdlWindow::drawableWidth() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int SdlWindow::drawableHeight() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void SdlWindow::swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void SdlWindow::updateViewSize() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  input_.setViewSize(w, h, drawableWidth(), drawableHeight());
}

// *quit is only ever set to true, so the caller must initialise it. A quit event does not stop the
// loop: the remaining events are still handled and the touches still published.
void SdlWindow::pollEvents(InputState& state, bool* quit) {
  input_.beginFrame(state);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT && quit) *quit = true;
    // The new size is applied at once, so events later in the queue are converted with it.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      updateViewSize();
    }
    input_.handle(e, state);
  }
  input_.endFrame(state);
}

bool showErrorBox(const std::string& title, const std::string& text) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

std::string openLink(const std::string& url) {
  if (url.empty()) return "no link to open";
  if (SDL_OpenURL(url.c_str()) != 0) return "cannot open '" + url + "': " + SDL_GetError();
  return "";
}

// Clearing started_ makes the next wait() begin a new schedule. A target of 60 gives a period of
// about 16.7 ms.
void FrameLimiter::setTarget(int targetFps) {
  target_ = targetFps;
  started_ = false;
  if (targetFps > 0) {
    period_ =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFps));
  }
}

void FrameLimiter::wait() {
  if (target_ <= 0) return;
  const auto now = Clock::now();
  if (!started_ || now - next_ > period_) {
    // First frame, or a frame ran long: restart the schedule instead of racing to catch up.
    started_ = true;
    next_ = now + period_;
    return;
  }
  // next_ advances by whole periods rather than from the current time, so small oversleeps do not
  // add up. With a 16 ms period and a frame due at 100 ms, a call at 110 does not sleep and the
  // next frame is due at 116.
  std::this_thread::sleep_until(next_);
  next_ += period_;
}

}  // namespace eng
