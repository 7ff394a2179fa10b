/*
 * Collects SDL events into a list of contacts, one per finger plus one for the left mouse button,
 * and turns that list into touches once per frame. Events only update the contacts; the phase of
 * each touch is decided in endFrame by comparing a contact with what was last published. Keys,
 * mouse buttons, motion and scroll go straight to the input state instead. A frame is therefore
 * beginFrame, any number of handle calls, then endFrame, and the view size must be set first for
 * positions to come out in pixels.
 */
#include "engine/host/sdl_input.h"

#include <algorithm>
#include <cctype>

namespace eng {

std::string keyName(SDL_Keycode key) {
  switch (key) {
    case SDLK_APPLICATION:
    case SDLK_MENU:
      return "menu";
    case SDLK_AC_BACK:  // a phone's back key acts as escape
      return "escape";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "return";
    default:
      break;
  }
  // SDL's own names are "A", "Up", "Left Shift", "F1", "Escape": lower-casing gives ours.
  std::string name = SDL_GetKeyName(key);
  // std::tolower is undefined for negative values, which a plain char can hold in names outside
  // ASCII.
  for (char& c : name)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Sizes are kept at 1 or more because fromWindow divides by the window size.
void SdlInput::setViewSize(int windowW, int windowH, int pixelW, int pixelH) {
  windowW_ = std::max(windowW, 1);
  windowH_ = std::max(windowH, 1);
  pixelW_ = std::max(pixelW, 1);
  pixelH_ = std::max(pixelH, 1);
}

// Scales to drawable pixels and turns y over. In a window 720 high with a drawable of 1440, y =
// 719 gives 0 and y = 0 gives 1438.
glm::vec2 SdlInput::fromWindow(int x, int y) const {
  const float sx = static_cast<float>(pixelW_) / windowW_;
  const float sy = static_cast<float>(pixelH_) / windowH_;
  return {x * sx, (windowH_ - 1 - y) * sy};
}

glm::vec2 SdlInput::fromNormalised(float x, float y) const {
  return {x * (pixelW_ - 1), (1.0f - y) * (pixelH_ - 1)};
}

// Skips released contacts that still wait to publish Ended, so a quick second press with the same
// key starts a new contact instead of reviving the old one. The pointer is valid only until
// contacts_ changes.
SdlInput::Contact* SdlInput::find(std::int64_t key) {
  for (auto& c : contacts_) {
    if (c.key == key && !c.released) return &c;
  }
  return nullptr;
}

// Gives the smallest free id: with 0 and 2 taken, the result is 1. Released contacts still in the
// list count as taken, so two touches in one frame never share an id.
int SdlInput::freeId() const {
  for (int id = 0;; ++id) {
    bool used = std::any_of(contacts_.begin(), contacts_.end(),
                            [id](const Contact& c) { return c.id == id; });
    if (!used) return id;
  }
}

// A second press of a key that is already down is ignored. With multi-touch off, a press is also
// dropped while another contact is down, and its later moves and release then find nothing and do
// nothing.
void SdlInput::press(std::int64_t key, glm::vec2 p, const InputState& state) {
  if (find(key)) return;
  bool busy =
      std::any_of(contacts_.begin(), contacts_.end(), [](const Contact& c) { return !c.released; });
  if (busy && !state.multiTouchEnabled()) return;
  Contact c;
  c.key = key;
  c.id = freeId();
  c.position = c.reported = p;
  contacts_.push_back(c);
}

void SdlInput::move(std::int64_t key, glm::vec2 p) {
  if (Contact* c = find(key)) c->position = p;
}

void SdlInput::release(std::int64_t key, glm::vec2 p) {
  // Only marks the contact; endFrame removes it once its end has been published.
  if (Contact* c = find(key)) {
    c->position = p;
    c->released = true;
  }
}

void SdlInput::cancelAll() {
  for (auto& c : contacts_)
    c.released = c.canceled = true;
}

void SdlInput::beginFrame(InputState& state) {
  state.beginFrame();
}

void SdlInput::handleMouse(const SDL_Event& e, InputState& state) {
  switch (e.type) {
    case SDL_MOUSEMOTION: {
      const glm::vec2 p = fromWindow(e.motion.x, e.motion.y);
      // Motion is scaled like positions, and its y is negated because SDL counts y downwards.
      const float sx = static_cast<float>(pixelW_) / windowW_;
      const float sy = static_cast<float>(pixelH_) / windowH_;
      state.setMousePosition(p);
      state.addMouseMotion({e.motion.xrel * sx, -e.motion.yrel * sy});
      move(kMouseKey, p);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Other buttons become -1, which the input state ignores as out of range.
      const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
      const glm::vec2 p = fromWindow(e.button.x, e.button.y);
      state.setMousePosition(p);
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down) {
        state.pressMouse(button);
      } else {
        state.releaseMouse(button);
      }
      // Only the left button acts as a touch; the others end here.
      if (button != 0) break;
      if (down) {
        press(kMouseKey, p, state);
      } else {
        release(kMouseKey, p);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      // With a flipped ("natural") wheel SDL reports the opposite sign, so it is turned back to
      // keep the scroll direction the same.
      const float steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      state.addScroll(steps);
      break;
    }
    default:
      break;
  }
}

void SdlInput::handleFinger(const SDL_Event& e, InputState& state) {
  const glm::vec2 p = fromNormalised(e.tfinger.x, e.tfinger.y);
  const std::int64_t key = e.tfinger.fingerId;
  if (e.type == SDL_FINGERDOWN) press(key, p, state);
  if (e.type == SDL_FINGERMOTION) move(key, p);
  if (e.type == SDL_FINGERUP) release(key, p);
}

void SdlInput::handleKey(const SDL_Event& e, InputState& state) {
  // Auto-repeat sends more key-down events while a key is held; only the first one is a press.
  if (e.key.repeat) return;
  const std::string name = keyName(e.key.keysym.sym);
  if (name.empty()) return;
  if (e.type == SDL_KEYDOWN) {
    state.pressKey(name);
  } else {
    state.releaseKey(name);
  }
}

void SdlInput::handle(const SDL_Event& e, InputState& state) {
  switch (e.type) {
    // `which` is read through e.button for motion events too: SDL puts the field at the same place
    // in both event structs.
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also reports fingers as a synthetic mouse; the finger events already count.
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      handleMouse(e, state);
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID) handleMouse(e, state);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      handleFinger(e, state);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      handleKey(e, state);
      break;
    case SDL_WINDOWEVENT:
      // Key and button releases may go to another window once focus is gone, so everything held is
      // let go here; otherwise it could stay held.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        state.releaseAll();
        cancelAll();
      }
      break;
    default:
      break;
  }
}

// Publishes one touch per contact and drops those that have ended. For a click that goes down and
// up within one frame, this call reports Began and keeps the contact, and the next one finds it
// announced and released and reports Ended.
void SdlInput::endFrame(InputState& state) {
  std::vector<Touch> touches;
  std::vector<Contact> kept;
  for (Contact& c : contacts_) {
    Touch t;
    t.fingerId = c.id;
    t.position = c.position;
    t.deltaPosition = c.position - c.reported;
    bool keep = true;
    // Tested first because cancelAll also sets released, and the later branch would report Ended.
    if (c.canceled && c.announced) {
      t.phase = TouchPhase::Canceled;
      keep = false;
    } else if (!c.announced) {
      // A contact released within its first frame still shows Began now and Ended next frame.
      t.phase = TouchPhase::Began;
      t.deltaPosition = glm::vec2(0.0f);
      c.announced = true;
      // A contact cancelled before its first report still shows Began; as released stays set, it
      // shows Ended in the next frame.
      c.canceled = false;
    } else if (c.released) {
      t.phase = TouchPhase::Ended;
      keep = false;
    } else {
      t.phase = c.position != c.reported ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    // The next frame's delta is measured from here: reported at x = 100 and then moved to 110, a
    // contact gives a delta of 10.
    c.reported = c.position;
    touches.push_back(t);
    if (keep) kept.push_back(c);
  }
  contacts_ = std::move(kept);
  state.setTouches(std::move(touches));
}

}  // namespace eng
