#include "game/effects/rain.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/audio/audio_source.h"
#include "engine/render/particle_components.h"

namespace game {

namespace {

constexpr const char* kBumpMap = "_BumpMap";
constexpr const char* kBumpAmount = "_BumpAmt";

std::string decimal(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

float blend(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

int cycleFrame(double time, float framesPerSecond, int count) {
  if (count <= 0) return 0;
  const auto step = static_cast<long long>(std::floor(time * framesPerSecond));
  return static_cast<int>(((step % count) + count) % count);
}

float lensQuadSide(float fieldOfView, int pixelWidth, int pixelHeight) {
  const float h = 2.0f * std::tan(fieldOfView / 2.0f * 0.017453292f);
  if (pixelHeight < pixelWidth) return h * static_cast<float>(pixelWidth) / pixelHeight;
  return h;
}

eng::Material* ownMaterialOf(eng::GameObject& object) {
  if (auto* r = object.getComponent<eng::MeshRenderer>()) return &r->material();
  if (auto* p = object.getComponent<eng::ParticleEmitter>()) return &p->ownMaterial();
  return nullptr;
}

// ---------------------------------------------------------------- streak animation

void RainAnimator::start() {
  on = true;
}

void RainAnimator::update() {
  if (!on || frames.empty()) return;
  eng::Material* m = ownMaterialOf(gameObject());
  if (!m) return;
  const int index = cycleFrame(engine().time().time(), framesPerSecond, int(frames.size()));
  m->setTexture(kBumpMap, frames[index]);
}

// ---------------------------------------------------------------- rain level

void RainGlobalControl::update() {
  rainLevel = std::clamp(rainLevel, 0.0f, 2.0f);
  const float t = engine().time().deltaTime() * static_cast<float>(transitionSpeed);
  fadeTagged("RainParticles", rainLevel * 0.2f, t);
  bumpTagged("RainPro", rainLevel * 60.0f, t);
  fadeTagged("RainRipples", rainLevel * 0.3f, t);
  soundTagged("RainSound", rainLevel, t);
  if (switchesFullscreen_) switchFullscreen();
  engine().log("Rain Level " + decimal(rainLevel));
}

// Looked up every frame: rain elements may come and go while the scene runs.
void RainGlobalControl::fadeTagged(const char* tag, float target, float t) {
  for (eng::GameObject* o : engine().findAllWithTag(tag)) {
    eng::Material* m = ownMaterialOf(*o);
    if (!m) continue;
    glm::vec4 c = m->color();
    c.a = blend(c.a, target, t);
    m->setColor(c);
  }
}

void RainGlobalControl::bumpTagged(const char* tag, float target, float t) {
  for (eng::GameObject* o : engine().findAllWithTag(tag)) {
    eng::Material* m = ownMaterialOf(*o);
    if (m) m->setFloat(kBumpAmount, blend(m->floatOr(kBumpAmount, 0.0f), target, t));
  }
}

void RainGlobalControl::soundTagged(const char* tag, float target, float t) {
  for (eng::GameObject* o : engine().findAllWithTag(tag)) {
    if (auto* s = o->getComponent<eng::AudioSource>()) {
      s->setVolume(blend(s->getVolume(), target, t));
    }
  }
}

void RainGlobalControl::switchFullscreen() {
  eng::GameObject* o = engine().findWithTag("FullscreenEffectPro");
  if (!o) return;
  if (auto* r = o->getComponent<eng::MeshRenderer>()) r->setEnabled(rainLevel != 0.0f);
}

// ---------------------------------------------------------------- lens effects

// The engine reports local Euler angles in [0, 360): looking 20 degrees up reads as 340.
void RainScreenEffectPro::lateUpdate() {
  eng::Material* m = ownMaterialOf(gameObject());
  if (!cam1 || !m) return;
  const float pitch = cam1->transform().localEulerAngles().x;
  const float t = engine().time().deltaTime() * transitionSpeed;
  m->setFloat(kBumpAmount, blend(m->floatOr(kBumpAmount, 0.0f), pitch * effectIntensity, t));
}

void ScreenDrops::start() {
  if (!cam) {
    if (auto* render = engine().system<eng::RenderModule>()) cam.reset(render->mainCamera());
  }
  if (!cam) {
    setEnabled(false);
  } else if (cam->nearClipPlane >= 1.0f) {
    engine().warn("ScreenDrops::Start() Camera nearClipPlane should be lower than 1.0");
  }
  // The quad hangs under the camera, one unit straight ahead.
  transform().setLocalPosition({0, 0, 1});
  transform().setLocalRotation(glm::quat(1, 0, 0, 0));
}

void ScreenDrops::update() {
  if (!cam) return;
  const float s = lensQuadSide(cam->fieldOfView, cam->pixelWidth(), cam->pixelHeight());
  transform().setLocalScale({s, s, s});
}

}  // namespace game
