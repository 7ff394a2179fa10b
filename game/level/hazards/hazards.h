#pragma once
// Moving hazards and machinery, all driven by game time: the saw spawner and the spawned saw's
// straight run, the jolting and the continuous shaker, the pendulum, the rotator, the orbiter, the
// wisp that circles the ball, the gear with its chain sound and the guillotine's height hold. None
// of them kills: a death volume on the hazard does that.

#include <glm/vec3.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "game/level/hazards/hazards_common.h"

namespace game {

// The local z (in the parent's space) that the shakers give their object: sin(t × speed).
float shakeZ(double t, float speed);
// The pendulum's next local rotation: the current one with its quaternion z replaced by
// 0.4 × sin(t × speed), normalised. A rotation that would have no length is kept as it is.
glm::quat pendulumSwing(const glm::quat& current, double t, float speed);

class SawCreate : public SceneChecked {
 public:
  eng::TemplateRef saw;
  float sec = 0.0f;

  void start() override;

 private:
  eng::Routine spawnSaws();
};

class MoveSaw : public eng::Behaviour {
 public:
  glm::vec3 direction{0.0f};
  float speed = 0.0f;

  void update() override;
};

class SawShake : public eng::Behaviour {
 public:
  float speed = 1.0f;

  void start() override;

 private:
  eng::Routine jolt();
};

class Shake : public eng::Behaviour {
 public:
  float speed = 1.0f;

  void update() override;
};

class Pendulum : public eng::Behaviour {
 public:
  float speed = 2.0f;

  void update() override;
};

// The fields are named crosswise: ySpeed turns about world X, xSpeed about world Y.
class rotater : public eng::Behaviour {
 public:
  float xSpeed = 1.0f;
  float ySpeed = 1.0f;
  float zSpeed = 1.0f;

  void fixedUpdate() override;
};

class Orbity : public SceneChecked {
 public:
  eng::Ref<eng::GameObject> target;
  float orbitDegreesPerSec = 0.0f;
  glm::vec3 relativeDistance{0.0f};

  void start() override;
  void lateUpdate() override;
};

class Wisp : public SceneChecked {
 public:
  eng::Ref<eng::GameObject> sphere;
  int speed = 0;

  void lateUpdate() override;
};

class Gear : public eng::Behaviour {
 public:
  eng::ClipPtr chain;

  static constexpr double kRunSeconds = 3.0;
  static constexpr double kRestSeconds = 3.0;
  static constexpr double kLeadIn = 0.001;

  void start() override;

 private:
  eng::Routine run();
};

// Holds its object's world height at t within 1 … 3; the blade's chop is the scene's animation.
class Guillotine : public eng::Behaviour {
 public:
  float speed = 0.0f;
  float sec = 0.0f;

  void update() override;
};

}  // namespace game
