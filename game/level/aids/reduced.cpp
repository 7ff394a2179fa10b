#include "game/level/aids/reduced.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/level/screen/guis.h"
#include "game/level/setup/arrow_pad.h"

namespace game {

namespace {

// Eases the camera pivot toward a pure yaw by the fraction d x smooth of the way.
void easeToYaw(const eng::Ref<eng::GameObject>& cam, int angle, float d, int smooth) {
  if (!cam) return;
  eng::Transform& t = cam->transform();
  const glm::quat target =
      glm::angleAxis(glm::radians(static_cast<float>(angle)), glm::vec3(0, 1, 0));
  const float f = std::clamp(d * static_cast<float>(smooth), 0.0f, 1.0f);
  t.setRotation(glm::slerp(t.rotation(), target, f));
}

// A fourth turn the same way faces the camera as at the start; the count starts over.
void wrapTurns(float& counter) {
  if (counter == 4.0f || counter == -4.0f) counter = 0.0f;
}

void place(const eng::Ref<eng::ScreenTexture>& e, float x, float y, float w, float h) {
  if (e) e->element.rect = {x, y, w, h};
}

void show(const eng::Ref<eng::ScreenTexture>& e, bool on) {
  if (e) e->setEnabled(on);
}

}  // namespace

ClockParts clockParts(double t) {
  ClockParts c;
  c.minutes = static_cast<int>(std::nearbyint(10.0 * t) / 600.0);
  c.seconds = static_cast<int>(std::fmod(t, 60.0));
  c.semiseconds = static_cast<int>(std::fmod(100.0 * t, 100.0));
  return c;
}

std::string minutesSecondsText(int minutes, int seconds) {
  return std::to_string(minutes) + " . " + std::to_string(seconds);
}

int swipeTurn(const eng::Touch& t, float deadZone, float swipeDelta, glm::vec2& fingerDownPos) {
  fingerDownPos.y = t.position.y;
  if (t.position.y <= deadZone) return 0;
  if (t.phase == eng::TouchPhase::Began) {
    fingerDownPos.x = t.position.x;
    return 0;
  }
  if (t.phase != eng::TouchPhase::Ended) return 0;
  const float dx = t.position.x - fingerDownPos.x;
  int turn = 0;
  if (dx > swipeDelta) turn += 1;
  if (dx < -swipeDelta) turn -= 1;
  return turn;
}

// ---------------------------------------------------------------- reduced in-level screen

// Reports each element the scene left unset; the screen runs on without it.
void GUIBonus::checkElements() {
  has(bool(TimerText), "TimerText");
  has(bool(Stat), "Stat");
  has(bool(cam), "cam");
  has(Controlds.size() == 4, "Controlds", "does not hold four elements");
  const std::pair<const eng::Ref<eng::ScreenTexture>*, const char*> textures[] = {
      {&Pause, "Pause"},        {&Resume, "Resume"},
      {&Quit, "Quit"},          {&timerTexture, "timerTexture"},
      {&back1, "back1"},        {&pause_back, "pause_back"},
      {&startBack, "startBack"}};
  for (const auto& [element, field] : textures)
    has(bool(*element), field);
}

void GUIBonus::awake() {
  checkElements();
  counter = 0.0f;
  currentAngle = 0;
  if (TimerText) TimerText->element.color = color;
  layout();
  if (Stat) {
    Stat->setEnabled(true);
    Stat->element.fontSize = engine().screenHeight() / 8;
    Stat->element.pixelOffset = {0.0f, 0.0f};
    Stat->element.text = "Tap any key to start";
  }
  show(startBack, true);
  show(pause_back, false);
  engine().setTimeScale(0.0f);
}

void GUIBonus::layout() {
  const int W = engine().screenWidth();
  const int H = engine().screenHeight();
  offset_x = -W / 2.35f;
  offset_y = H / 2.26f;
  pause_size = static_cast<float>((W / 100) * 10);
  pause_x = (W / 2) - 1.1f * pause_size;
  pause_y = (H / 2) - 1.1f * pause_size;
  deadZone = static_cast<float>((W / 100) * 18);
  swipeDelta = static_cast<float>((W / 100) * 6);
  resume_x = static_cast<float>(W / 60);
  quit_x = static_cast<float>(-(W / 9));
  buttons_y = static_cast<float>(-(H / 4));
  timers_x = -W / 2.05f;
  timerIcon_y = H / 2.4f;
  icons_size = static_cast<float>((W / 100) * 4);
  back_size_x = static_cast<float>((W / 100) * 18);
  startBack_size_y = static_cast<float>((H / 100) * 20);

  if (TimerText) {
    TimerText->element.pixelOffset = {offset_x, offset_y};
    TimerText->element.fontSize = H / 18;
  }
  place(Pause, pause_x, pause_y, pause_size, pause_size);
  place(Resume, resume_x, buttons_y, pause_size, pause_size);
  place(Quit, quit_x, buttons_y, pause_size, pause_size);
  place(timerTexture, timers_x, timerIcon_y, icons_size, icons_size);
  place(back1, timers_x, timerIcon_y, back_size_x, icons_size);
  place(pause_back, (W / 100) * -15.0f, static_cast<float>(-(H / 2)),
        static_cast<float>((W / 100) * 30), static_cast<float>(H));
  place(startBack, static_cast<float>(-(W / 2)), -0.5f * startBack_size_y, static_cast<float>(W),
        startBack_size_y);
  show(Resume, false);
  show(Quit, false);
}

void GUIBonus::update() {
  eng::Engine& e = engine();
  // A bonus level carries this screen instead of the full one, so it keeps the level clock the
  // finish records; otherwise the finish would store whatever an earlier level's screen left.
  GUIS::timi = static_cast<int>(e.time().timeSinceLevelLoad() * 1000.0);
  const ClockParts c = clockParts(e.time().timeSinceLevelLoad());
  minutes = c.minutes;
  seconds = c.seconds;
  if (TimerText) TimerText->element.text = minutesSecondsText(minutes, seconds);
  easeToYaw(cam, currentAngle, e.time().deltaTime(), smooth);
  wrapTurns(counter);
  count = e.input().touchCount();
  // Copied: a scene load requested below leaves the list alone, but it is the engine's.
  const std::vector<eng::Touch> touches = e.input().touches();
  for (const eng::Touch& t : touches)
    handleTouch(t);
  // The arrow pads steer the way the camera faces, from the screen's quarter turns.
  GUIS::counter = counter;
}

void GUIBonus::handleTouch(const eng::Touch& t) {
  eng::Engine& e = engine();
  touch = t;
  // Swipes count behind the banner and in the pause too; the camera only follows once time runs.
  const int turn = swipeTurn(t, deadZone, swipeDelta, fingerDownPos);
  currentAngle += 90 * turn;
  counter += static_cast<float>(turn);
  const glm::vec2 p = t.position;
  if (touchesStartArrow(e, Controlds, p)) {
    if (Stat) Stat->setEnabled(false);
    show(startBack, false);
    show(pause_back, false);
    gamemode = true;
  }
  pausePanelTouch(e, p, Pause, Resume, Quit, menumode, gamemode,
                  [this](bool on) { showPausePanel(on); });
}

void GUIBonus::showPausePanel(bool on) {
  show(Resume, on);
  show(Quit, on);
  show(pause_back, on);
}

// ---------------------------------------------------------------- stand-alone clock

void timer::update() {
  const ClockParts c = clockParts(engine().time().timeSinceLevelLoad());
  minutes = c.minutes;
  seconds = c.seconds;
  semiseconds = c.semiseconds;
}

// ---------------------------------------------------------------- stand-alone turner

void GUI_Rotate::start() {
  has(bool(cam), "cam");
  counter = 0.0f;
  currentAngle = 0;
  deadzone = (engine().screenWidth() / 100) * 9.38f;
}

void GUI_Rotate::update() {
  eng::Engine& e = engine();
  easeToYaw(cam, currentAngle, e.time().deltaTime(), smooth);
  wrapTurns(counter);
  count = e.input().touchCount();
  for (const eng::Touch& t : e.input().touches()) {
    touch = t;
    const int turn = swipeTurn(t, deadzone, static_cast<float>(swipeDelta), fingerDownPos);
    currentAngle += 90 * turn;
    counter += static_cast<float>(turn);
  }
}

}  // namespace game
