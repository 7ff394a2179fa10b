#pragma once
// Mechanisms that carry, move or launch the ball: the swinging platform and the still carrier (both
// take the ball along while anything touches them), the portal, the two bounce pads and the lift
// zone. None of them asks what touched it.

#include <glm/vec3.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "game/level/hazards/hazards_common.h"

namespace game {

// The swinging platform's offset from its start along w (its direction in world axes):
// amplitude × w × sin(speed × 6.28 × t).
glm::vec3 swingOffset(const glm::vec3& worldDirection, float amplitude, float speed, double t);

// Every physics step of a contact makes the ball a child of the carrier (keeping its world pose);
// the end of any contact lets it go again.
class Carrier : public SceneChecked {
 public:
  eng::Ref<eng::GameObject> sphere;

  void onCollisionStay(const eng::Collision& c) override;
  void onCollisionExit(const eng::Collision& c) override;
};

class moving : public Carrier {
 public:
  float amplitude = 5.0f;
  float speed = 0.2f;
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  float distance = 0.0f;
  float coef = 0.0f;

  static constexpr float kTwoPiAsWritten = 6.28f;

  void start() override;
  void fixedUpdate() override;

 private:
  glm::vec3 p0_{0.0f};
};

class Parenter : public Carrier {};

class portal : public SceneChecked {
 public:
  eng::Ref<eng::GameObject> sphere;
  glm::vec3 sphere_position{0.0f};
  eng::ClipPtr chpok;

  void onTriggerEnter(eng::Collider& other) override;
};

// The two bounce pads: one implementation; MushRoom adds its sound and particles.
class BouncePad : public SceneChecked {
 public:
  eng::Ref<eng::GameObject> sphr;
  int x = 0, y = 0, z = 0;
  bool jumpy = false;

  static constexpr double kBounceSeconds = 1.0;

  void onCollisionEnter(const eng::Collision& c) override;
  void update() override;

 protected:
  virtual void bounceEffects() {}
  virtual void showEffects(bool /*on*/) {}

 private:
  eng::Routine bounce();
};

class MushRoom : public BouncePad {
 public:
  eng::Ref<eng::GameObject> party;
  eng::ClipPtr puff;

 protected:
  void bounceEffects() override;
  void showEffects(bool on) override;
};

class bounciness : public BouncePad {};

// Sets the ball's constant force to world up × y while anything stays inside; nothing sets it back.
class Bubbles : public SceneChecked {
 public:
  eng::Ref<eng::GameObject> sphr;
  int y = 0;

  void onTriggerStay(eng::Collider& other) override;
};

}  // namespace game
