/*
 * Keeps the input that game code queries during a frame: what is held, and what went down or up
 * since the frame began. Held state lasts across frames, while the down and up sets, mouse motion
 * and scroll are emptied by beginFrame, so that call must come before the frame's events. Presses
 * and releases count only when they change the held state. The rest converts touch phases to and
 * from text and checks key names.
 */
#include "engine/input/input.h"

namespace eng {

namespace {
// Indexed by the value of TouchPhase in both directions, so the order must match the enum.
constexpr const char* kPhaseNames[] = {"began", "moved", "stationary", "ended", "canceled"};
}

bool isKeyName(std::string_view name) {
  // The keyboard's names as the desktop host writes them (its library's names in lower case).
  static const std::unordered_set<std::string_view> kNamed = {
      "up",        "down",       "left",       "right",       "space",      "escape",
      "return",    "tab",        "backspace",  "delete",      "insert",     "home",
      "end",       "pageup",     "pagedown",   "menu",        "left shift", "right shift",
      "left ctrl", "right ctrl", "left alt",   "right alt",   "left gui",   "right gui",
      "capslock",  "numlock",    "scrolllock", "printscreen", "pause",      "-",
      "=",         "[",          "]",          "\\",          ";",          "'",
      "`",         ",",          ".",          "/",           "keypad .",   "keypad /",
      "keypad *",  "keypad -",   "keypad +",   "keypad ="};
  if (kNamed.count(name)) return true;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (name.size() == 1) return (name[0] >= 'a' && name[0] <= 'z') || digit(name[0]);
  // The digit keys of the keypad, such as "keypad 7": seven characters of prefix and one digit.
  if (name.size() == 8 && name.substr(0, 7) == "keypad " && digit(name[7])) return true;
  // f1 ... f24
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f' && digit(name[1]) && name[1] != '0') {
    // "f12" gives 12 and passes, "f25" is over the limit. If the third character is not a digit, n
    // is meaningless, but the digit test below rejects the name. A bare "f" was already accepted
    // as a letter.
    const int n = name.size() == 2 ? name[1] - '0' : (name[1] - '0') * 10 + (name[2] - '0');
    return (name.size() == 2 || digit(name[2])) && n >= 1 && n <= 24;
  }
  return false;
}

const char* touchPhaseName(TouchPhase phase) {
  return kPhaseNames[static_cast<int>(phase)];
}

// Exact, lower-case match; *out is left untouched when nothing matches.
bool parseTouchPhase(std::string_view text, TouchPhase* out) {
  for (int i = 0; i < 5; ++i) {
    if (text == kPhaseNames[i]) {
      *out = static_cast<TouchPhase>(i);
      return true;
    }
  }
  return false;
}

bool InputState::key(std::string_view name) const {
  return held_.count(std::string(name)) > 0;
}
bool InputState::keyDown(std::string_view name) const {
  return down_.count(std::string(name)) > 0;
}
bool InputState::keyUp(std::string_view name) const {
  return up_.count(std::string(name)) > 0;
}

// An index outside 0 to 2 answers false instead of reading past the array.
bool InputState::mouseButton(int b) const {
  return b >= 0 && b < 3 && mouseHeld_[b];
}
bool InputState::mouseButtonDown(int b) const {
  return b >= 0 && b < 3 && mouseDown_[b];
}
bool InputState::mouseButtonUp(int b) const {
  return b >= 0 && b < 3 && mouseUp_[b];
}

// Mouse motion is scaled by 0.1, so 30 pixels read as 3; scroll is passed on unscaled. Unknown
// names read as 0.
float InputState::axis(std::string_view name) const {
  if (name == "Mouse X") return mouseMotion_.x * 0.1f;
  if (name == "Mouse Y") return mouseMotion_.y * 0.1f;
  if (name == "Mouse ScrollWheel") return scroll_;
  return 0.0f;
}

void InputState::beginFrame() {
  down_.clear();
  up_.clear();
  for (int i = 0; i < 3; ++i)
    mouseDown_[i] = mouseUp_[i] = false;
  mouseMotion_ = glm::vec2(0.0f);
  scroll_ = 0.0f;
}

// insert reports whether the name is new, so pressing a held key again gives no second keyDown. A
// key pressed and released in one frame answers to both keyDown and keyUp, though it is no longer
// held.
void InputState::pressKey(const std::string& name) {
  if (held_.insert(name).second) down_.insert(name);
}

void InputState::releaseKey(const std::string& name) {
  if (held_.erase(name) > 0) up_.insert(name);
}

void InputState::pressMouse(int b) {
  if (b < 0 || b >= 3 || mouseHeld_[b]) return;
  mouseHeld_[b] = true;
  mouseDown_[b] = true;
}

void InputState::releaseMouse(int b) {
  if (b < 0 || b >= 3 || !mouseHeld_[b]) return;
  mouseHeld_[b] = false;
  mouseUp_[b] = true;
}

// Hides a key from later queries in this frame. Because it is no longer held, its real release
// finds nothing to erase and gives no keyUp either.
void InputState::takeKey(const std::string& name) {
  held_.erase(name);
  down_.erase(name);
}

void InputState::releaseAll() {
  // The names must be copied to up_ before held_ is cleared, so that each held key still reports
  // keyUp.
  for (const auto& k : held_)
    up_.insert(k);
  held_.clear();
  for (int i = 0; i < 3; ++i)
    releaseMouse(i);
  touches_.clear();
}

}  // namespace eng
