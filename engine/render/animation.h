#pragma once
// Canned motions of an object's own pose: named clips of keyframed position, rotation and scale
// tracks, played by the Animation component and advanced by the AnimationModule in game time after
// the late-frame callbacks, so a paused game holds every animation where it is.
//
// A clip in a scene or template file is an object, or a path to a clip file under the data folder
// holding one such object:
//
//   {"name": "Take 001", "loop": true, "length": 1.0,
//    "position": [[0, 0, 0, 0], [0.5, 0, 0.3, 0], [1, 0, 0, 0]],
//    "rotation": [[0, 0, 0, 0], [1, 0, 360, 0]],
//    "scale":    [[0, 1, 1, 1], [0.5, 1.2, 0.8, 1.2], [1, 1, 1, 1]]}
//
// Each key is [time in seconds, x, y, z]. Tracks are relative to the pose the object had when the
// component first played: positions are added to it, rotations (Euler degrees, blended per
// component) turn it about the object's own axes, scales multiply it. A track may be left out.
// `length` defaults to the last key's time.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

#include "engine/core/codecs.h"
#include "engine/core/component.h"
#include "engine/core/system.h"

namespace eng {

struct AnimationKey {
  float time = 0.0f;
  glm::vec3 value{0.0f};
};

struct AnimationClip {
  std::string name;
  float length = 0.0f;
  bool loop = true;
  std::vector<AnimationKey> position;
  std::vector<AnimationKey> rotation;  // Euler degrees
  std::vector<AnimationKey> scale;
};

// The track's value at `time`: linear between keys, held before the first and after the last;
// `fallback` for an empty track.
glm::vec3 sampleTrack(const std::vector<AnimationKey>& keys, float time, const glm::vec3& fallback);

// Reads a clip from its JSON; `where` starts every error ("clip 'Take 001': key 2 ...").
AnimationClip parseAnimationClip(const nlohmann::json& v, const std::string& where);

template <>
struct FieldCodec<AnimationClip> {
  static const char* kind() { return "animation clip (object or clip file)"; }
  static void read(AnimationClip& out, const nlohmann::json& v, FieldContext& ctx);
};

class Animation : public Component {
 public:
  // Editor fields. `clip` names the default clip ("" = the first of `clips`).
  std::vector<AnimationClip> clips;
  std::string clip;
  bool playAutomatically = false;

  // Plays the default clip / the named one from its start; a clip already playing runs on. Playing
  // another clip ends the one before. False when there is no such clip.
  bool play();
  bool play(const std::string& name);
  // Ends the playing clip and puts the object back at its resting pose; nothing when none plays.
  void stop();
  bool isPlaying() const { return playing_ >= 0; }
  bool isPlaying(const std::string& name) const;
  // Playback speed of a clip by name: 1 unless set; negative plays backwards, 0 holds. Unknown
  // names do nothing (set) or read 0 (get).
  void setSpeed(const std::string& name, float speed);
  float speed(const std::string& name) const;
  // Seconds into the playing clip, 0 when none plays.
  float clipTime() const { return playing_ >= 0 ? time_ : 0.0f; }
  const AnimationClip* findClip(const std::string& name) const;

  // Moves the playing clip on by `dt` seconds of game time (the module calls this each frame).
  void advance(float dt);

 private:
  int indexOf(const std::string& name) const;
  void pose();
  void captureRest();

  std::vector<float> speeds_;  // per clip, parallel to `clips`
  int playing_ = -1;
  float time_ = 0.0f;
  bool restKnown_ = false;
  bool autoStarted_ = false;
  glm::vec3 restPosition_{0.0f};
  glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 restScale_{1.0f};
};

// Advances every active Animation once a frame, after the late-frame callbacks, by the frame's game
// time; starts those set to play automatically at the end of their first frame.
class AnimationModule : public System {
 public:
  void componentAdded(Component& c) override;
  void componentRemoved(Component& c) override;
  void afterUpdate(Engine& engine) override;

 private:
  std::vector<Animation*> animations_;
};

void registerAnimationComponents(Registry& registry);

}  // namespace eng
