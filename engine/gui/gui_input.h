#pragma once
// The pointer and keys as the GUI sees them in one frame. The engine builds it from its input
// state; tests script it directly.

#include <glm/vec2.hpp>

#include <functional>
#include <string_view>
#include <vector>

namespace eng {

class InputState;

struct GuiPointerEvent {
  enum class Kind { Press, Release, Cancel };
  Kind kind = Kind::Press;
  glm::vec2 position{0};  // pixels from the top-left corner
};

struct GuiFrameInput {
  glm::vec2 pointer{-1};     // where the pointer is at the end of the frame (top-left pixels)
  bool pointerOver = false;  // a mouse over the screen or a finger down: hover looks apply
  bool pointerHeld = false;  // held at the end of the frame
  std::vector<GuiPointerEvent> events;  // presses and releases of this frame, in order
  std::function<bool(std::string_view)> keyHeld;

  // From the engine's input: the first touch when there are touches, else the mouse (button 0).
  // Input positions are from the bottom-left, so y is flipped with the screen height. The state
  // must outlive the frame (keys are read from it).
  static GuiFrameInput fromInput(const InputState& input, int screenHeight);

  // Scripted frames for tests (positions from the top-left).
  static GuiFrameInput hover(glm::vec2 p);
  static GuiFrameInput press(glm::vec2 p);    // pressed this frame, still held
  static GuiFrameInput release(glm::vec2 p);  // released this frame
  static GuiFrameInput click(glm::vec2 p);    // pressed and released within this frame
};

}  // namespace eng
