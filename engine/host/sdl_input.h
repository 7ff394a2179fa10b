#pragma once
// Turns SDL events into the engine's per-frame input state.
// The mouse acts as one touch; real fingers are further touches. Every contact reports Began in the
// frame it went down and Ended in a later frame, so a click shorter than a frame is never lost.
// Positions are pixels from the bottom-left corner of the drawable.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace eng {

// Lower-case engine name of an SDL key ("a", "up", "left shift", "f1", "menu"); empty for unknown
// keys.
std::string keyName(SDL_Keycode key);

class SdlInput {
 public:
  // Window size in screen units and drawable size in pixels (they differ on high-density screens).
  void setViewSize(int windowW, int windowH, int pixelW, int pixelH);

  void beginFrame(InputState& state);
  void handle(const SDL_Event& event, InputState& state);
  // Publishes this frame's touches into the state.
  void endFrame(InputState& state);

 private:
  struct Contact {
    std::int64_t key = 0;  // kMouseKey or the SDL finger id
    int id = 0;            // the engine's finger id
    glm::vec2 position{0.0f};
    glm::vec2 reported{0.0f};  // position published last frame
    bool announced = false;    // Began has been published
    bool released = false;
    bool canceled = false;
  };
  static constexpr std::int64_t kMouseKey = -1;

  glm::vec2 fromWindow(int x, int y) const;
  glm::vec2 fromNormalised(float x, float y) const;
  Contact* find(std::int64_t key);
  void press(std::int64_t key, glm::vec2 p, const InputState& state);
  void move(std::int64_t key, glm::vec2 p);
  void release(std::int64_t key, glm::vec2 p);
  void cancelAll();
  int freeId() const;
  void handleMouse(const SDL_Event& e, InputState& state);
  void handleFinger(const SDL_Event& e, InputState& state);
  void handleKey(const SDL_Event& e, InputState& state);

  std::vector<Contact> contacts_;
  int windowW_ = 1, windowH_ = 1, pixelW_ = 1, pixelH_ = 1;
};

}  // namespace eng
