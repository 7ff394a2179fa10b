#pragma once
// The engine: objects and scenes, the game clock, resumable routines and the frame loop.
// The exact order of a frame is written down in docs/frame-order.md.

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "engine/core/scene_loader.h"
#include "engine/core/system.h"
#include "engine/core/time.h"
#include "engine/data/assets.h"
#include "engine/input/input.h"

namespace eng {

class KeyValueStore;

struct EngineSettings {
  std::string dataDir;
  // Scene index -> file under the data folder; scenes/<index>.json when not listed.
  std::function<std::string(int)> scenePath;
};

class Engine {
 public:
  Engine(Registry& registry, EngineSettings settings);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- modules ----
  Registry& registry() { return registry_; }
  Assets& assets() { return assets_; }
  SceneLoader& loader() { return loader_; }
  InputState& input() { return input_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  // The host's store, or until the host sets one, this engine's own values in memory.
  KeyValueStore& store();
  void setStore(KeyValueStore* store) { store_ = store; }
  template <class T>
  T* system() const {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
  }
  const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }
  template <class T>
  T* addSystem(std::unique_ptr<T> s) {
    T* raw = s.get();
    systemsByType_[std::type_index(typeid(T))] = raw;
    systems_.push_back(std::move(s));
    return raw;
  }

  // ---- settings the game may change ----
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int qualityLevel() const { return qualityLevel_; }
  void setQualityLevel(int level) { qualityLevel_ = level; }
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }
  void setScreenSize(int w, int h) {
    screenW_ = w;
    screenH_ = h;
  }
  void setTimeScale(float s) { time_.setTimeScale(s); }
  float timeScale() const { return time_.timeScale(); }
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Opens a link in the platform's browser or store app; returns "" or why it failed. Headless runs
  // only record the links (openedLinks), so tests can see them.
  std::string openLink(const std::string& url);
  void setLinkOpener(std::function<std::string(const std::string&)> opener) {
    linkOpener_ = std::move(opener);
  }
  const std::vector<std::string>& openedLinks() const { return openedLinks_; }
  // The log. Every line is kept (the newest at least kLogLinesKept, for tests); warnings and errors
  // also go to stderr at once, developer lines only in a verbose run (--verbose), since some
  // behaviours write one every frame.
  enum class LogLevel { Developer, Warning, Error };
  static constexpr std::size_t kLogLinesKept = 2000;
  void log(const std::string& line) { log(LogLevel::Developer, line); }
  void warn(const std::string& line) { log(LogLevel::Warning, line); }
  void log(LogLevel level, const std::string& line);
  void setVerboseLog(bool on) { verboseLog_ = on; }
  const std::vector<std::string>& logLines() const { return logLines_; }

  // ---- objects ----
  GameObject* createObject(const std::string& name) { return createObjectUnder(name, nullptr); }
  GameObject* createObjectUnder(const std::string& name, Transform* parent);
  // Active objects only, in creation order.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType() const {
    for (auto& o : objects_) {
      if (!o->activeInHierarchy()) continue;
      if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
  }
  // A copy of a template, named "<name>(Clone)", created at once (its creation callbacks run before
  // this returns). Null for an empty template reference.
  GameObject* spawn(const TemplateRef& templ);
  GameObject* spawn(const TemplateRef& templ, const glm::vec3& position, const glm::quat& rotation);
  // Deferred to the end of the frame; children go with their parent. Safe on null and on objects
  // already destroyed or waiting to be.
  void destroy(GameObject* object);
  void destroy(const Ref<GameObject>& object) { destroy(object.get()); }
  void destroy(Component* component);
  // The object (a root; a child is detached first) survives scene loads.
  void keepAcrossLoads(GameObject* object);
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // ---- scenes ----
  // Carried out at the start of the next frame. The last request of a frame wins.
  void loadScene(int index);
  int sceneIndex() const { return sceneIndex_; }
  bool sceneLoadPending() const { return pendingScene_ >= 0; }
  const nlohmann::json& sceneSettings() const { return sceneSettings_; }
  // The error of the last scene load that failed, "" if none. A failed load keeps the current
  // scene.
  const std::string& lastLoadError() const { return lastLoadError_; }
  // Loads a scene at once (start-up and tests). Throws DataError; on error nothing changes.
  void loadSceneNow(int index);
  // The same with the scene's data already read and checked (loader().loadScene of scenePath):
  // start-up checks the first scene before it opens the save, and need not read it twice.
  void loadSceneNow(int index, const SceneData& scene);
  // The file of a scene under the data folder.
  std::string scenePath(int index) const;

  // ---- routines ----
  void startRoutine(Behaviour& owner, Routine routine);
  void stopRoutines(const GameObject& owner);
  size_t routineCount() const;

  // ---- the frame ----
  // One whole frame with this much real time since the last (see docs/frame-order.md).
  void runFrame(std::int64_t deltaNs);
  // Parts of a frame, for hosts and tests that drive the phases themselves.
  void beginFrame(std::int64_t deltaNs);  // scene load, clock
  void physicsPhase();
  void updatePhase();
  void renderPhase();
  void guiPhase();
  void endFrame();

  // Calls fn for every started, active and enabled behaviour, in creation order; objects created
  // during the walk are not visited. `includeUnstarted` also visits awake behaviours that have not
  // started.
  void forEachBehaviour(const std::function<void(Behaviour&)>& fn, bool includeUnstarted = false);
  // Contact callbacks on every behaviour of `object` (physics uses this).
  void forEachBehaviourOn(GameObject& object, const std::function<void(Behaviour&)>& fn,
                          bool includeUnstarted = false);
  void runPendingStarts();

  // Internal: a component was attached (systems hear of it); a component made live after its fields
  // are set (awake, then enable); an object's active flag changed.
  void componentAttached(Component& c);
  void activateComponent(Component& c);
  void activityChanged(GameObject& root);
  // Internal: the object's first behaviour was attached.
  void behaviourObjectAdded(GameObject& object);

 private:
  friend void scheduleWait(Routine::promise_type& p, double seconds);
  struct RoutineEntry {
    Ref<GameObject> owner;
    Routine::Handle handle;
  };
  void awakeCreated(const std::vector<GameObject*>& created);
  void destroyNow(GameObject* object);
  void flushDestroys();
  void resumeRoutines();
  void resumeOne(RoutineEntry& e);
  void performSceneLoad(int index, const SceneData& scene);
  void refreshActivity(GameObject& root);
  void compactObjects();
  template <class Visit>
  void visitBehaviourObjects(const Visit& visit);

  Registry& registry_;
  EngineSettings settings_;
  Assets assets_;
  SceneLoader loader_;
  InputState input_;
  Time time_;
  KeyValueStore* store_ = nullptr;
  // Behind store() while store_ is unset, so a run or test without a save still has one that
  // lasts as long as this engine and is seen by no other.
  std::unique_ptr<KeyValueStore> ownStore_;
  std::vector<std::unique_ptr<System>> systems_;
  std::unordered_map<std::type_index, System*> systemsByType_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  // The objects that hold a behaviour, in creation order: the frame's passes over behaviours go
  // over these, not over all the scenery. `listChanges_` counts insertions before the end.
  std::vector<GameObject*> behaviourObjects_;
  unsigned listChanges_ = 0;
  std::uint64_t nextObjectOrder_ = 0;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<RoutineEntry> routines_;
  Routine::Handle running_;      // the routine being resumed now
  bool runningStopped_ = false;  // it was stopped while running: destroy it once it suspends

  int sceneIndex_ = -1;
  int sceneSerial_ = 0;
  int pendingScene_ = -1;
  nlohmann::json sceneSettings_ = nlohmann::json::object();
  std::string lastLoadError_;
  int targetFrameRate_ = -1;
  int qualityLevel_ = 1;
  int screenW_ = 1280;
  int screenH_ = 720;
  bool quitRequested_ = false;
  std::vector<std::string> logLines_;
  bool verboseLog_ = false;
  std::function<std::string(const std::string&)> linkOpener_;
  std::vector<std::string> openedLinks_;
};

}  // namespace eng
