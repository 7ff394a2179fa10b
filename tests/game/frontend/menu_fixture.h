#pragma once
// The menu scene from data/ run headless with every engine module (null renderer, null sound) on a
// save in memory that keeps a log of its writes. The data folder is a temporary one that links the
// real data and holds a tiny scene for each level index, so a level load from the menu can be seen
// arriving; the levels named in `realLevels` keep their own scenes from data/.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/frame.h"
#include "engine/app/platform.h"
#include "engine/core/engine.h"
#include "engine/gui/gui_components.h"
#include "engine/store/store.h"
#include "game/common/progress.h"
#include "game/frontend/menushka.h"
#include "game/register.h"
#include "game/shared_state.h"

namespace game {
void registerFrontendClasses(eng::Registry& registry);
}

namespace game::test {

namespace fs = std::filesystem;

// Every write, in order, as "key=value".
class LoggingStore : public eng::MemoryStore {
 public:
  void setInt(std::string_view key, int value) override {
    writes.push_back(std::string(key) + "=" + std::to_string(value));
    MemoryStore::setInt(key, value);
  }
  std::vector<std::string> writes;
};

class MenuRun {
 public:
  // `prepare` runs on the engine before the menu scene loads (keys, objects that came along).
  explicit MenuRun(const std::function<void(MenuRun&)>& prepare = {}, int w = 1280, int h = 720,
                   const std::vector<int>& realLevels = {}) {
    makeDataFolder(realLevels);
    eng::registerEngineClasses(registry_);
    registerGameClasses(registry_);
    if (!registry_.find("menushka")) registerFrontendClasses(registry_);
    game::resetSharedState();  // as a fresh process starts
    engine_ = std::make_unique<eng::Engine>(registry_, eng::EngineSettings{dir_.string(), nullptr});
    engine_->setStore(&store_);
    engine_->setScreenSize(w, h);
    eng::AppOptions o;
    o.headless = true;
    o.dataDir = dir_.string();
    std::string error;
    platform_ = eng::Platform::create(*engine_, o, &error);
    if (prepare) prepare(*this);
    engine_->loadSceneNow(0);
    frame();  // the menu starts and draws its first page
  }
  ~MenuRun() {
    platform_.reset();
    engine_.reset();
    fs::remove_all(dir_);
  }

  eng::Engine& engine() { return *engine_; }
  LoggingStore& store() { return store_; }
  menushka& menu() { return *engine_->findObjectOfType<menushka>(); }
  int key(const std::string& k) { return readKey(*engine_, k); }
  void setKey(const std::string& k, int v) { writeKey(*engine_, k, v); }
  const eng::GuiDrawList& drawList() { return engine_->system<eng::GuiModule>()->drawList(); }

  // One frame at 45 frames a second; `prepare` may press keys or set touches for it.
  void frame(const std::function<void(eng::InputState&)>& prepare = {}) {
    eng::InputState& in = engine_->input();
    in.setTouches({});
    if (prepare) prepare(in);
    eng::stepFrame(*engine_, kFrameNs);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      frame();
  }
  // Presses in one frame and releases in the next, at a point given from the top-left corner like
  // the GUI's rectangles; the button fires in the second frame.
  void click(glm::vec2 topLeft) {
    const glm::vec2 p{topLeft.x, engine_->screenHeight() - topLeft.y};
    frame([&](eng::InputState& in) { in.setTouches({{0, p, {0, 0}, eng::TouchPhase::Began}}); });
    frame([&](eng::InputState& in) { in.setTouches({{0, p, {0, 0}, eng::TouchPhase::Ended}}); });
  }
  static glm::vec2 centre(const eng::GuiRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
  // The widget of this kind and text drawn in the last frame, or null.
  const eng::GuiWidget* widget(const std::string& text, eng::GuiWidgetKind kind) {
    return drawList().find(text, kind);
  }
  // The first widget drawn with a texture whose file name ends in `file`.
  const eng::GuiWidget* textured(const std::string& file,
                                 eng::GuiWidgetKind kind = eng::GuiWidgetKind::Button) {
    for (const eng::GuiWidget& w : drawList().widgets) {
      if (w.kind == kind && w.texture.size() >= file.size() &&
          w.texture.compare(w.texture.size() - file.size(), file.size(), file) == 0) {
        return &w;
      }
    }
    return nullptr;
  }
  bool clickButton(const std::string& text) {
    const eng::GuiWidget* w = widget(text, eng::GuiWidgetKind::Button);
    if (!w) return false;
    click(centre(w->rect));
    return true;
  }
  bool clickTextured(const std::string& file) {
    const eng::GuiWidget* w = textured(file);
    if (!w) return false;
    click(centre(w->rect));
    return true;
  }
  // Shows `page` from the next GUI event on, as a button of the menu would.
  void show(int page) {
    menushka::window = page;
    frame();
  }
  bool drawn(const std::string& text) { return drawList().find(text) != nullptr; }
  int alive(const std::string& name) {
    int n = 0;
    for (const auto& o : engine_->objects())
      n += o->alive() && !o->destroyRequested() && o->name() == name;
    return n;
  }

  static constexpr std::int64_t kFrameNs = 22'222'222;

 private:
  void makeDataFolder(const std::vector<int>& realLevels) {
    static int serial = 0;
    dir_ = fs::temp_directory_path() /
           ("qm-menu-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::create_directories(dir_ / "scenes");
    const fs::path data(QM_DATA_DIR);
    for (const fs::directory_entry& sub : fs::directory_iterator(data)) {
      if (sub.is_directory() && sub.path().filename() != "scenes") {
        fs::create_directory_symlink(sub.path(), dir_ / sub.path().filename());
      }
    }
    fs::copy_file(data / "scenes" / "0.json", dir_ / "scenes" / "0.json");
    for (int n : realLevels) {
      const std::string file = std::to_string(n) + ".json";
      fs::copy_file(data / "scenes" / file, dir_ / "scenes" / file);
    }
    for (int n = 1; n <= kLevelCount; ++n) {
      if (fs::exists(dir_ / "scenes" / (std::to_string(n) + ".json"))) continue;
      std::ofstream(dir_ / "scenes" / (std::to_string(n) + ".json"))
          << R"({"objects": [{"name": "Level )" << n << R"("}]})";
    }
  }

  fs::path dir_;
  eng::Registry registry_;
  LoggingStore store_;
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<eng::Platform> platform_;
};

using Keys = std::map<std::string, int>;

// A `prepare` for MenuRun that writes these saved keys before the menu starts.
inline std::function<void(MenuRun&)> withKeys(const Keys& keys) {
  return [keys](MenuRun& run) {
    for (const auto& [k, v] : keys)
      run.setKey(k, v);
  };
}

}  // namespace game::test
