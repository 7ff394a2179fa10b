/*
 * Passes a component's effective state, its own flag combined with the activity of its object, on
 * to onEnable() and onDisable() when that state changes.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace eng {

Transform& Component::transform() const {
  return owner_->transform();
}
Engine& Component::engine() const {
  return owner_->engine();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Until Engine::activateComponent() has run only the flag is stored; that function reports the
  // first state, so no callback comes ahead of awake().
  if (!live_) return;
  const bool now = isActiveAndEnabled();
  if (now != lastActive_) {
    lastActive_ = now;
    onActiveChanged(now);
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_->activeInHierarchy();
}

void Behaviour::onActiveChanged(bool active) {
  if (active) {
    onEnable();
  } else {
    onDisable();
  }
}

void Behaviour::onGui(Gui&) {
  drawsGui_ = false;
}

void Behaviour::startRoutine(Routine routine) {
  engine().startRoutine(*this, std::move(routine));
}
void Behaviour::stopAllRoutines() {
  engine().stopRoutines(gameObject());
}

}  // namespace eng
