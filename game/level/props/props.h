#pragma once
// The small classes that dress a level: texture scrolling and a blinking shared colour, sound
// props (a hit sound, a sound that fades with the distance to the ball, one that swells and ebbs,
// one that starts a tenth of a second late), animations set off by a hit or an entry, and timed
// removal of an object. None of them changes the course of a run, except that Animat makes a body
// kinematic.

#include <glm/vec3.hpp>

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "game/level/hazards/hazards_common.h"

namespace eng {
class Animation;
class Rigidbody;
}  // namespace eng

namespace game {

// The clip every prop animation plays.
inline constexpr const char* kPropClip = "Take 001";

// ---------------------------------------------------------------- decoration

// Scrolls "_MainTex" of the object's own material by (t × scrollSpeed) in both axes; the texture
// wraps, so the offset may grow without bound.
class Offset : public SceneChecked {
 public:
  float scrollSpeed = 0.5f;

  void update() override;
};

// Blinks "_Illumi" of the shared material between two colours every 0.7 s, so everything drawn
// with that material blinks together.
class SwapColor : public SceneChecked {
 public:
  eng::Color colly1{0, 0, 0, 0};
  eng::Color colly2{0, 0, 0, 0};

  static constexpr double kHoldSeconds = 0.7;

  void start() override;

 private:
  eng::Routine blink();
};

// ---------------------------------------------------------------- sound props

// Plays `clips` from its start when the ball hits; other bodies make no sound.
class OneShot : public SceneChecked {
 public:
  eng::ClipPtr clips;

  void onCollisionEnter(const eng::Collision& c) override;
};

// The sound fades out with the distance to the ball: 1 − d ÷ coef.
class MovingSound : public SceneChecked {
 public:
  eng::Ref<eng::GameObject> sphere;
  float distance = 0.0f;
  float coef = 0.0f;

  void update() override;
};

// Ping-pong of x within 0 … length: rises from 0 to length while x goes from 0 to length, falls
// back by 2 × length, and repeats (also for negative x).
float pingPong(double x, float length);

// The volume swells from 0 to 1 and ebbs back, a full round every 2 ÷ speed seconds of game time.
class SpikeVolume : public SceneChecked {
 public:
  float speed = 0.0f;

  void update() override;
};

// Starts its sound 4410 output samples (0.1 s) after the object starts.
class Dlayy : public SceneChecked {
 public:
  static constexpr std::int64_t kDelaySamples = 4410;

  void start() override;
};

// ---------------------------------------------------------------- animations

// Plays "Take 001" at speed `spid` while a hit's `sec` seconds run; the first run's end stops it
// even when a later hit came in between.
class AnimationRubber : public SceneChecked {
 public:
  int spid = 0;
  bool jumpy = false;
  float sec = 0.0f;

  void onCollisionEnter(const eng::Collision& c) override;
  void update() override;

 private:
  eng::Routine bounce();
};

// While an entry's second runs: plays "Take 001" at `spid` and thins the four cords by a unit of
// width a second; at the end `sphr` becomes kinematic. `thick` is never restored.
class Animat : public SceneChecked {
 public:
  int spid = 0;
  bool rotato = false;
  eng::Ref<eng::Rigidbody> sphr;
  std::vector<eng::Ref<eng::GameObject>> cili;
  float thick = 0.0f;

  static constexpr double kRunSeconds = 1.0;
  static constexpr size_t kCords = 4;

  void onTriggerEnter(eng::Collider& other) override;
  void update() override;

 private:
  eng::Routine run();
};

// The levels draw their thin cords as boxes stretched along the object's own z axis: a cord's width
// is its scale across that axis. A width below 0 draws nothing.
void setCordWidth(eng::GameObject& cord, float width);

// An entry rings the bells on `worm` and sends it toward `to` for 3.5 s, covering a fraction dt of
// the remaining way each frame.
class Glowworms : public SceneChecked {
 public:
  eng::Ref<eng::GameObject> to;
  eng::Ref<eng::GameObject> worm;
  eng::ClipPtr bells;

  static constexpr double kMoveSeconds = 3.5;

  bool moving() const { return moving_; }
  void onTriggerEnter(eng::Collider& other) override;
  void update() override;

 private:
  eng::Routine fly();
  bool moving_ = false;
};

// The first entry sets the two finish turners going: element 0 turns toward the world Euler angles
// (0, 0, chosen[0]), element 1 toward (0, 90, chosen[1]). Each eases from where it stands, covering
// 1 − e^(−dt ÷ speed) of the remaining turn a frame (about 95 % in 3 × speed seconds, whatever the
// frame rate); a speed of 0 or less turns them at once.
class FinishRotate : public SceneChecked {
 public:
  std::vector<eng::Ref<eng::GameObject>> toRotate;
  std::vector<float> chosen;
  int speed = 0;
  bool rotating = false;

  void onTriggerEnter(eng::Collider& other) override;
  void update() override;
};

// The share of the remaining turn that one frame of `dt` seconds covers.
float turnShare(float dt, int speed);

// ---------------------------------------------------------------- timed removal

// Destroys its own object a fixed time of game time after it starts.
class TimedRemoval : public eng::Behaviour {
 public:
  void start() override;

 protected:
  explicit TimedRemoval(double seconds) : seconds_(seconds) {}

 private:
  eng::Routine removeLater();
  double seconds_;
};

class DestroySaw : public TimedRemoval {
 public:
  DestroySaw() : TimedRemoval(2.0) {}
};

class DestroyUseless : public TimedRemoval {
 public:
  DestroyUseless() : TimedRemoval(0.4) {}
};

}  // namespace game
