/*
 * Keeps an object's cached hierarchy activity in step with its own flag and its parents, and hands
 * each newly attached component to the engine, which also does the waking.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"

namespace eng {

GameObject::GameObject(Engine* engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
  // Dead first, so a Ref read during the rest of the teardown already gives null.
  life_.markDead();
  transform_.setParent(nullptr, false);
  for (auto& c : components_)
    c->life_.markDead();
}

void GameObject::refreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  const bool now = active_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // so is everything below
  activeInHierarchy_ = now;
  for (Transform* c : transform_.children())
    c->gameObject().refreshActiveInHierarchy();
}

void GameObject::setActive(bool on) {
  if (active_ == on) return;
  active_ = on;
  refreshActiveInHierarchy();
  // After the refresh, so the engine finds the new state in the whole subtree.
  engine_->activityChanged(*this);
}

void GameObject::setActiveQuietly(bool on) {
  active_ = on;
  refreshActiveInHierarchy();
}

Component* GameObject::attachWithoutAwake(std::unique_ptr<Component> c,
                                          const std::string& typeName) {
  Component* raw = c.get();
  raw->owner_ = this;
  raw->typeName_ = typeName;
  raw->isBehaviour_ = dynamic_cast<Behaviour*>(raw) != nullptr;
  components_.push_back(std::move(c));
  // Post-increment: true for the first behaviour only, so the engine hears of the object once.
  if (raw->isBehaviour_ && behaviours_++ == 0) engine_->behaviourObjectAdded(*this);
  engine_->componentAttached(*raw);
  return raw;
}

void GameObject::attach(std::unique_ptr<Component> c, const std::string& typeName) {
  Component* raw = attachWithoutAwake(std::move(c), typeName);
  engine_->activateComponent(*raw);
}

}  // namespace eng
