#include "engine/app/desktop.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>

#include <epoxy/gl.h>

#include "engine/app/app.h"
#include "engine/app/frame.h"
#include "engine/app/input_script.h"
#include "engine/app/platform.h"
#include "engine/audio/deferred_audio.h"
#include "engine/audio/open_audio.h"
#include "engine/core/engine.h"
#include "engine/gui/gl_renderer.h"
#include "engine/gui/gui_components.h"
#include "engine/host/sdl_window.h"
#include "engine/render/render_components.h"

namespace eng {

namespace {

// The frame-rate target of the window. A game that has set none (-1) gets a display's usual 60, so
// a menu left open does not keep every core drawing frames nobody sees; 0 is uncapped on request.
int windowFrameRate(const Engine& engine) {
  const int target = engine.targetFrameRate();
  return target < 0 ? 60 : target;
}

// Real time since the last frame. A long stall (a dragged window, a breakpoint) counts as one slow
// frame, not a leap in time.
class RealDelta {
 public:
  std::int64_t next() {
    const auto now = Clock::now();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now - last_).count();
    last_ = now;
    return std::clamp<std::int64_t>(ns, 0, 100'000'000);
  }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point last_ = Clock::now();
};

class DesktopPlatform : public Platform {
 public:
  // Every run that comes here needs GL: a window, or a headless run's screenshot.
  bool open(Engine& engine, const AppOptions& o, std::string* error) {
    if (o.headless && !std::getenv("SDL_VIDEODRIVER")) {
      setenv("SDL_VIDEODRIVER", "offscreen", 0);  // a GL context with no window on screen
    }
    ModuleBackends backends;
    if (!window_.open({o.screenW, o.screenH, o.fullscreen, o.windowTitle}, error)) return false;
    backends.renderer = createGlRenderer(error);
    if (!backends.renderer) return false;
    guiRenderer_ = std::make_unique<GuiRenderer>();
    engine.setLinkOpener([](const std::string& url) { return eng::openLink(url); });
    if (!o.headless) {
      // The device opens when a sound is first to be heard: a silent game never holds one.
      backends.audio = std::make_unique<DeferredAudio>(
          [] { return openAudioOrNull(""); },
          [&engine](const std::string& problem) { engine.warn(problem); });
    }
    backends.services = localServices(engine, o);
    const Modules modules = installModules(engine, std::move(backends));
    render_ = modules.render;
    gui_ = modules.gui;
    return true;
  }

  int runWindow(Engine& engine, const AppOptions& o) override {
    InputScript script;
    std::string error;
    if (!readInputScript(o.inputFile, &script, &error)) {
      std::cerr << o.appName << ": " << error << "\n";
      return 2;
    }
    std::optional<FpsMeter> meter;
    if (o.fps) meter.emplace(std::cout);
    FrameLimiter limiter;
    RealDelta real;
    for (long frame = 1; !engine.quitRequested(); ++frame) {
      bool quit = false;
      window_.pollEvents(engine.input(), &quit);
      if (quit) break;
      engine.setScreenSize(window_.drawableWidth(), window_.drawableHeight());
      script.apply(frame, engine.input());
      // A scripted run steps by the fixed delta, so it plays the same way every time.
      const std::int64_t delta =
          o.inputFile.empty() ? real.next() : Time::fromSeconds(o.frameDelta);
      stepFrame(engine, delta);
      drawGui();
      if (o.frames >= 0 && frame >= o.frames) break;
      window_.swap();
      if (meter) meter->frameDone();
      // --uncapped lifts the scene's frame-rate target, for measuring.
      const int target = o.uncapped ? 0 : windowFrameRate(engine);
      if (limiter.target() != target) limiter.setTarget(target);
      limiter.wait();
    }
    if (!o.screenshot.empty()) {
      if (!screenshot(engine, o.screenshot, &error)) {
        engine.log(Engine::LogLevel::Error, error);
        return 4;
      }
    }
    return 0;
  }

  bool screenshot(Engine& engine, const std::string& path, std::string* error) override {
    if (!window_.isOpen()) {
      *error = "no GL context for a screenshot";
      return false;
    }
    render_->render(engine);
    drawGui();
    glFinish();
    const int w = window_.drawableWidth(), h = window_.drawableHeight();
    return writePng(path, w, h, render_->renderer().readPixels(0, 0, w, h), error);
  }

 private:
  void drawGui() {
    if (!guiRenderer_) return;
    guiRenderer_->render(gui_->drawList(), gui_->gui().fonts(), window_.drawableWidth(),
                         window_.drawableHeight());
  }

  SdlWindow window_;
  std::unique_ptr<GuiRenderer> guiRenderer_;
  RenderModule* render_ = nullptr;
  GuiModule* gui_ = nullptr;
};

std::unique_ptr<Platform> createDesktop(Engine& engine, const AppOptions& o, std::string* error) {
  auto p = std::make_unique<DesktopPlatform>();
  if (!p->open(engine, o, error)) return nullptr;
  return p;
}

void showDesktopError(const std::string& title, const std::string& text) {
  showErrorBox(title, text);
}

constexpr DesktopEntry kEntry{createDesktop, showDesktopError};

}  // namespace
}  // namespace eng

const eng::DesktopEntry* qm_desktop_entry() {
  return &eng::kEntry;
}
