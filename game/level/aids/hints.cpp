/*
 * Runs three separate overlays from engine callbacks. Tip splits its work: a routine lays the
 * pieces out, waits and flips `op`, while update reads that flag as it moves and tints them frame
 * by frame. Instancy spawns a hint from its template, and Fadeinout steps and draws its opacity
 * inside the GUI callback.
 */
#include "game/level/aids/hints.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

#include "engine/gui/gui.h"
#include "game/common/progress.h"

namespace game {

// ---------------------------------------------------------------- sliding hint

void Tip::start() {
  startRoutine(show());
}

void Tip::layout() {
  const int W = engine().screenWidth();
  const int H = engine().screenHeight();
  // Integer division comes first, so sizes grow in steps: a width of 1280 gives 6 pixels a frame,
  // a 105-pixel icon and a start at x = -315.
  speed = static_cast<float>(W / 200);
  tip_size = (W / 100) * 8.75f;
  tip_x = -3.0f * tip_size;
  tip_y = -tip_size;
  alphy = 0.0f;
  strip_size_x = (W / 100) * 46.25f;
  strip_size_y = (H / 100) * 1.875f;
  // The strip stays put, centred on the icon's height, while the icon slides along it.
  if (has(bool(strip), "strip")) {
    strip->element.rect = {tip_x + strip_size_x / 6.0f, 0.5f * tip_y - 0.5f * strip_size_y,
                           strip_size_x, strip_size_y};
  }
}

eng::Routine Tip::show() {
  layout();
  op = false;
  co_await eng::WaitSeconds{kFadeInSeconds};
  op = true;
  co_await eng::WaitSeconds{kFadeOutSeconds};
  engine().destroy(&gameObject());
}

void Tip::update() {
  opaque = {0.5f, 0.5f, 0.5f, alphy};
  if (strip) strip->element.color = opaque;
  // Stepped after the colour is taken, so the first update after layout still draws at opacity 0.
  alphy += op ? -kFadeStep : kFadeStep;
  tip_x += speed;
  if (!has(bool(tip), "tip")) return;
  tip->element.color = opaque;
  tip->element.rect = {tip_x, tip_y, tip_size, tip_size};
}

// ---------------------------------------------------------------- first-play hint spawner

void Instancy::onTriggerEnter(eng::Collider&) {
  // The saved level is tested first, so an unset template is reported only while the hint is still
  // due.
  if (readKey(engine(), keys::SavedLevel) != 0 || !has(bool(tip), "tip")) return;
  engine().spawn(tip, kSpawnPoint, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// ---------------------------------------------------------------- full-screen fade

void Fadeinout::start() {
  alpha = 1.0f;
  fadeIn();
}

void Fadeinout::onGui(eng::Gui& gui) {
  const float d = engine().time().deltaTime();
  // The clamp holds the end value once it is reached; at a speed of 0.3 a full fade takes about
  // 3.3 s.
  alpha = std::clamp(alpha + static_cast<float>(fadeDir) * fadeSpeed * d, 0.0f, 1.0f);
  eng::Color c = gui.color();
  c.a = alpha;
  gui.setColor(c);
  gui.setDepth(drawDepth);
  const float W = static_cast<float>(gui.screenWidth());
  const float H = static_cast<float>(gui.screenHeight());
  if (has(bool(fadeOutTexture), "fadeOutTexture")) gui.drawTexture({0, 0, W, H}, fadeOutTexture);
}

}  // namespace game
