#pragma once
// The frame's game-services module: owns the backend, runs its due completions at the end of every
// frame (after the frame's destroys, before the save commits, so what a completion writes is kept
// with that frame), and keeps an object on screen for the backend's own screens while one is open.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/system.h"
#include "engine/services/game_services.h"

namespace eng {

class ServicesModule : public System {
 public:
  explicit ServicesModule(std::unique_ptr<GameServices> backend);
  GameServices& services() { return *backend_; }

  void sceneLoaded(Engine& engine) override;
  void endFrame(Engine& engine) override;

  // The object that carries the backend's screen while it is open.
  static constexpr const char* kScreenObject = "GameServicesScreen";

 private:
  void syncScreen(Engine& engine);

  std::unique_ptr<GameServices> backend_;
  Ref<GameObject> screen_;
  bool problemLogged_ = false;
};

// A device with no services app: never signed in, and completions never come.
class NoServices : public GameServices {
 public:
  void activate() override {}
  void signIn(Completion) override {}
  bool isSignedIn() const override { return false; }
  void reportScore(std::int64_t, std::string, Completion) override {}
  void reportProgress(std::string, double, Completion) override {}
  void showLeaderboards() override {}
  void showAchievements() override {}
};

// The backend of the engine's services module. Without a module, NoServices.
GameServices& gameServices(Engine& engine);

}  // namespace eng
