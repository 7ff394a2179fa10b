#include "engine/app/platform.h"

#include <chrono>
#include <cstdlib>

#include <epoxy/gl.h>

#include "engine/app/app.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio.h"
#include "engine/audio/open_audio.h"
#include "engine/core/engine.h"
#include "engine/core/follow.h"
#include "engine/gui/gl_renderer.h"
#include "engine/gui/gui_components.h"
#include "engine/gui/skin_file.h"
#include "engine/host/sdl_window.h"
#include "engine/physics/physics_components.h"
#include "engine/render/animation.h"
#include "engine/render/render_components.h"
#include "engine/services/local_services.h"
#include "engine/services/services_db.h"
#include "engine/services/services_module.h"
#include "engine/store/store.h"

namespace eng {

void registerEngineClasses(Registry& registry) {
  registerCoreComponents(registry);
  registerPhysicsComponents(registry);
  registerRenderComponents(registry);
  registerAnimationComponents(registry);
  registerAudioComponents(registry);
  registerGuiComponents(registry);
}

namespace {

class DesktopPlatform : public Platform {
 public:
  bool open(Engine& engine, const AppOptions& o, std::string* error) {
    const bool needGl = !o.headless || !o.screenshot.empty();
    if (o.headless && needGl && !std::getenv("SDL_VIDEODRIVER")) {
      setenv("SDL_VIDEODRIVER", "offscreen", 0);  // a GL context with no window on screen
    }
    std::unique_ptr<Renderer> renderer;
    if (needGl) {
      if (!window_.open({o.screenW, o.screenH, o.fullscreen, "Quillmere"}, error)) return false;
      renderer = createGlRenderer(error);
      if (!renderer) return false;
      guiRenderer_ = std::make_unique<GuiRenderer>();
      engine.setLinkOpener([](const std::string& url) { return eng::openLink(url); });
    } else {
      renderer = std::make_unique<NullRenderer>();
    }
    std::unique_ptr<AudioSystem> audio;
    if (o.headless) {
      audio = std::make_unique<NullAudio>();
    } else {
      OpenedAudio opened = openAudioOrNull("");
      if (!opened.problem.empty()) engine.log(opened.problem);
      audio = std::move(opened.system);
    }
    registerRenderAssets(engine.assets());
    registerGuiSkinAssets(engine.assets());
    registerAudioAssets(engine.assets());
    engine.addSystem(std::make_unique<PhysicsSystem>());
    engine.addSystem(std::make_unique<AnimationModule>());
    render_ = engine.addSystem(std::make_unique<RenderModule>(std::move(renderer)));
    engine.addSystem(std::make_unique<AudioModule>(std::move(audio)));
    gui_ = engine.addSystem(std::make_unique<GuiModule>(engine.assets().dataDir() + "/fonts"));
    addServices(engine, o);
    return true;
  }

  // Scores and achievements stay on this machine, in a file beside the save (none with
  // --memory-save).
  static void addServices(Engine& engine, const AppOptions& o) {
    LocalServicesSettings s;
    s.path = o.memorySave
                 ? ServicesDb::kInMemory
                 : servicesPathBeside(o.save.empty() ? defaultSavePath(o.appName) : o.save);
    const char* user = std::getenv("USER");
    s.player = user && *user ? user : "Player";
    engine.addSystem(std::make_unique<ServicesModule>(std::make_unique<LocalServices>(s)));
  }

  int runWindow(Engine& engine, const AppOptions& o) override {
    using Clock = std::chrono::steady_clock;
    FrameLimiter limiter;
    auto last = Clock::now();
    long frame = 0;
    bool quit = false;
    while (!quit && !engine.quitRequested()) {
      window_.pollEvents(engine.input(), &quit);
      if (quit) break;
      engine.setScreenSize(window_.drawableWidth(), window_.drawableHeight());
      const auto now = Clock::now();
      // A long stall (a dragged window, a breakpoint) counts as one slow frame, not a leap in time.
      const std::int64_t delta = std::clamp<std::int64_t>(
          std::chrono::duration_cast<std::chrono::nanoseconds>(now - last).count(), 0, 100'000'000);
      last = now;
      engine.runFrame(delta);
      drawGui();
      ++frame;
      if (o.frames >= 0 && frame >= o.frames) break;
      window_.swap();
      if (limiter.target() != engine.targetFrameRate()) limiter.setTarget(engine.targetFrameRate());
      limiter.wait();
    }
    if (!o.screenshot.empty()) {
      std::string error;
      if (!screenshot(engine, o.screenshot, &error)) {
        engine.log(error);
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

}  // namespace

std::unique_ptr<Platform> Platform::create(Engine& engine, const AppOptions& o,
                                           std::string* error) {
  auto p = std::make_unique<DesktopPlatform>();
  if (!p->open(engine, o, error)) return nullptr;
  return p;
}

}  // namespace eng
