#pragma once
// Sound on scene objects: the AudioSource component and the system that owns the audio backend,
// keeps it ticking each frame and holds the listener's master volume.

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/component.h"
#include "engine/core/system.h"

namespace eng {

class Registry;
class Assets;

class AudioModule : public System {
 public:
  explicit AudioModule(std::unique_ptr<AudioSystem> backend) : backend_(std::move(backend)) {}
  AudioSystem& backend() { return *backend_; }
  // The listener's volume, 0..1, over every source.
  void setMasterVolume(float v) { backend_->setMasterVolume(v); }
  float masterVolume() const { return backend_->masterVolume(); }
  // Real time: sound keeps playing while the game's time scale is 0.
  void afterUpdate(Engine& engine) override;

 private:
  std::unique_ptr<AudioSystem> backend_;
};

class AudioSource : public Component {
 public:
  ~AudioSource() override;
  // Editor fields.
  ClipPtr clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = true;

  void play();
  // Starts after this many output samples (44,100 a second).
  void playDelayed(std::int64_t samples);
  void playOneShot(const ClipPtr& clip, float volumeScale = 1.0f);
  void stop();
  bool isPlaying() const;
  void setClip(ClipPtr c);
  void setVolume(float v);
  float getVolume() const;
  void setPitch(float p);
  float getPitch() const;
  void setLoop(bool on);
  // The backend's handle (empty until the source first plays or is set up).
  SourceId sourceId() const { return id_; }

 protected:
  void onActiveChanged(bool active) override;

 private:
  SourceId source();
  AudioSystem* backend() const;
  SourceId id_;
  bool playedOnAwake_ = false;
};

void registerAudioComponents(Registry& registry);
// Teaches the asset catalog to load .wav and .ogg clips.
void registerAudioAssets(Assets& assets);

}  // namespace eng
