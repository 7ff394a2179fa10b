#pragma once
// What the hazards and mechanisms share: game time, the sound that fades with the distance to the
// ball, switching an object's emitter or collider, the report of a field the scene left unset, and
// a small animation component for the parts that play a canned motion (gear, bounce pads, blades).

#include <glm/vec3.hpp>

#include <set>
#include <string>

#include "engine/core/engine.h"

namespace eng {
class AudioSource;
class Collider;
}  // namespace eng

namespace game {

// Game time since the application started, seconds (t), and this frame's or step's game time (dt).
double gameTime(const eng::Component& c);
float gameDelta(const eng::Component& c);

// 1 − d ÷ coef; the audio source holds it within 0 … 1 (and a coef of 0 silences).
float distanceFade(float distance, float coef);
// Distance from the object to the ball; 0 without a ball.
float distanceTo(const eng::Component& c, const eng::Ref<eng::GameObject>& ball);

// Switches the object's particle emitter on or off; nothing without one.
void setEmitting(eng::GameObject* object, bool on);
// Switches the object's first collider on or off; nothing without one.
void setColliderOn(eng::GameObject* object, bool on);

// A behaviour whose scene must set some of its fields. A missing one is written to the developer
// log once, naming the scene, the object, the class and the field, and the behaviour skips the work
// that needs it instead of failing.
class SceneChecked : public eng::Behaviour {
 protected:
  bool has(bool present, const char* field, const char* problem = "is not set");

 private:
  std::set<std::string> reported_;
};

// A one-clip animation of the object's own pose, played on game time. The clip swings the local
// position by `move` and the scale by `squash` out and back over `length` seconds (a half sine),
// and turns the object by `turn` degrees (Euler, own axes) in the course of it. Asking a playing
// clip to play again leaves it running; stop puts the object back at its resting pose.
class ClipAnimation : public eng::Behaviour {
 public:
  float length = 1.0f;
  bool loop = true;
  bool playAutomatically = false;
  glm::vec3 move{0.0f};
  glm::vec3 turn{0.0f};
  glm::vec3 squash{0.0f};

  void awake() override;
  void start() override;
  void update() override;

  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  // Seconds into the clip.
  float clipTime() const { return time_; }

 private:
  void pose();
  bool playing_ = false;
  float time_ = 0.0f;
  glm::vec3 restPosition_{0.0f};
  glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 restScale_{1.0f};
};

}  // namespace game
