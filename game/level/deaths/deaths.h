#pragma once
// The hazards that kill the ball and start the level over: the general death volume (which also
// counts flame-jet and guillotine deaths), the counting mine, the simple mine and the shell trap.
// A death hides or shatters the ball and, after a short wait in game time, reloads the scene.

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/routine.h"

namespace eng {
class Animation;
class Collider;
}  // namespace eng

namespace game {

// What a death does to the ball: renderer off, collider off, body kinematic. With the collider off
// the hidden ball can neither finish the level nor set off another hazard before the reload.
void hideBall(eng::GameObject* ball);
// Loads the current scene again.
void reloadLevel(eng::Engine& engine);
// Adds one to a death count in the saved progress and returns the new value.
int countDeath(eng::Engine& engine, const char* key);
// Switches the particle emitter of an object on; nothing happens without one.
void switchEmitterOn(eng::GameObject* object);

class TriggerDeath : public eng::Behaviour {
 public:
  // Class-wide (reset by resetSharedState): set by an ordinary death and by the oyster, read by
  // the shattered ball (DestroingMat) to blast its fragments, which clears it as it wakes.
  static inline bool destro = false;

  eng::Ref<eng::GameObject> sphere;
  eng::Ref<eng::GameObject> destroyed;
  eng::ClipPtr regularDeath;
  bool fired = false;
  bool guiled = false;
  eng::Ref<eng::GameObject> explode;
  int flameCounter = 0;
  int guilCounter = 0;
  eng::TemplateRef unlockFlame;

  static constexpr double kReloadWait = 1.8;

  void start() override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  eng::Routine die(eng::Ref<eng::GameObject> entering);
  void countEntry();
  bool effectDue() const;
};

class Miny : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> sphere;
  eng::Ref<eng::GameObject> explosion;
  eng::ClipPtr exply;
  int mineCounter = 0;
  eng::TemplateRef unlockMine;

  static constexpr double kReloadWait = 1.5;

  void start() override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  eng::Routine blow(eng::Ref<eng::GameObject> entering);
};

class Mine : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> ps;
  float sec = 0.0f;
  eng::ClipPtr explode;
  eng::Ref<eng::GameObject> sphere;

  void onTriggerEnter(eng::Collider& other) override;

 private:
  eng::Routine blow();
};

class OysterDeath : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> sphere;
  eng::Ref<eng::GameObject> destroyed;

  static constexpr double kReloadWait = 1.8;

  void start() override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  eng::Routine swallow();
};

class Shells : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> cols;
  eng::TemplateRef oyster;
  eng::Ref<eng::GameObject> sphere;

  void onTriggerEnter(eng::Collider& other) override;

 private:
  eng::Routine snap();
  eng::Animation* shellAnimation();
};

class ShellDeath : public eng::Behaviour {
 public:
  bool dead = false;

  static constexpr double kReloadWait = 2.0;

  void onCollisionStay(const eng::Collision& c) override;
  void onCollisionEnter(const eng::Collision& c) override;
  void onCollisionExit(const eng::Collision& c) override;

 private:
  eng::Routine reloadLater();
  bool pending_ = false;
};

}  // namespace game
