#pragma once
// Engine modules (physics, rendering, GUI, audio, ...) hook into the frame through this interface.
// The engine calls every registered system at the moments named here, in registration order.

#include <string>
#include <vector>

namespace eng {

class Engine;
class Component;

class System {
 public:
  virtual ~System() = default;
  // A component was attached to an object (before its fields are set) / is about to be destroyed.
  virtual void componentAdded(Component&) {}
  virtual void componentRemoved(Component&) {}
  // A scene's objects exist and are awake; `settings` of the scene file can be read from the
  // engine.
  virtual void sceneLoaded(Engine&) {}
  // One physics step: runs after the behaviours' fixedUpdate, and delivers contacts itself.
  virtual void physicsStep(Engine&, double /*dt*/) {}
  // After the late-frame callbacks (e.g. audio bookkeeping, particles).
  virtual void afterUpdate(Engine&) {}
  virtual void render(Engine&) {}
  // Runs the frame's GUI events.
  virtual void gui(Engine&) {}
  virtual void endFrame(Engine&) {}
  // Lines describing what is on screen (visible texts with their rectangles), for --dump-text.
  virtual void describeText(Engine&, std::vector<std::string>& /*lines*/) {}
};

}  // namespace eng
