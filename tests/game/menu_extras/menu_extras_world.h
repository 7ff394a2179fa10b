#pragma once
// A small world for the overlay, language and old-menu tests: a temporary data folder that links
// the real fonts, textures, materials, sounds and language packs (or holds packs a test writes),
// and an engine with rendering, sound and the screen GUI over null backends and an in-memory save.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio.h"
#include "engine/core/engine.h"
#include "engine/gui/gui_components.h"
#include "engine/gui/skin_file.h"
#include "engine/render/render_components.h"
#include "engine/store/store.h"
#include "game/common/progress.h"

namespace game {
void registerMenuExtraClasses(eng::Registry& registry);
}

namespace game::test {

namespace fs = std::filesystem;

class MenuExtrasWorld {
 public:
  // `realPacks` links data/Languages; otherwise the test writes its own packs.
  explicit MenuExtrasWorld(bool realPacks = true, int w = 1280, int h = 720) {
    static int serial = 0;
    dir_ = fs::temp_directory_path() /
           ("qm-menu-extras-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "templates");
    const fs::path data(QM_DATA_DIR);
    for (const char* sub : {"fonts", "textures", "materials", "sounds"})
      fs::create_directory_symlink(data / sub, dir_ / sub);
    fs::create_directory_symlink(data / "templates" / "transitions",
                                 dir_ / "templates" / "transitions");
    if (realPacks) {
      fs::create_directory_symlink(data / "Languages", dir_ / "Languages");
    } else {
      fs::create_directories(dir_ / "Languages");
    }
    eng::registerRenderComponents(registry_);
    eng::registerAudioComponents(registry_);
    eng::registerGuiComponents(registry_);
    registerMenuExtraClasses(registry_);
    engine_ = std::make_unique<eng::Engine>(registry_, eng::EngineSettings{dir_.string(), nullptr});
    eng::Engine& e = *engine_;
    e.setStore(&store_);
    e.setScreenSize(w, h);
    eng::registerRenderAssets(e.assets());
    eng::registerAudioAssets(e.assets());
    eng::registerGuiSkinAssets(e.assets());
    render_ =
        e.addSystem(std::make_unique<eng::RenderModule>(std::make_unique<eng::NullRenderer>()));
    e.addSystem(std::make_unique<eng::AudioModule>(std::make_unique<eng::NullAudio>()));
    gui_ = e.addSystem(std::make_unique<eng::GuiModule>((dir_ / "fonts").string()));
  }
  ~MenuExtrasWorld() {
    engine_.reset();
    fs::remove_all(dir_);
  }

  const fs::path& dir() const { return dir_; }
  void write(const std::string& rel, const std::string& text) {
    fs::create_directories((dir_ / rel).parent_path());
    std::ofstream(dir_ / rel, std::ios::binary) << text;
  }
  std::string read(const std::string& rel) const {
    std::ifstream in(dir_ / rel, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void load(int index, const std::string& sceneText) {
    write("scenes/" + std::to_string(index) + ".json", sceneText);
    engine_->loadSceneNow(index);
  }

  // One frame of 1/45 s with no touches, or with one touch in `phase` at a point given from the
  // top-left corner like the GUI's rectangles.
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i)
      touchFrame(nullptr, eng::TouchPhase::Began);
  }
  void click(glm::vec2 topLeft) {
    touchFrame(&topLeft, eng::TouchPhase::Began);
    touchFrame(&topLeft, eng::TouchPhase::Ended);
  }
  static glm::vec2 centre(const eng::GuiRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

  int key(const std::string& k) { return readKey(*engine_, k); }
  void setKey(const std::string& k, int v) { writeKey(*engine_, k, v); }
  eng::Engine& engine() { return *engine_; }
  eng::MemoryStore& store() { return store_; }
  eng::RenderModule& render() { return *render_; }
  const eng::GuiDrawList& drawList() const { return gui_->drawList(); }
  int count(const std::string& name) const {
    int n = 0;
    for (const auto& o : engine_->objects())
      n += o->alive() && !o->destroyRequested() && o->name() == name;
    return n;
  }
  bool logged(const std::string& line) const {
    for (const std::string& l : engine_->logLines())
      if (l == line) return true;
    return false;
  }
  int loggedCount(const std::string& line) const {
    int n = 0;
    for (const std::string& l : engine_->logLines())
      n += l == line;
    return n;
  }

  static constexpr std::int64_t kFrameNs = 22'222'222;

 private:
  void touchFrame(const glm::vec2* topLeft, eng::TouchPhase phase) {
    eng::InputState& in = engine_->input();
    in.beginFrame();
    in.setTouches({});
    if (topLeft) {
      const glm::vec2 p{topLeft->x, engine_->screenHeight() - topLeft->y};
      in.setTouches({{0, p, {0, 0}, phase}});
    }
    engine_->runFrame(kFrameNs);
  }

  fs::path dir_;
  eng::Registry registry_;
  eng::MemoryStore store_;
  std::unique_ptr<eng::Engine> engine_;
  eng::RenderModule* render_ = nullptr;
  eng::GuiModule* gui_ = nullptr;
};

}  // namespace game::test
