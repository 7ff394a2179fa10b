/*
 * Turns one frame of engine input into the pointer state and ordered pointer events that the GUI
 * consumes. A touch takes precedence over the mouse, and both paths flip y to count from the top.
 * The scripted builders start from hover() and add events to it.
 */
#include "engine/gui/gui_input.h"

#include "engine/input/input.h"

namespace eng {

namespace {

using Kind = GuiPointerEvent::Kind;

void fromTouch(const Touch& t, int screenHeight, GuiFrameInput* out) {
  // With a screen 600 high, a touch at y = 100 lands at 500.
  const glm::vec2 p(t.position.x, static_cast<float>(screenHeight) - t.position.y);
  out->pointer = p;
  out->pointerOver = true;
  out->pointerHeld = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
  // Phases other than these three add no event; they just move the pointer.
  if (t.phase == TouchPhase::Began) out->events.push_back({Kind::Press, p});
  if (t.phase == TouchPhase::Ended) out->events.push_back({Kind::Release, p});
  if (t.phase == TouchPhase::Canceled) out->events.push_back({Kind::Cancel, p});
}

void fromMouse(const InputState& in, int screenHeight, GuiFrameInput* out) {
  const glm::vec2 p(in.mousePosition().x, static_cast<float>(screenHeight) - in.mousePosition().y);
  out->pointer = p;
  out->pointerOver = true;
  out->pointerHeld = in.mouseButton(0);
  const bool down = in.mouseButtonDown(0), up = in.mouseButtonUp(0);
  // Both in one frame: a quick click when the button ends up released, else a release followed by
  // a new press.
  if (down && up && out->pointerHeld) out->events.push_back({Kind::Release, p});
  if (down) out->events.push_back({Kind::Press, p});
  // If the button is held again, its release was queued ahead of the press; adding it here would
  // give Release, Press, Release.
  if (up && !out->pointerHeld) out->events.push_back({Kind::Release, p});
}

}  // namespace

GuiFrameInput GuiFrameInput::fromInput(const InputState& input, int screenHeight) {
  GuiFrameInput out;
  if (!input.touches().empty()) {
    fromTouch(input.touches().front(), screenHeight, &out);
  } else {
    fromMouse(input, screenHeight, &out);
  }
  // The scripted frames below leave this function empty, so test it before calling it.
  out.keyHeld = [&input](std::string_view key) { return input.key(key); };
  return out;
}

GuiFrameInput GuiFrameInput::hover(glm::vec2 p) {
  GuiFrameInput in;
  in.pointer = p;
  in.pointerOver = true;
  return in;
}

GuiFrameInput GuiFrameInput::press(glm::vec2 p) {
  GuiFrameInput in = hover(p);
  in.pointerHeld = true;
  in.events.push_back({Kind::Press, p});
  return in;
}

GuiFrameInput GuiFrameInput::release(glm::vec2 p) {
  GuiFrameInput in = hover(p);
  in.events.push_back({Kind::Release, p});
  return in;
}

GuiFrameInput GuiFrameInput::click(glm::vec2 p) {
  GuiFrameInput in = press(p);
  // press() left it set, but it describes the end of the frame, when the click is over.
  in.pointerHeld = false;
  in.events.push_back({Kind::Release, p});
  return in;
}

}  // namespace eng
