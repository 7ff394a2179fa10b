#pragma once
// What makes a rolling body sound and keeps the ball's blob shadow in place: the ball's rolling
// sound (volume and pitch by speed, clip by the surface last touched), the movement sounds of
// crates and tumbling bodies, the followers that keep the shadow above the ball, the projector that
// lays the shadow on the ground below, and the volumes that take a roof out of the shadow's reach.

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "game/level/hazards/hazards_common.h"

namespace eng {
class AudioSource;
class PhysicsSystem;
class Rigidbody;
struct RaycastResult;
}  // namespace eng

namespace game {

// The layer the blob shadow never lands on.
constexpr int kShadowIgnoreLayer = 11;

// The rolling sound is louder in the City stage, whose hard floors carry it further.
struct RollingLevels {
  float volumeModifier = 1.0f;
  float upperVolume = 0.15f;
};
RollingLevels rollingLevelsFor(int sceneIndex);

// One frame of the rolling sound on `source` at ball speed `velo`: below 0.1 it stops, above it
// the volume and pitch follow the speed, then the caps, the air and a paused game are applied to
// whatever the source holds (at exactly 0.1 the speed sets nothing).
void updateRollingSound(eng::AudioSource& source, float velo, const RollingLevels& levels,
                        bool grounded, bool paused);

class FootStep : public SceneChecked {
 public:
  std::vector<eng::ClipPtr> Steps;  // [0] snow, [1] metal
  float velo = 0.0f;
  int toPlay = 0;  // 0 none yet, 1 snow, 2 metal
  bool grounded = false;
  float voulmeModifier = 1.0f;
  float upperVolume = 0.15f;

  static constexpr float kMaxPitch = 1.2f;

  void start() override;
  void update() override;
  void onCollisionEnter(const eng::Collision& c) override;
  void onCollisionStay(const eng::Collision& c) override;
  void onCollisionExit(const eng::Collision& c) override;
};

// The movement sound of a body: its volume follows the body's speed or spin each frame, and it
// starts when the body gets going; a started sound runs to its end.
struct MovementSoundKind {
  bool spin = false;        // angular velocity instead of velocity
  float volumePerUnit = 0;  // volume = velo × this
};

class MovementSound : public SceneChecked {
 public:
  float velo = 0.0f;

  static constexpr float kStartAbove = 0.4f;

  void update() override;

 protected:
  explicit MovementSound(MovementSoundKind kind) : kind_(kind) {}

 private:
  MovementSoundKind kind_;
};

class Chest : public MovementSound {
 public:
  Chest() : MovementSound({false, 0.1f}) {}
};

class Kachel : public MovementSound {
 public:
  Kachel() : MovementSound({true, 5.0f}) {}
};

// Keeps its own object at the followed object's world position plus `offset`; the rotation is left
// alone. BlobProj carries the ball's shadow projector, StaticBlob anything else that rides along.
class Follower : public SceneChecked {
 public:
  eng::Ref<eng::GameObject> objectToFollow;
  glm::vec3 offset{0.0f};

  void update() override;
};

class BlobProj : public Follower {};
class StaticBlob : public Follower {};

// The shadow's projector: each frame, after the follower has moved it, a ray from its object along
// `direction` finds the first surface below, passing through the caster's own colliders and
// anything on the ignored layer, and lays the `shadow` object there, flat on the surface and lifted
// by `lift` against flicker. Nothing within `reach`, or a caster that is switched off or whose
// renderer is (a ball hidden by a death): the shadow is hidden.
class BlobShadow : public SceneChecked {
 public:
  eng::Ref<eng::GameObject> shadow;
  eng::Ref<eng::GameObject> caster;
  glm::vec3 direction{0.0f, -1.0f, 0.0f};
  float reach = 20.0f;
  float lift = 0.02f;

  // Enough passes to get through the ball and a roof or two.
  static constexpr int kPasses = 10;
  static constexpr float kHair = 0.001f;

  void lateUpdate() override;

 private:
  bool casterHidden() const;
  // The first surface along the ray that the shadow may lie on.
  std::optional<eng::RaycastResult> groundBelow(eng::PhysicsSystem& physics) const;
};

// Takes `ignore` out of the shadow's reach while the ball is inside the volume; anything leaving
// puts it back, until the ball's next physics step inside.
class BlobIgnore : public SceneChecked {
 public:
  eng::Ref<eng::GameObject> ignore;

  void onTriggerStay(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;
};

}  // namespace game
