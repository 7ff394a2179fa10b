#pragma once
// Mechanisms that react once to the ball (the buttons to any body) and change the level for the
// rest of the run: the glass floor that cracks and bursts, the rock that falls and is thrown, the
// wall button, the counted buttons with their reward blast and the one-shot blast button. The
// pieces, rocks and walls wait as kinematic bodies until these release them.

#include <glm/vec3.hpp>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/physics/physics_components.h"
#include "engine/render/material.h"
#include "game/level/hazards/hazards_common.h"

namespace game {

// Every body in `bodies` (null entries skipped) made non-kinematic and pushed from `centre` with
// radius 0 and no upward modifier.
void blastBodies(const std::vector<eng::Ref<eng::Rigidbody>>& bodies, const glm::vec3& centre,
                 float strength, eng::ForceMode mode);

class Rigidi : public SceneChecked {
 public:
  float sec = 0.0f;
  eng::MaterialPtr sqd1;
  glm::vec3 explosionPos{0.0f};
  eng::TemplateRef Glass;
  eng::TemplateRef Crack;
  eng::Ref<eng::GameObject> collidi;
  eng::Ref<eng::GameObject> ps;
  bool emity = false;

  static constexpr float kBurst = 5.0f;
  static inline const glm::vec3 kBurstAbove{0.0f, 8.0f, 0.0f};

  void awake() override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  eng::Routine breakUnder();
  void crack();
  void burst();
};

class Cave : public SceneChecked {
 public:
  float sec = 0.0f;
  glm::vec3 explosionPos{0.0f};
  eng::TemplateRef Glass;
  eng::Ref<eng::Rigidbody> rigidChild;
  bool left = false;
  bool right = false;
  bool sondi = false;

  static constexpr int kThrow = 250;
  static inline const glm::vec3 kThrowFrom{5.0f, 3.0f, 0.0f};

  void awake() override;
  void onTriggerEnter(eng::Collider& other) override;
  int throwStrength() const { return forcy_; }

 private:
  eng::Routine release();
  int forcy_ = 0;
};

class button : public SceneChecked {
 public:
  eng::Ref<eng::GameObject> wall;
  float x = 0.0f, y = 0.0f, z = 0.0f;

  void onCollisionEnter(const eng::Collision& c) override;
};

class ButtonCount : public eng::Behaviour {
 public:
  // Counted buttons pressed in this scene. Class-wide (reset by resetSharedState): each counted
  // button adds its press; ButtonObject reads it and pushes its pieces at six. Both clear it as
  // they wake.
  static inline int button_counter = 0;

  eng::Ref<eng::GameObject> Glass;
  float yPos = 0.0f;

  void awake() override;
  void onCollisionEnter(const eng::Collision& c) override;
};

class ButtonObject : public SceneChecked {
 public:
  glm::vec3 explosionPos{0.0f};
  eng::Ref<eng::GameObject> complete;
  std::vector<eng::Ref<eng::Rigidbody>> first;
  eng::Ref<eng::GameObject> won;

  static constexpr int kPressesNeeded = 6;
  static constexpr float kPush = 10.0f;

  void awake() override;
  void lateUpdate() override;

 private:
  bool rewarded_ = false;
};

class ButtonDestroy : public SceneChecked {
 public:
  glm::vec3 explosionPos{0.0f};
  eng::Ref<eng::GameObject> Glass;
  eng::Ref<eng::GameObject> complete;
  std::vector<eng::Ref<eng::Rigidbody>> first;
  float yPos = 0.0f;
  bool possible = false;

  static constexpr float kBlast = 10.0f;

  void onCollisionEnter(const eng::Collision& c) override;
};

}  // namespace game
