/*
 * Covers a menu page change with two overlays in a row, each living for kOverlayFadeSeconds. The
 * first raises its alpha, spawns its successor and removes itself; the second swaps sky and
 * weather as it starts, then fades. The page is read from menushka::window only at that handover,
 * so a page chosen during the fade-in still counts.
 */
#include "game/frontend/transitions.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

#include "engine/render/render_components.h"
#include "game/frontend/menushka.h"

namespace game {

namespace {

// The overlay's own material, or null when its object has no renderer.
eng::Material* overlayMaterial(const eng::Behaviour& b) {
  auto* renderer = b.getComponent<eng::MeshRenderer>();
  return renderer ? &renderer->material() : nullptr;
}

// Alpha is written as computed, unclamped: a long last frame may leave it a little past 0 or 1.
void setAlpha(eng::Material* m, float alpha) {
  if (!m) return;
  glm::vec4 c = m->color();
  c.a = alpha;
  m->setColor(c);
}

void addAlpha(eng::Material* m, float change) {
  if (m) setAlpha(m, m->color().a + change);
}

}  // namespace

// Pages without a case, such as Settings (7), get the defaults: sky -1 and no weather, so the
// overlay fades without touching the scene. Main and Winter share one entry.
PageBackdrop pageBackdrop(int page) {
  switch (page) {
    case page::Main:
    case page::Winter:
      return {0, true, false};
    case page::Canyon:
      return {1, false, false};
    case page::Forest:
      return {2, false, false};
    case page::City:
      return {3, false, true};
    case page::BonusLevels:
      return {4, false, false};
    default:
      return {};
  }
}

// ---- In ----

void BackgroundAlpha::start() {
  // The alpha must be set here, since update() only adds to the value already in the material.
  setAlpha(overlayMaterial(*this), 0.0f);
  startRoutine(run());
}

eng::Routine BackgroundAlpha::run() {
  co_await eng::WaitSeconds{kOverlayFadeSeconds};
  // The successor is spawned before this object goes, so it can take over the transform and the
  // screen stays covered.
  engine().spawn(Out, transform().position(), transform().rotation());
  engine().destroy(&gameObject());
}

void BackgroundAlpha::update() {
  // The rate of 2 per second matches the half-second life: 0.5 s * 2 = 1, and a 0.02 s frame adds
  // 0.04.
  addAlpha(overlayMaterial(*this), 2.0f * engine().time().deltaTime());
}

// ---- Out ----

void BackGroundAlpha2::start() {
  setAlpha(overlayMaterial(*this), 1.0f);
  applyPage(menushka::window);
  startRoutine(run());
}

void BackGroundAlpha2::applyPage(int page) {
  const PageBackdrop b = pageBackdrop(page);
  if (b.sky >= 0) {
    auto* render = engine().system<eng::RenderModule>();
    // A list that is too short or has an empty slot only costs the sky change: with three entries,
    // City asks for index 3, gets the warning, and its rain still starts.
    const bool have = b.sky < static_cast<int>(mat.size()) && mat[b.sky];
    if (render && have) render->setSkybox(mat[b.sky]);
    if (!have) {
      engine().warn("object '" + gameObject().name() + "': BackGroundAlpha2: field 'mat' has no " +
                   "skybox at index " + std::to_string(b.sky) + " for menu page " +
                   std::to_string(page) + "; the sky stays as it is");
    }
  }
  // Identity rotation (w comes first), so the weather does not inherit the overlay's orientation.
  const glm::quat none(1, 0, 0, 0);
  if (b.snow) engine().spawn(Snow, transform().position(), none);
  if (b.rain) engine().spawn(Rain, transform().position(), none);
}

eng::Routine BackGroundAlpha2::run() {
  co_await eng::WaitSeconds{kOverlayFadeSeconds};
  engine().destroy(&gameObject());
}

void BackGroundAlpha2::update() {
  addAlpha(overlayMaterial(*this), -2.0f * engine().time().deltaTime());
}

}  // namespace game
