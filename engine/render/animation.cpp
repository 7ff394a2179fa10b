/*
 * Turns JSON into keyframed clips and drives an object's local transform from them. Parsing
 * rejects bad input with FieldError, so loaded tracks reach playback with strictly rising key
 * times. Playback is a small state machine: play() picks a clip by index and sets the clock,
 * advance() moves the clock once per frame, and both write the transform through pose(). Poses are
 * computed from a rest pose captured at the first play, which has to happen before the first pose
 * is written.
 */
#include "engine/render/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace eng {

using nlohmann::json;

// ---------------------------------------------------------------- clips

glm::vec3 sampleTrack(const std::vector<AnimationKey>& keys, float time,
                      const glm::vec3& fallback) {
  if (keys.empty()) return fallback;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key later than `time`. The two returns above guarantee that it exists and has
  // a predecessor, provided the keys are sorted by time. With keys at 0, 0.5 and 1, time 0.25
  // falls between the first two and f is 0.5.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey& k) { return t < k.time; });
  const AnimationKey& b = *next;
  const AnimationKey& a = *(next - 1);
  const float span = b.time - a.time;
  const float f = span > 0.0f ? (time - a.time) / span : 1.0f;
  return a.value + (b.value - a.value) * f;
}

namespace {

std::vector<AnimationKey> parseTrack(const json& v, const std::string& where) {
  if (!v.is_array()) throw FieldError(where + ": expected a list of keys [time, x, y, z]");
  std::vector<AnimationKey> keys;
  for (size_t i = 0; i < v.size(); ++i) {
    const json& k = v[i];
    const std::string at = where + ": key " + std::to_string(i);
    if (!k.is_array() || k.size() != 4 ||
        !std::all_of(k.begin(), k.end(), [](const json& x) { return x.is_number(); }))
      throw FieldError(at + ": expected [time, x, y, z] of numbers");
    AnimationKey key{k[0].get<float>(), {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()}};
    if (!std::isfinite(key.time) || key.time < 0.0f)
      throw FieldError(at + ": the time must be 0 or more");
    // Strictly rising times are what the binary search in sampleTrack relies on; duplicates are
    // refused too.
    if (!keys.empty() && key.time <= keys.back().time)
      throw FieldError(at + ": times must rise from key to key");
    keys.push_back(key);
  }
  return keys;
}

float lastKeyTime(const AnimationClip& c) {
  float t = 0.0f;
  for (const auto* track : {&c.position, &c.rotation, &c.scale}) {
    if (!track->empty()) t = std::max(t, track->back().time);
  }
  return t;
}

}  // namespace

AnimationClip parseAnimationClip(const json& v, const std::string& where) {
  if (!v.is_object()) throw FieldError(where + ": expected a clip object or a clip file path");
  AnimationClip c;
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& key = it.key();
    const json& x = it.value();
    if (key == "name") {
      if (!x.is_string()) throw FieldError(where + ": 'name' must be a string");
      c.name = x.get<std::string>();
    } else if (key == "length") {
      if (!x.is_number() || x.get<float>() < 0.0f)
        throw FieldError(where + ": 'length' must be a number of seconds, 0 or more");
      c.length = x.get<float>();
    } else if (key == "loop") {
      if (!x.is_boolean()) throw FieldError(where + ": 'loop' must be true or false");
      c.loop = x.get<bool>();
    } else if (key == "position" || key == "rotation" || key == "scale") {
      auto& track = key == "position" ? c.position : key == "rotation" ? c.rotation : c.scale;
      track = parseTrack(x, where + ": '" + key + "'");
    } else {
      throw FieldError(where + ": unknown key '" + key + "'");
    }
  }
  if (c.name.empty()) throw FieldError(where + ": a clip needs a 'name'");
  // A length of 0 counts as not given, even when written out. Tracks ending at 1 and 2 seconds
  // give 2; a clip without keys stays at 0.
  if (c.length == 0.0f) c.length = lastKeyTime(c);
  return c;
}

void FieldCodec<AnimationClip>::read(AnimationClip& out, const json& v, FieldContext& ctx) {
  if (!v.is_string()) {
    out = parseAnimationClip(v, "clip");
    return;
  }
  const std::string path = v.get<std::string>();
  std::string text, error;
  if (!ctx.assets().readText(path, &text, &error)) throw FieldError(error);
  // With exceptions off, bad JSON comes back as a discarded value, so the error can name the file.
  json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded()) throw FieldError("clip file '" + path + "' is not valid JSON");
  // The file must hold the clip object itself: a string in it is rejected, not followed as another
  // path.
  out = parseAnimationClip(parsed, "clip file '" + path + "'");
}

// ---------------------------------------------------------------- Animation

int Animation::indexOf(const std::string& name) const {
  for (size_t i = 0; i < clips.size(); ++i) {
    // With duplicate names the first clip wins, for playing and for speeds alike.
    if (clips[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const AnimationClip* Animation::findClip(const std::string& name) const {
  const int i = indexOf(name);
  return i < 0 ? nullptr : &clips[i];
}

bool Animation::play() {
  // A default name that matches no clip makes this return false; it does not fall back to the
  // first clip.
  if (!clip.empty()) return play(clip);
  return !clips.empty() && play(clips.front().name);
}

bool Animation::play(const std::string& name) {
  const int i = indexOf(name);
  if (i < 0) return false;
  if (playing_ == i) return true;
  captureRest();
  playing_ = i;
  // Backwards playback starts at the end, so the first step has somewhere to go.
  time_ = speed(name) < 0.0f ? clips[i].length : 0.0f;
  pose();
  return true;
}

void Animation::stop() {
  if (playing_ < 0) return;
  // The rest pose stays captured, so a later play() starts from the same base.
  playing_ = -1;
  time_ = 0.0f;
  Transform& t = transform();
  t.setLocalPosition(restPosition_);
  t.setLocalRotation(restRotation_);
  t.setLocalScale(restScale_);
}

bool Animation::isPlaying(const std::string& name) const {
  return playing_ >= 0 && clips[playing_].name == name;
}

void Animation::setSpeed(const std::string& name, float s) {
  const int i = indexOf(name);
  if (i < 0) return;
  // Grown on first use; clips beyond its end read as speed 1.
  if (speeds_.size() < clips.size()) speeds_.resize(clips.size(), 1.0f);
  speeds_[i] = s;
}

float Animation::speed(const std::string& name) const {
  const int i = indexOf(name);
  if (i < 0) return 0.0f;
  return static_cast<size_t>(i) < speeds_.size() ? speeds_[i] : 1.0f;
}

void Animation::advance(float dt) {
  if (playAutomatically && !autoStarted_) {
    // Set before play(), so a failed automatic start is not retried every frame.
    autoStarted_ = true;
    play();
    // This frame's dt is not applied, so the clip's starting pose is shown first.
    return;
  }
  if (playing_ < 0) return;
  const AnimationClip& c = clips[playing_];
  const float length = c.length;
  const float step = dt * speed(c.name);
  time_ += step;
  if (c.loop && length > 0.0f) {
    // fmod keeps the sign of the time, hence the correction below. With length 1, 0.9 + 0.3 wraps
    // to 0.2, while 0.1 - 0.3 gives -0.2 and then 0.8.
    time_ = std::fmod(time_, length);
    if (time_ < 0.0f) time_ += length;
  } else if ((step > 0.0f && time_ >= length) || (step < 0.0f && time_ <= 0.0f)) {
    // A clip played once ends on its last (or, backwards, its first) pose and stays there.
    time_ = step > 0.0f ? length : 0.0f;
    // Must come before playing_ is cleared, because pose() uses it as an index.
    pose();
    playing_ = -1;
    return;
  }
  pose();
}

void Animation::captureRest() {
  if (restKnown_) return;
  restKnown_ = true;
  restPosition_ = transform().localPosition();
  restRotation_ = transform().localRotation();
  restScale_ = transform().localScale();
}

void Animation::pose() {
  // Needs a clip playing: playing_ is used unchecked.
  const AnimationClip& c = clips[playing_];
  Transform& t = transform();
  // Always built from the rest pose, never from the current one, so errors don't build up over
  // frames. An empty track yields the neutral value and so writes the rest value, replacing
  // whatever other code set.
  t.setLocalPosition(restPosition_ + sampleTrack(c.position, time_, glm::vec3(0.0f)));
  t.setLocalRotation(restRotation_ *
                     quatFromEuler(sampleTrack(c.rotation, time_, glm::vec3(0.0f))));
  t.setLocalScale(restScale_ * sampleTrack(c.scale, time_, glm::vec3(1.0f)));
}

// ---------------------------------------------------------------- the module

void AnimationModule::componentAdded(Component& c) {
  if (auto* a = dynamic_cast<Animation*>(&c)) animations_.push_back(a);
}

void AnimationModule::componentRemoved(Component& c) {
  // Compares addresses as Component pointers, so no cast is needed and other kinds of component
  // match nothing.
  std::erase(animations_, &c);
}

void AnimationModule::afterUpdate(Engine& engine) {
  const float dt = engine.time().deltaTime();
  for (Animation* a : animations_) {
    // A skipped animation keeps its clock and resumes where it was.
    if (a->isActiveAndEnabled()) a->advance(dt);
  }
}

void registerAnimationComponents(Registry& registry) {
  registry.add<Animation>("Animation")
      .QM_FIELD(Animation, clips)
      .QM_FIELD(Animation, clip)
      .QM_FIELD(Animation, playAutomatically);
}

}  // namespace eng
