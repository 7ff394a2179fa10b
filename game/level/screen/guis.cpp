/*
 * Holds the level frozen until the player starts it, then draws the clock, turns the camera and
 * runs the pause panel. awake stops time and lays the screen out; after that each update writes
 * the texts, slides the pitch, turns the camera and only then handles the touches. A touch does
 * not start time directly: it sets gamemode or menumode, and pausePanelTouch turns those flags
 * into a time scale and a shown or hidden panel. The static counter, timi and pitchy link this
 * screen to the arrow pads, the finish and the trigger volumes, which hold no reference to it.
 */
#include "game/level/screen/guis.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "game/common/progress.h"
#include "game/level/setup/arrow_pad.h"

namespace game {

// counter and pitchy are static and outlive the scene, so they are put back here; otherwise a
// reloaded level would begin with the pads steering for the last run's camera angle. The zero time
// scale lasts until gamemode is set or the f key is let go.
void GUIS::awake() {
  eng::Engine& e = engine();
  e.setTimeScale(0.0f);
  pitchy = 2;
  counter = 0.0f;
  currentAngle = 0;
  if (TimerText) TimerText->element.color = color;
  if (ParText) ParText->element.color = color;
  layout();
  // The name is kept because the object itself may be destroyed later, and liveMusic then has only
  // this to search by.
  if (toPitch) pitchName = toPitch->name();
  const int n = e.sceneIndex();
  // Outside scenes 1 to kLevelCount partime keeps its 0, and ParText shows that as a time.
  if (n >= 1 && n <= kLevelCount) partime = readKey(e, familyKey(keys::ParTime, n));
  if (Stat) {
    Stat->setEnabled(true);
    Stat->element.fontSize = e.screenHeight() / 8;
    Stat->element.pixelOffset = {0.0f, 0.0f};
    Stat->element.text = "Tap any key to start";
  }
  if (startBack) startBack->setEnabled(true);
  if (pause_back) pause_back->setEnabled(false);
}

void GUIS::place(const eng::Ref<eng::ScreenTexture>& el, float x, float y, float w, float h) {
  if (el) el->element.rect = {x, y, w, h};
}

// Positions count from the screen's centre, so the left edge is -W / 2. Most sizes come from W /
// 100 or H / 100 in whole numbers, which drops the remainder: a width of 1280 gives 12, so
// pause_size is 120 and pause_x is 640 - 132 = 508. A width under 100 makes these sizes 0.
void GUIS::layout() {
  const int W = engine().screenWidth();
  const int H = engine().screenHeight();
  offset_x = -W / 2.3f;
  offset_y = H / 2.26f;
  offset2_y = H / 2.78f;
  pause_size = static_cast<float>((W / 100) * 10);
  pause_x = (W / 2) - 1.1f * pause_size;
  pause_y = (H / 2) - 1.1f * pause_size;
  // Touches with y at or below this neither begin nor end a swipe. A height of 720 gives 7 * 31.25
  // = 218.75.
  deadZone = (H / 100) * 31.25f;
  swipeDelta = static_cast<float>((W / 100) * 5);
  resume_x = static_cast<float>(W / 60);
  quit_x = static_cast<float>(-(W / 9));
  buttons_y = static_cast<float>(-(H / 4));
  timers_x = -W / 2.05f;
  timerIcon_y = H / 2.4f;
  starIcon_y = static_cast<float>(H / 3);
  icons_size = static_cast<float>((W / 100) * 4);
  back_size_x = static_cast<float>((W / 100) * 25);
  startBack_size_y = static_cast<float>((H / 100) * 20);
  restart_x = (W / 2) - 2.2f * pause_size;

  const int clockFont = H / 18;
  if (TimerText) {
    TimerText->element.pixelOffset = {offset_x, offset_y};
    TimerText->element.fontSize = clockFont;
  }
  if (ParText) {
    ParText->element.pixelOffset = {offset_x, offset2_y};
    ParText->element.fontSize = clockFont;
  }
  if (menu_index) {
    menu_index->element.pixelOffset = {0.0f, H / 2.1f};
    menu_index->element.fontSize = H / 14;
    menu_index->element.color = color;
    menu_index->element.text = "Level" + std::to_string(engine().sceneIndex());
    menu_index->setEnabled(false);
  }
  place(Pause, pause_x, pause_y, pause_size, pause_size);
  place(restart, restart_x, pause_y, pause_size, pause_size);
  place(Resume, resume_x, buttons_y, pause_size, pause_size);
  place(Quit, quit_x, buttons_y, pause_size, pause_size);
  place(timerTexture, timers_x, timerIcon_y, icons_size, icons_size);
  place(starTexture, timers_x, starIcon_y, icons_size, icons_size);
  place(back1, timers_x, timerIcon_y, back_size_x, icons_size);
  place(back2, timers_x, starIcon_y, back_size_x, icons_size);
  place(pause_back, (W / 100) * -12.25f, static_cast<float>(-(H / 2)),
        static_cast<float>((W / 100) * 25), static_cast<float>(H));
  place(startBack, static_cast<float>(-(W / 2)), -0.5f * startBack_size_y, static_cast<float>(W),
        startBack_size_y);
  if (Resume) Resume->setEnabled(false);
  if (Quit) Quit->setEnabled(false);
  if (restart) restart->setEnabled(true);
}

void GUIS::update() {
  eng::Engine& e = engine();
  // Whole milliseconds, split below into minutes, seconds and hundredths: 83456 gives 1, 83 - 60 =
  // 23 and 8345 - 8300 = 45.
  timi = static_cast<int>(e.time().timeSinceLevelLoad() * 1000.0);
  timimin = timi / 60000;
  timisec = timi / 1000 - (timi / 60000) * 60;
  timisemisec = timi / 10 - (timi / 1000) * 100;
  par_minutes = partime / 60000;
  par_seconds = partime / 1000 - (partime / 60000) * 60;
  par_semiseconds = partime / 10 - (partime / 1000) * 100;
  if (TimerText) TimerText->element.text = LevelTimeText(timi);
  if (ParText) ParText->element.text = LevelTimeText(partime);
  // The key path sets the time scale itself, since no touch follows to take it through
  // pausePanelTouch.
  if (e.input().keyUp("f")) {
    startAction();
    e.setTimeScale(1.0f);
  }
  const float d = e.time().deltaTime();
  pitchSlide(d);
  turnCamera(d);
  // Four quarter turns bring the camera back to its first heading. The pads have no table row for
  // 4 or -4 and would stop steering without this. Steps of exactly 1 make the float comparison
  // exact.
  if (counter == 4.0f || counter == -4.0f) counter = 0.0f;
  count = e.input().touchCount();
  // Copied: a restart or quit below may not change the touches, but the list is the engine's.
  const std::vector<eng::Touch> touches = e.input().touches();
  for (const eng::Touch& t : touches)
    handleTouch(t);
}

// The limits are tested before a step is taken, so the last step may pass them. With
// timeToDecrease 5 and a frame of 0.04 s the pitch falls 1.0, 0.8, 0.6 and then stays, as 0.6 is
// not above 0.7.
void GUIS::pitchSlide(float d) {
  if (pitchy != 0 && pitchy != 1) return;
  // The scene's own copy of a stage's music removes itself whenever the copy kept from an earlier
  // scene plays on (after a death, a restart or Next): the slide follows the music that plays.
  if (!toPitch || toPitch->destroyRequested()) toPitch.reset(liveMusic());
  eng::AudioSource* source = toPitch ? toPitch->getComponent<eng::AudioSource>() : nullptr;
  if (!source) return;
  const float p = source->getPitch();
  if (pitchy == 1 && p > 0.7f) source->setPitch(p - d * static_cast<float>(timeToDecrease));
  if (pitchy == 0 && p < 1.0f) source->setPitch(p + d * static_cast<float>(timeToDecrease));
}

// Returns the first active object with the remembered name that is not about to be destroyed, or
// null, in which case pitchSlide does nothing this frame and searches again on the next. The
// engine keeps ownership.
eng::GameObject* GUIS::liveMusic() const {
  if (pitchName.empty()) return nullptr;
  for (const auto& o : engine().objects()) {
    if (o->alive() && !o->destroyRequested() && o->name() == pitchName && o->activeInHierarchy()) {
      return o.get();
    }
  }
  return nullptr;
}

void GUIS::turnCamera(float d) {
  if (!cam) return;
  eng::Transform& t = cam->transform();
  // currentAngle is never wrapped. After four right swipes it is 360, whose quaternion is the
  // negative of the one for 0 though the heading is the same; the sign flip below keeps the blend
  // from going the long way round.
  const glm::quat target =
      glm::angleAxis(glm::radians(static_cast<float>(currentAngle)), glm::vec3(0, 1, 0));
  // The share of the remaining turn covered this frame: a quarter at 1/60 s. The upper limit stops
  // a long frame from overshooting the target.
  const float f = std::clamp(15.0f * d, 0.0f, 1.0f);
  glm::quat from = t.rotation();
  // Normalised linear blend along the shorter way.
  glm::quat to = glm::dot(from, target) < 0.0f ? -target : target;
  t.setRotation(
      glm::normalize(glm::quat(from.w + (to.w - from.w) * f, from.x + (to.x - from.x) * f,
                               from.y + (to.y - from.y) * f, from.z + (to.z - from.z) * f)));
}

void GUIS::handleTouch(const eng::Touch& t) {
  eng::Engine& e = engine();
  touch = t;
  fingerDownPos.y = t.position.y;
  const float y = t.position.y;
  if (t.phase == eng::TouchPhase::Began && y > deadZone) {
    fingerDownPos.x = t.position.x;
  } else if (t.phase == eng::TouchPhase::Ended && y > deadZone && e.timeScale() == 1.0f) {
    // A swipe counts on release, by its sideways distance alone. At a width of 1280 swipeDelta is
    // 60, so going from x 400 to 480 turns the camera by 90 and adds 1 to counter; a move of
    // exactly 60 does nothing. currentAngle and counter must change together, or the pads would
    // steer for another heading than the one shown.
    const float dx = t.position.x - fingerDownPos.x;
    if (dx > swipeDelta) {
      currentAngle += 90;
      counter += 1.0f;
    }
    if (dx < -swipeDelta) {
      currentAngle -= 90;
      counter -= 1.0f;
    }
  }
  const glm::vec2 p = t.position;
  // This has to come before pausePanelTouch, which sees the gamemode set here and starts time
  // within the same touch. An arrow touched while the panel shows therefore resumes play too.
  if (touchesStartArrow(e, Controlds, p)) startAction();
  if (restart && restart->hitTest(p) && e.timeScale() == 1.0f) e.loadScene(e.sceneIndex());
  pausePanelTouch(e, p, Pause, Resume, Quit, menumode, gamemode,
                  [this](bool on) { showPausePanel(on); });
}

// The blocks run in order within one call. A touch on pause clears gamemode first, so the last
// block cannot undo the pause; a touch on resume sets it, so the panel is hidden and time
// restarted at once. With both flags false, as before the start, a touch elsewhere changes nothing
// and the level stays frozen.
void pausePanelTouch(eng::Engine& e, glm::vec2 p, const eng::Ref<eng::ScreenTexture>& pause,
                     const eng::Ref<eng::ScreenTexture>& resume,
                     const eng::Ref<eng::ScreenTexture>& quit, bool& menumode, bool& gamemode,
                     const std::function<void(bool)>& showPanel) {
  if (pause && pause->hitTest(p) && e.timeScale() == 1.0f) {
    menumode = true;
    gamemode = false;
  }
  if (menumode) {
    e.setTimeScale(0.0f);
    showPanel(true);
    if (resume && resume->hitTest(p)) gamemode = true;
    if (quit && quit->hitTest(p)) e.loadScene(0);
  }
  if (gamemode) {
    menumode = false;
    showPanel(false);
    e.setTimeScale(1.0f);
  }
}

bool touchesStartArrow(const eng::Engine& engine,
                       const std::vector<eng::Ref<eng::ScreenTexture>>& controls, glm::vec2 p) {
  for (const auto& arrow : controls) {
    if (arrow && arrow->gameObject().activeInHierarchy() && arrow->hitTest(p)) return true;
  }
  // Both pads are cast to their shared base so that one loop can test them. A pad that is absent
  // or switched off is passed over.
  for (ArrowPad* pad :
       {static_cast<ArrowPad*>(engine.findObjectOfType<TouchController>()),
        static_cast<ArrowPad*>(engine.findObjectOfType<AccelerometerController>())}) {
    if (pad && pad->isActiveAndEnabled() && pad->hitsAnArrow(p)) return true;
  }
  return false;
}

// Leaves the time scale alone, and may run again on every arrow touch during play without further
// effect.
void GUIS::startAction() {
  if (Stat) Stat->setEnabled(false);
  if (startBack) startBack->setEnabled(false);
  if (pause_back) pause_back->setEnabled(false);
  gamemode = true;
}

void GUIS::showPausePanel(bool on) {
  if (Resume) Resume->setEnabled(on);
  if (Quit) Quit->setEnabled(on);
  if (pause_back) pause_back->setEnabled(on);
  if (menu_index) menu_index->setEnabled(on);
}

}  // namespace game
