#pragma once
// Small pieces of demonstration scenes: a refraction material whose two normal maps scroll apart,
// an object turning round another, an orbit camera on mouse and wheel, and a marble setting.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/engine.h"
#include "engine/render/material.h"

namespace game {

// How far the refraction maps have scrolled at `time`: time x speed wrapped into [0, 1).
float refractScroll(double time, float offsetSpeed);

class dot3_refract : public eng::Behaviour {
 public:
  eng::MaterialPtr refract_material;
  float offsetSpeed = 0.025f;

  void start() override;
  void update() override;
};

class CSB_RotateScript : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> Rotator;
  glm::vec3 axis{0.0f};
  float angle = 0;
  bool rotate = true;

  void update() override;
};

class CSB_ScrollInScript : public eng::Behaviour {
 public:
  float MinDist = 1.3f;
  float MaxDist = 8;
  eng::Ref<eng::Transform> target;
  float distance = 10;
  float xSpeed = 250;
  float ySpeed = 120;
  float yMinLimit = -20;
  float yMaxLimit = 80;
  float x = 0;
  float y = 0;
  bool started = false;
  glm::vec3 OnKeyRotation{0.0f};
  bool rotateMe = false;

  // Brings an angle that has run a turn past either end back by one turn, then clamps it.
  static float ClampAngle(float angle, float min, float max);

  void start() override;
  void update() override;
  void lateUpdate() override;

 private:
  void spin();
  // The top band of the screen belongs to the scene's own buttons.
  static constexpr float kTopBand = 70;
};

class MarbleControl : public eng::Behaviour {
 public:
  float movementSpeed = 10;
};

}  // namespace game
