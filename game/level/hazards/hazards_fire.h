#pragma once
// The hazards on a fixed on/off cycle: the flame jet and the fan, each switching its own emitter
// and collider (the jet's collider is its death volume, the fan's its wind volume) and fading its
// sound with the distance to the ball; the fan blades that spin with the fans; the wind volume.

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "game/level/hazards/hazards_common.h"

namespace eng {
class Collider;
}

namespace game {

// What the jet and the fan share: the burning/running flag and the sound that follows the ball's
// distance while it is set and dies away (5 volume units a second) while it is not.
class CyclingHazard : public eng::Behaviour {
 public:
  bool flammy = false;
  eng::Ref<eng::GameObject> sphere;
  float distance = 0.0f;
  float coef = 0.0f;

  static constexpr float kFadeOutPerSecond = 5.0f;

  void update() override;

 protected:
  // The flag and the emitter go together; the collider is switched apart.
  void show(bool on);
  void setCollider(bool on);
};

// The flame jet.
class Test : public CyclingHazard {
 public:
  float emitting = 0.0f;
  float stopped = 0.0f;

  void start() override;

 private:
  eng::Routine cycle();
};

// The fan.
class winder : public CyclingHazard {
 public:
  int emitting = 0;
  int stopped = 0;

  static constexpr int kRunningSpin = 2000;

  void start() override;

 private:
  eng::Routine cycle();
};

// A fan blade, spun about its own up axis by the fans' shared speed.
class FanRotate : public eng::Behaviour {
 public:
  // Degrees per second. Class-wide (reset by resetSharedState): written by the fans (`winder`) as
  // they blow and stop, read by every blade; a blade's awake puts it back to 0.
  static inline int zSpeed = 0;

  void awake() override;
  void update() override;
};

// Pushes the ball once per physics step for every collider inside the volume.
class wind : public SceneChecked {
 public:
  eng::Ref<eng::GameObject> sphr;
  int x = 0, y = 0, z = 0;

  void onTriggerStay(eng::Collider& other) override;
};

}  // namespace game
