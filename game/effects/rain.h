#pragma once
// Rain scenes: an animated streak normal map, one rain level that drives every rain element found
// by tag, a lens distortion that follows the camera's pitch, and lens drops that fill the view.

#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render_components.h"

namespace game {

// a + (b - a) * t with t clamped to [0, 1]: every controlled value closes a share of its gap.
float blend(float a, float b, float t);
// The frame of a cycle of `count` frames shown at `time` seconds.
int cycleFrame(double time, float framesPerSecond, int count);
// Side of a unit quad one unit in front of a camera that covers its whole view.
float lensQuadSide(float fieldOfView, int pixelWidth, int pixelHeight);
// The object's own material: its mesh renderer's, else its particle emitter's; null without
// either.
eng::Material* ownMaterialOf(eng::GameObject& object);

class RainAnimator : public eng::Behaviour {
 public:
  // Class-wide (reset by resetSharedState): set by the first animator to start; every animator
  // reads it before it swaps its frames.
  static inline bool on = false;

  std::vector<eng::TexturePtr> frames;
  float framesPerSecond = 16;

  void start() override;
  void update() override;
};

// The global rain controller; the Pro variant also switches the full-screen effect with the rain.
class RainGlobalControl : public eng::Behaviour {
 public:
  float rainLevel = 1;
  int transitionSpeed = 2;

  void update() override;

 protected:
  explicit RainGlobalControl(bool switchesFullscreen) : switchesFullscreen_(switchesFullscreen) {}

 private:
  void fadeTagged(const char* tag, float target, float t);
  void bumpTagged(const char* tag, float target, float t);
  void soundTagged(const char* tag, float target, float t);
  void switchFullscreen();

  bool switchesFullscreen_;
};

class RainGlobalControlIndie : public RainGlobalControl {
 public:
  RainGlobalControlIndie() : RainGlobalControl(false) {}
};

class RainGlobalControlPro : public RainGlobalControl {
 public:
  RainGlobalControlPro() : RainGlobalControl(true) {}
};

class RainScreenEffectPro : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> cam1;
  float effectIntensity = 0.3f;
  float transitionSpeed = 0.5f;

  void lateUpdate() override;
};

class ScreenDrops : public eng::Behaviour {
 public:
  eng::Ref<eng::Camera> cam;

  void start() override;
  void update() override;
};

}  // namespace game
