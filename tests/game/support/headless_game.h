#pragma once
// The whole game as the headless program runs it, over the real data folder: every engine and game
// class, every module through the platform (null renderer, null sound) and an in-memory save.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/app/frame.h"
#include "engine/app/platform.h"
#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "game/register.h"
#include "game/shared_state.h"

namespace game::test {

class HeadlessGame {
 public:
  static constexpr std::int64_t kFrameNs = 22'222'222;  // 1/45 s

  HeadlessGame() {
    eng::registerEngineClasses(registry_);
    registerGameClasses(registry_);
    game::resetSharedState();  // as a fresh process starts
    engine_ = std::make_unique<eng::Engine>(registry_, eng::EngineSettings{QM_DATA_DIR, nullptr});
    engine_->setStore(&store_);
    eng::AppOptions o;
    o.headless = true;
    o.memorySave = true;  // the services file too stays in memory, never beside a real save
    o.dataDir = QM_DATA_DIR;
    platform_ = eng::Platform::create(*engine_, o, &error_);
  }
  ~HeadlessGame() {
    engine_.reset();
    platform_.reset();
  }

  // Whether the platform came up; `error()` says why not.
  bool ready() const { return platform_ != nullptr; }
  const std::string& error() const { return error_; }
  eng::Engine& engine() { return *engine_; }

  // Frames of 1/45 s, as every host runs them.
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i)
      eng::stepFrame(*engine_, kFrameNs);
  }

 private:
  eng::Registry registry_;
  eng::MemoryStore store_;
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<eng::Platform> platform_;
  std::string error_;
};

}  // namespace game::test
