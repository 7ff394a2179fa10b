#pragma once
// The in-level screen: the start gate behind "Tap any key to start", the level clock beside the
// star time, the pause panel, the restart button, camera quarter turns by swipes and the music's
// pitch slide.

#include <glm/vec2.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/gui/gui_components.h"
#include "engine/input/input.h"

namespace game {

// Whether a touch at `p` lands on an arrow that starts play: one of `controls` while it is switched
// on, or an arrow of whichever pad the settings left running (the four screen arrows may be the
// other pad's).
bool touchesStartArrow(const eng::Engine& engine,
                       const std::vector<eng::Ref<eng::ScreenTexture>>& controls, glm::vec2 p);

// The pause panel's share of a touch at `p`, for either in-level screen: `pause` (while time runs)
// asks for the panel; while it is asked for, time stops, the panel shows, `resume` asks for play
// and `quit` loads the menu; play hides the panel and lets time run again.
void pausePanelTouch(eng::Engine& engine, glm::vec2 p, const eng::Ref<eng::ScreenTexture>& pause,
                     const eng::Ref<eng::ScreenTexture>& resume,
                     const eng::Ref<eng::ScreenTexture>& quit, bool& menumode, bool& gamemode,
                     const std::function<void(bool)>& showPanel);

class GUIS : public eng::Behaviour {
 public:
  // Class-wide (reset by resetSharedState), written by the screen:
  // the level clock in milliseconds, read by the finish controller, which records the run's time;
  static inline int timi = 0;
  // the camera's net quarter turns, read by the arrow pads to steer the way the camera faces;
  static inline float counter = 0.0f;
  // the music's pitch: 1 falls, 0 rises, 2 stays; written by PitchDecrease and PitchIncrease
  // as the ball enters them, read by the screen's update.
  static inline int pitchy = 2;

  eng::Ref<eng::ScreenText> TimerText;
  eng::Ref<eng::ScreenText> ParText;
  eng::Ref<eng::ScreenTexture> Pause;
  eng::Ref<eng::ScreenTexture> Resume;
  eng::Ref<eng::ScreenTexture> Quit;
  eng::Ref<eng::ScreenText> menu_index;
  eng::Color color;
  std::vector<eng::Ref<eng::ScreenTexture>> Controlds;
  eng::Ref<eng::ScreenTexture> timerTexture, starTexture;
  eng::Ref<eng::ScreenTexture> back1, back2;
  eng::Ref<eng::ScreenTexture> pause_back;
  eng::Ref<eng::ScreenTexture> startBack;
  eng::Ref<eng::ScreenText> Stat;
  eng::Ref<eng::ScreenTexture> restart;
  eng::Ref<eng::GameObject> cam;
  eng::Ref<eng::GameObject> toPitch;
  int timeToDecrease = 5;

  // State.
  int partime = 0;
  int timimin = 0, timisec = 0, timisemisec = 0;
  int par_minutes = 0, par_seconds = 0, par_semiseconds = 0;
  bool gamemode = false;
  bool menumode = false;
  int currentAngle = 0;
  glm::vec2 fingerDownPos{0.0f};
  int count = 0;
  eng::Touch touch;
  std::string pitchName;  // name of the music object, to find the live copy when toPitch's goes

  // Layout, computed at creation.
  float offset_x = 0, offset_y = 0, offset2_y = 0;
  float pause_size = 0, pause_x = 0, pause_y = 0;
  float deadZone = 0, swipeDelta = 0;
  float resume_x = 0, quit_x = 0, buttons_y = 0;
  float timers_x = 0, timerIcon_y = 0, starIcon_y = 0;
  float icons_size = 0, back_size_x = 0, startBack_size_y = 0, restart_x = 0;

  void awake() override;
  void update() override;

 private:
  void layout();
  void place(const eng::Ref<eng::ScreenTexture>& e, float x, float y, float w, float h);
  void pitchSlide(float d);
  eng::GameObject* liveMusic() const;
  void turnCamera(float d);
  void handleTouch(const eng::Touch& t);
  void startAction();
  void showPausePanel(bool on);
};

// Trigger volumes that ask the in-level screen to slide the music's pitch down or back up.
class PitchDecrease : public eng::Behaviour {
 public:
  void onTriggerEnter(eng::Collider&) override { GUIS::pitchy = 1; }
};

class PitchIncrease : public eng::Behaviour {
 public:
  void onTriggerEnter(eng::Collider&) override { GUIS::pitchy = 0; }
};

}  // namespace game
