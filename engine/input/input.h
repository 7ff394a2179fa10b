#pragma once
// Input state of one frame: touches, keys, mouse buttons, pointer and axes.
// Filled by a source (the SDL host, or a scripted source in headless runs) at the start of each
// frame; read by behaviours during the frame. Positions are pixels from the bottom-left corner of
// the screen.

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // pixels from the bottom-left corner
  glm::vec2 deltaPosition{0.0f};  // movement since the last frame, pixels
  TouchPhase phase = TouchPhase::Began;
};

const char* touchPhaseName(TouchPhase phase);
bool parseTouchPhase(std::string_view text, TouchPhase* out);
// Whether a name is one the desktop host gives a key (lower case: "f", "up", "left shift", "f1").
bool isKeyName(std::string_view name);

class InputState {
 public:
  // ---- read side (behaviours) ----
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Keys by lower-case name: "a".."z", "0".."9", "up", "down", "left", "right", "space",
  // "escape", "return", "menu", "left shift", ... (the names are listed in docs/input.md).
  bool key(std::string_view name) const;      // held this frame
  bool keyDown(std::string_view name) const;  // went down this frame
  bool keyUp(std::string_view name) const;    // was released this frame
  // Mouse buttons 0 (primary), 1 (secondary), 2 (middle).
  bool mouseButton(int button) const;
  bool mouseButtonDown(int button) const;
  bool mouseButtonUp(int button) const;
  glm::vec2 mousePosition() const { return mousePosition_; }  // pixels from bottom-left
  // Axes by name: "Mouse X", "Mouse Y" (pointer movement this frame, scaled by 0.1 per pixel),
  // "Mouse ScrollWheel" (wheel steps this frame).
  float axis(std::string_view name) const;
  bool multiTouchEnabled() const { return multiTouch_; }
  void setMultiTouchEnabled(bool on) { multiTouch_ = on; }

  // ---- write side (input sources) ----
  // Starts a new frame: keys-down/up and axes are cleared; held keys stay.
  void beginFrame();
  void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  void pressKey(const std::string& name);
  void releaseKey(const std::string& name);
  void pressMouse(int button);
  void releaseMouse(int button);
  void setMousePosition(glm::vec2 p) { mousePosition_ = p; }
  void addMouseMotion(glm::vec2 pixels) { mouseMotion_ += pixels; }
  void addScroll(float steps) { scroll_ += steps; }
  // Releases everything held (focus lost, scene of tests reset).
  void releaseAll();
  // The key reads as up from now until it is pressed again: a screen over the game that answered
  // it keeps it from reaching what lies under it.
  void takeKey(const std::string& name);

 private:
  std::vector<Touch> touches_;
  std::unordered_set<std::string> held_, down_, up_;
  bool mouseHeld_[3] = {false, false, false};
  bool mouseDown_[3] = {false, false, false};
  bool mouseUp_[3] = {false, false, false};
  glm::vec2 mousePosition_{0.0f};
  glm::vec2 mouseMotion_{0.0f};
  float scroll_ = 0.0f;
  bool multiTouch_ = false;
};

}  // namespace eng
