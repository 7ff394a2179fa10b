#pragma once
// Smaller in-level screens for scenes that carry them instead of, or beside, the full one: a
// reduced screen with the start banner, a minutes-and-seconds clock, the pause panel and swipe
// camera turns; a clock that only keeps its values; and swipe camera turns alone. The reduced
// screen stands in for the full one on the bonus levels, so it also keeps the level clock the
// finish records and the quarter turns the arrow pads steer by.

#include <glm/vec2.hpp>

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/gui/gui_components.h"
#include "engine/input/input.h"
#include "game/level/hazards/hazards_common.h"

namespace game {

// The clock of the reduced screens from the game time since the scene was loaded. Minutes come
// from the time rounded to a tenth of a second and seconds from the unrounded time, so in the
// last 0.05 s of a minute the minutes have already moved on (59.96 s reads 1 minute 59 seconds).
struct ClockParts {
  int minutes = 0, seconds = 0, semiseconds = 0;
};
ClockParts clockParts(double sinceLoad);
// "1 . 59"
std::string minutesSecondsText(int minutes, int seconds);

// One touch of a swipe: a touch that begins above the dead zone marks where the swipe starts, and
// one that ends above it turns by +1 (right, past `swipeDelta`) or -1 (left). Returns the net turn.
int swipeTurn(const eng::Touch& touch, float deadZone, float swipeDelta, glm::vec2& fingerDownPos);

class GUIBonus : public SceneChecked {
 public:
  // Class-wide (reset by resetSharedState): the clock and the net quarter turns, written each
  // frame; no other class reads them (the screen copies both into GUIS's level clock and turns).
  static inline int minutes = 0;
  static inline int seconds = 0;
  static inline float counter = 0.0f;

  eng::Ref<eng::ScreenText> TimerText;
  eng::Ref<eng::ScreenTexture> Pause, Resume, Quit;
  eng::Color color;
  std::vector<eng::Ref<eng::ScreenTexture>> Controlds;
  eng::Ref<eng::ScreenTexture> timerTexture;
  eng::Ref<eng::ScreenTexture> back1;
  eng::Ref<eng::ScreenTexture> pause_back;
  eng::Ref<eng::ScreenTexture> startBack;
  eng::Ref<eng::ScreenText> Stat;
  eng::Ref<eng::GameObject> cam;
  int smooth = 5;

  // State.
  bool menumode = false;
  bool gamemode = false;
  int currentAngle = 0;
  glm::vec2 fingerDownPos{0.0f};
  int count = 0;
  eng::Touch touch;

  // Layout, computed at creation.
  float offset_x = 0, offset_y = 0;
  float pause_size = 0, pause_x = 0, pause_y = 0;
  float deadZone = 0, swipeDelta = 0;
  float resume_x = 0, quit_x = 0, buttons_y = 0;
  float timers_x = 0, timerIcon_y = 0, icons_size = 0;
  float back_size_x = 0, startBack_size_y = 0;

  void awake() override;
  void update() override;

 private:
  void checkElements();
  void layout();
  void handleTouch(const eng::Touch& t);
  void showPausePanel(bool on);
};

// Keeps the three clock values up to date each frame and shows nothing.
class timer : public eng::Behaviour {
 public:
  // Class-wide (reset by resetSharedState), written each frame; no other class reads them.
  static inline int minutes = 0;
  static inline int seconds = 0;
  static inline int semiseconds = 0;

  void update() override;
};

// Swipe camera quarter turns alone, at any time scale.
class GUI_Rotate : public SceneChecked {
 public:
  // Net quarter turns. Class-wide (reset by resetSharedState), written on each swipe; no other
  // class reads it.
  static inline float counter = 0.0f;

  eng::Ref<eng::GameObject> cam;
  int smooth = 5;
  int swipeDelta = 50;
  float deadzone = 0;
  int currentAngle = 0;
  glm::vec2 fingerDownPos{0.0f};
  int count = 0;
  eng::Touch touch;

  void start() override;
  void update() override;
};

}  // namespace game
