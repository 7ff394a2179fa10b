#pragma once
// A scene object: name, tag, layer, active flag, a transform and components.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace eng {

class GameObject {
 public:
  GameObject(Engine* engine, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  bool activeSelf() const { return active_; }
  // Kept up to date as flags and parents change: the frame asks this of every object many times.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);
  // Sets the flag without callbacks (the loader, before anything is awake).
  void setActiveQuietly(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return *engine_; }

  // Components in the order they were added.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Whether any component ever attached is a behaviour: the frame's passes over behaviours skip
  // the many objects (scenery, colliders) that hold none.
  bool hasBehaviours() const { return behaviours_ > 0; }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_) {
      if (!c->alive()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
      if (auto* t = c->alive() ? dynamic_cast<T*>(c.get()) : nullptr) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* getComponentInChildren() const;
  // Adds a component at run time; a behaviour's awake runs at once (the engine must be set up).
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c), "");
    return raw;
  }
  // Takes ownership; `typeName` is the registered class name ("" for none). Does not run awake.
  Component* attachWithoutAwake(std::unique_ptr<Component> c, const std::string& typeName);

  bool keptAcrossLoads() const { return keep_; }
  bool destroyRequested() const { return destroyRequested_; }
  int sceneSerial() const { return sceneSerial_; }

  const std::shared_ptr<LifeToken>& lifeToken() const { return life_.token(); }
  bool alive() const { return life_.alive(); }

 private:
  friend class Engine;
  friend class Transform;
  // Works out activeInHierarchy again for this object and what hangs under it.
  void refreshActiveInHierarchy();
  void attach(std::unique_ptr<Component> c, const std::string& typeName);

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool activeInHierarchy_ = true;
  bool keep_ = false;
  bool destroyRequested_ = false;
  int sceneSerial_ = 0;      // which scene load created it
  std::uint64_t order_ = 0;  // creation order among all objects of the engine
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  int behaviours_ = 0;
  Lifetime life_;
};

template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}

template <class T>
T* GameObject::getComponentInChildren() const {
  if (activeInHierarchy()) {
    if (T* t = getComponent<T>()) return t;
  }
  for (Transform* c : transform_.children()) {
    if (T* t = c->gameObject().getComponentInChildren<T>()) return t;
  }
  return nullptr;
}

}  // namespace eng
