#include "game/finish/finish_controller.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

#include "game/common/progress.h"
#include "game/level/screen/guis.h"

namespace game {

namespace {

void show(const eng::Ref<eng::ScreenTexture>& e, bool on) {
  if (e) e->setEnabled(on);
}

void show(const eng::Ref<eng::ScreenText>& e, bool on) {
  if (e) e->setEnabled(on);
}

void place(const eng::Ref<eng::ScreenTexture>& e, float x, float y, float w, float h) {
  if (!e) return;
  e->setEnabled(false);
  e->element.rect = {x, y, w, h};
}

// Hides a text element and gives it its size, place and colour.
void setUpText(const eng::Ref<eng::ScreenText>& e, int fontSize, glm::vec2 offset,
               eng::Color colour) {
  if (!e) return;
  e->setEnabled(false);
  e->element.fontSize = fontSize;
  e->element.pixelOffset = offset;
  e->element.color = colour;
}

void setColour(const eng::Ref<eng::ScreenText>& e, eng::Color colour) {
  if (e) e->element.color = colour;
}

bool hit(const eng::Ref<eng::ScreenTexture>& e, glm::vec2 p) {
  return e && e->hitTest(p);
}

float f(int v) {
  return static_cast<float>(v);
}

}  // namespace

void FinishController::start() {
  eng::Engine& e = engine();
  partime = readKey(e, familyKey(keys::ParTime, row_.level));
  nextlevel = false;
  GUISDestroy.reset(e.find("GUIElements"));
  layoutScreen();
}

// Sizes are screen fractions worked out once here; the element anchors sit at the screen centre.
void FinishController::layoutScreen() {
  const int W = engine().screenWidth();
  const int H = engine().screenHeight();
  layoutRows(W, H);
  layoutTexts(W, H);
  layoutButtons(W, H);
  layoutLabelsAndPanel(W, H);
  fitTexts(W, H);
}

void FinishController::layoutRows(int W, int H) {
  const bool a = row_.layout == ResultLayout::A;
  timers_x = f(-(W / 7));
  icons_size = f(W / 15);
  buttons_size = f(W / 10);
  first_y = f(H / 7);
  second_y = f(H / 100);
  back12_size_x = f(W) / 3.55f;
  buttons_y = f(-H) / 3.4f;
  quit_x = a ? f(-(W / 6)) : f(-(W / 8));
  retry_x = a ? f(-(W / 20)) : f(W / 35);
  next_x = a ? f(W / 15) : f(-(W / 20));
  if (row_.layout == ResultLayout::C) show(NextLevel, false);
  backs_size_x = f(W) / 6.5f;
  backs_size_y = f(W / 18);
  records_y = f(-H) / 9.5f;
  new_record_x = f(-(W / 6));
  par_x = f(W / 70);
  place(elapsed, timers_x, first_y, icons_size, icons_size);
  place(best_time, timers_x, second_y, icons_size, icons_size);
  place(back1, timers_x, first_y, back12_size_x, icons_size);
  place(back2, timers_x, second_y, back12_size_x, icons_size);
  place(back3, new_record_x, records_y, backs_size_x, backs_size_y);
  place(back4, par_x, records_y, backs_size_x, backs_size_y);
}

void FinishController::layoutTexts(int W, int H) {
  finished_y = f(H / 2 - H / 9);
  setUpText(Finished, H / 8, {0.0f, finished_y}, color);
  if (Finished) Finished->element.text = "FINISHED!";
  yourtime_y = f(H) / 5.23f;
  setUpText(YourTime, H / 13, {f(W / 35), yourtime_y}, color);
  besttime_y = f(H) / 16.6f;
  setUpText(BestTime, H / 13, {f(W / 35), besttime_y}, color);
}

void FinishController::layoutButtons(int W, int H) {
  place(Retry, retry_x, buttons_y, buttons_size, buttons_size);
  if (row_.layout == ResultLayout::A)
    place(NextLevel, next_x, buttons_y, buttons_size, buttons_size);
  place(Quit, quit_x, buttons_y, buttons_size, buttons_size);
  // Centred under the button row: the same x as Retry in layout A and Next's slot in the others.
  place(shop, f(-(W / 20)), f(-H) / 2.1f, buttons_size, buttons_size);
}

void FinishController::layoutLabelsAndPanel(int W, int H) {
  achieves_y = f(-(H / 16));
  achieve_x = f(-(W / 11));
  par_x = f(W / 11);
  setUpText(achieve, H / 22, {achieve_x, achieves_y}, notReached);
  if (achieve) achieve->element.text = "New Record";
  setUpText(par, H / 22, {par_x, achieves_y}, notReached);
  if (par) par->element.text = "Star Time";
  back_size_y = f(H);
  back_y = -0.5f * back_size_y;
  back_size_x = f(W) / 2.8f;
  back_x = -0.5f * back_size_x;
  place(Back, back_x, back_y, back_size_x, back_size_y);
}

// The font sizes follow the screen height alone, and our font is wide: on a narrow screen the
// title would run past the panel and the times and labels past their strips and boxes. Each text
// may take the room about its place that its backing leaves it, and shrinks where it needs more.
void FinishController::fitTexts(int W, int /*H*/) {
  auto fit = [](const eng::Ref<eng::ScreenText>& t, float width, float height) {
    if (t) t->element.fitSize = {std::max(0.0f, width), std::max(0.0f, height)};
  };
  // The widest room centred on x that stays between a and b.
  auto room = [](float x, float a, float b) { return 2 * std::min(x - a, b - x); };
  fit(Finished, back_size_x * 0.9f, 0);
  const float margin = icons_size * 0.15f;
  const float timesLeft = timers_x + icons_size + margin;
  const float timesRight = timers_x + back12_size_x - icons_size * 0.3f;
  fit(YourTime, room(f(W / 35), timesLeft, timesRight), icons_size);
  fit(BestTime, room(f(W / 35), timesLeft, timesRight), icons_size);
  // The boxes have round ends: keep a quarter of their height clear at each side.
  const float end = backs_size_y * 0.25f, top = records_y + backs_size_y;
  const float labelHeight = room(achieves_y, records_y, top) - end;
  fit(achieve, room(achieve_x, new_record_x + end, new_record_x + backs_size_x - end), labelHeight);
  const float back4_x = f(W / 70);
  fit(par, room(par_x, back4_x + end, back4_x + backs_size_x - end), labelHeight);
}

// Whatever enters finishes the level; nothing guards a second entry, which records again.
void FinishController::onTriggerEnter(eng::Collider&) {
  eng::Engine& e = engine();
  const int n = row_.level;
  playSound();
  e.destroy(GUISDestroy);
  writeKey(e, familyKey(keys::Lvl, n), GUIS::timi);
  BestMinutes = readKey(e, familyKey(keys::Best, n));
  time = readKey(e, familyKey(keys::Lvl, n));
  c = readKey(e, keys::SavedLevel);
  advanceProgress();
  // A save that was never seeded reads its best time as 0; no run can take 0 ms, so that 0 means
  // "no time yet" and the run becomes the best rather than being shown a best of 0.
  if (time < BestMinutes || BestMinutes == 0) {
    writeKey(e, familyKey(keys::Best, n), time);
    setColour(achieve, reached);
  }
  nextlevel = true;
  BestMinutes = readKey(e, familyKey(keys::Best, n));
  time = readKey(e, familyKey(keys::Lvl, n));
  fillTimes();
  showResult();
  if (time < partime) awardStar();
}

void FinishController::playSound() {
  auto* source = getComponent<eng::AudioSource>();
  if (!source) return;
  source->setClip(chpok);
  source->play();
}

void FinishController::advanceProgress() {
  if (c == row_.savedTested) writeKey(engine(), keys::SavedLevel, row_.savedWritten);
}

void FinishController::fillTimes() {
  min = time / 60000;
  sec = time / 1000 - (time / 60000) * 60;
  milli = time / 10 - (time / 1000) * 100;
  bestmin = BestMinutes / 60000;
  bestsec = BestMinutes / 1000 - (BestMinutes / 60000) * 60;
  bestmilli = BestMinutes / 10 - (BestMinutes / 1000) * 100;
}

void FinishController::showResult() {
  show(Finished, true);
  for (auto* t : {&elapsed, &best_time, &back1, &back2, &back3, &back4})
    show(*t, true);
  show(achieve, true);
  show(par, true);
  if (YourTime) {
    YourTime->element.text = LevelTimeText(time);
    show(YourTime, true);
  }
  if (BestTime) {
    BestTime->element.text = LevelTimeText(BestMinutes);
    show(BestTime, true);
  }
  show(Back, true);
}

void FinishController::awardStar() {
  eng::Engine& e = engine();
  const int n = row_.level;
  writeKey(e, familyKey(keys::Bonus, n), 1);
  writeKey(e, familyKey(keys::Bonusball, n), 1);
  writeKey(e, familyKey(keys::Gold, n), 1);
  e.spawn(unlock, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  setColour(par, reached);
}

void FinishController::lateUpdate() {
  if (!nextlevel) return;
  showButtons();
  const eng::InputState& input = engine().input();
  count = input.touchCount();
  // Copied: a press below may spawn the loading screen, and the list is the engine's.
  const std::vector<eng::Touch> touches = input.touches();
  for (int i = 0; i < count; ++i) {
    touch = touches[i];
    pressButtons(touch.position);
  }
}

void FinishController::showButtons() {
  show(Retry, true);
  if (row_.layout == ResultLayout::A) show(NextLevel, true);
  if (row_.layout == ResultLayout::C) show(NextLevel, false);
  show(Quit, true);
  show(shop, true);
}

// Any phase counts: a finger that rests on a button presses it. Every test runs for every touch.
void FinishController::pressButtons(glm::vec2 p) {
  eng::Engine& e = engine();
  if (hit(Retry, p)) e.loadScene(e.sceneIndex());
  if (row_.layout == ResultLayout::A && hit(NextLevel, p)) {
    spawnLoadingScreen();
    e.loadScene(row_.level + 1);
  }
  if (hit(Quit, p)) e.loadScene(0);
  if (hit(shop, p)) {
    spawnLoadingScreen();
    writeKey(e, keys::ShopFrom, 1);
    e.loadScene(0);
  }
}

void FinishController::spawnLoadingScreen() {
  engine().spawn(loady, transform().position(), transform().rotation());
}

}  // namespace game
