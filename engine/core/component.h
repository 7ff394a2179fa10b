#pragma once
// Components live on game objects. Behaviours are components with callbacks that the engine calls
// at fixed moments of the frame (see docs/frame-order.md).

#include <glm/vec3.hpp>

#include <memory>
#include <string>

#include "engine/core/ref.h"

namespace eng {

class Engine;
class GameObject;
class Transform;
class Collider;
class Gui;
struct Routine;

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;
  // The registered class name ("Rigidbody", "menushka", ...).
  const std::string& typeName() const { return typeName_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* getComponent() const;

  // Run on a copy read from a scene or template file while the file is checked: throws
  // BadFieldValue for a value the component can't work with, so the file is refused before
  // anything of it is made.
  virtual void checkValues() const {}

  const std::shared_ptr<LifeToken>& lifeToken() const { return life_.token(); }
  bool alive() const { return life_.alive(); }

 protected:
  Component() = default;
  // Called when isActiveAndEnabled() changes (the flag, or the object's activity in the hierarchy).
  virtual void onActiveChanged(bool /*active*/) {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class Behaviour;
  GameObject* owner_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool isBehaviour_ = false;
  bool live_ = false;        // set up by the engine (awake pass done); before that no callbacks
  bool lastActive_ = false;  // last isActiveAndEnabled() reported through onActiveChanged
  Lifetime life_;
};

struct Collision {
  Collider* collider = nullptr;  // the other collider
  GameObject* gameObject = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  glm::vec3 relativeVelocity{0.0f};
};

class Behaviour : public Component {
 public:
  // Creation: once, when the object is created (after all objects of its scene or template copy
  // exist and their fields are set).
  virtual void awake() {}
  // Once, before the first frame, physics or GUI callback of this behaviour.
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  // The default draws nothing and notes that it was called, so the GUI passes leave the
  // behaviour out from then on (an override has no need to call it).
  virtual void onGui(Gui& gui);
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*c*/) {}
  virtual void onCollisionStay(const Collision& /*c*/) {}
  virtual void onCollisionExit(const Collision& /*c*/) {}
  virtual void onSceneLoaded(int /*sceneIndex*/) {}
  virtual void onDisable() {}
  virtual void onEnable() {}

  // Runs the routine's first step at once, then resumes it between frames as its waits end. It
  // stops when this behaviour's object is destroyed or made inactive.
  void startRoutine(Routine routine);
  void stopAllRoutines();

  bool started() const { return started_; }
  // False once the default onGui has run: this behaviour has no GUI of its own.
  bool drawsGui() const { return drawsGui_; }

 protected:
  void onActiveChanged(bool active) override;

 private:
  friend class Engine;
  bool awoken_ = false;
  bool started_ = false;
  bool drawsGui_ = true;
};

}  // namespace eng
