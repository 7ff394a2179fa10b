#include "engine/core/game_object.h"

#include "engine/core/engine.h"

namespace eng {

GameObject::GameObject(Engine* engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
  life_.markDead();
  transform_.setParent(nullptr, false);
  for (auto& c : components_)
    c->life_.markDead();
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (!t->gameObject().active_) return false;
  }
  return true;
}

void GameObject::setActive(bool on) {
  if (active_ == on) return;
  active_ = on;
  engine_->activityChanged(*this);
}

Component* GameObject::attachWithoutAwake(std::unique_ptr<Component> c,
                                          const std::string& typeName) {
  Component* raw = c.get();
  raw->owner_ = this;
  raw->typeName_ = typeName;
  raw->isBehaviour_ = dynamic_cast<Behaviour*>(raw) != nullptr;
  behaviours_ += raw->isBehaviour_ ? 1 : 0;
  components_.push_back(std::move(c));
  engine_->componentAttached(*raw);
  return raw;
}

void GameObject::attach(std::unique_ptr<Component> c, const std::string& typeName) {
  Component* raw = attachWithoutAwake(std::move(c), typeName);
  engine_->activateComponent(*raw);
}

}  // namespace eng
