#pragma once
// A level scene from data/ run headless with every engine module (null renderer, null sound), on a
// save in memory, driven frame by frame with scripted keys and touches.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/app/frame.h"
#include "engine/app/platform.h"
#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "game/common/progress.h"
#include "game/level/aids/reduced.h"
#include "game/register.h"
#include "game/shared_state.h"

namespace game::test {

class LevelRun {
 public:
  // `sceneFile` names the file any scene index loads from (so one level file can stand in for any
  // index); empty = the index's own file.
  explicit LevelRun(int scene, bool seeded = true, int screenW = 1280, int screenH = 720,
                    const std::string& sceneFile = "") {
    eng::registerEngineClasses(registry_);
    registerGameClasses(registry_);
    std::function<std::string(int)> path;
    if (!sceneFile.empty()) {
      path = [sceneFile](int index) {
        if (auto it = sceneFiles_.find(index); it != sceneFiles_.end()) return it->second;
        return index == 0 ? std::string("scenes/0.json") : sceneFile;
      };
    }
    game::resetSharedState();  // as a fresh process starts
    engine_ = std::make_unique<eng::Engine>(registry_, eng::EngineSettings{QM_DATA_DIR, path});
    engine_->setStore(&store_);
    engine_->setScreenSize(screenW, screenH);
    eng::AppOptions o;
    o.headless = true;
    o.memorySave = true;  // the services file too stays in memory, never beside a real save
    o.dataDir = QM_DATA_DIR;
    std::string error;
    platform_ = eng::Platform::create(*engine_, o, &error);
    if (seeded) PlayerPr(*engine_);
    if (beforeLoad_) beforeLoad_(*engine_);
    engine_->loadSceneNow(scene);
  }
  // Runs before the first scene loads (to plant objects that came along from another scene).
  static inline std::function<void(eng::Engine&)> beforeLoad_;
  // With a `sceneFile`: indices that load another file instead.
  static inline std::map<int, std::string> sceneFiles_;

  eng::Engine& engine() { return *engine_; }
  eng::MemoryStore& store() { return store_; }
  eng::InputState& input() { return engine_->input(); }
  eng::GameObject* find(const char* name) { return engine_->find(name); }

  // One frame at 45 frames a second. `prepare` may press keys or set touches for this frame.
  template <class Fn>
  void frame(Fn prepare) {
    input().setTouches({});  // a touch lasts one frame unless the test gives it again
    prepare(input());
    eng::stepFrame(*engine_, kFrameNs);
  }
  void frame() {
    frame([](eng::InputState&) {});
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      frame();
  }
  void tapKey(const std::string& key) {
    frame([&](eng::InputState& in) { in.pressKey(key); });
    frame([&](eng::InputState& in) { in.releaseKey(key); });
  }
  // Starts play over two frames as the level's in-level screen takes it: the "f" key, or on a bonus
  // level, whose reduced screen has no key start, a tap on the pad's arrow in the bottom-right corner.
  void startPlay() {
    if (hasReducedScreen())
      tap(kCornerArrow);
    else
      tapKey("f");
  }
  // The same start as the first lines of an input script.
  std::string startScript() {
    if (!hasReducedScreen()) return "1 key down f\n2 key up f\n";
    return "1 touch 0 began 1180 60\n2 touch 0 ended 1180 60\n";
  }
  bool hasReducedScreen() {
    eng::GameObject* screen = find("GUIElements");
    return screen && screen->getComponent<GUIBonus>();
  }
  static constexpr glm::vec2 kCornerArrow{1180.0f, 60.0f};

  // A touch that begins and ends at p over two frames.
  void tap(glm::vec2 p) {
    frame([&](eng::InputState& in) {
      in.setTouches({eng::Touch{0, p, {0, 0}, eng::TouchPhase::Began}});
    });
    frame([&](eng::InputState& in) {
      in.setTouches({eng::Touch{0, p, {0, 0}, eng::TouchPhase::Ended}});
    });
  }

  static constexpr std::int64_t kFrameNs = 22'222'222;

 private:
  eng::Registry registry_;
  eng::MemoryStore store_;
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<eng::Platform> platform_;
};

}  // namespace game::test
