/*
 * Connects scene objects to the audio backend owned by AudioModule. A component keeps its settings
 * in its own fields and creates a backend source the first time it has to play; setters update the
 * field and pass the value on if that source exists. The module advances the backend once per
 * afterUpdate call, using unscaled time.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/codecs.h"
#include "engine/core/engine.h"

namespace eng {

void AudioModule::afterUpdate(Engine& engine) {
  backend_->update(engine.time().unscaledDeltaTime());
}

AudioSource::~AudioSource() {
  if (id_) {
    // The audio module may be absent, in which case there is no backend to tell.
    if (AudioSystem* b = backend()) b->destroySource(id_);
  }
}

AudioSystem* AudioSource::backend() const {
  AudioModule* m = engine().system<AudioModule>();
  return m ? &m->backend() : nullptr;
}

// Returns an empty handle when there is no audio module, which makes the play calls do nothing. A
// missing or stale handle is replaced by a new source that gets all four settings from the fields,
// including changes made before it existed.
SourceId AudioSource::source() {
  AudioSystem* b = backend();
  if (!b) return {};
  if (!id_ || !b->isValid(id_)) {
    id_ = b->createSource();
    b->setClip(id_, clip);
    b->setVolume(id_, volume);
    b->setPitch(id_, pitch);
    b->setLoop(id_, loop);
  }
  return id_;
}

void AudioSource::onActiveChanged(bool active) {
  if (active) {
    // A copy that removes itself as it is created (a second music object) never makes a sound.
    if (playOnAwake && clip && !playedOnAwake_ && !gameObject().destroyRequested()) {
      // Set once and not cleared here, so switching the object off and on again does not restart
      // the sound.
      playedOnAwake_ = true;
      play();
    }
  } else if (id_) {
    // A switched-off source falls silent, as players expect.
    backend()->stop(id_);
  }
}

void AudioSource::play() {
  if (SourceId s = source()) backend()->play(s);
}
void AudioSource::playDelayed(std::int64_t samples) {
  if (SourceId s = source()) backend()->playDelayed(s, samples);
}
void AudioSource::playOneShot(const ClipPtr& c, float volumeScale) {
  if (!c) return;
  if (SourceId s = source()) backend()->playOneShot(s, c, volumeScale);
}
void AudioSource::stop() {
  if (id_) backend()->stop(id_);
}
bool AudioSource::isPlaying() const {
  return id_ && backend() && backend()->isPlaying(id_);
}

void AudioSource::setClip(ClipPtr c) {
  clip = std::move(c);
  if (id_) backend()->setClip(id_, clip);
}
void AudioSource::setVolume(float v) {
  volume = AudioSystem::heldVolume(v);
  if (id_) backend()->setVolume(id_, volume);
}
float AudioSource::getVolume() const {
  // The field is public and can be set without setVolume, so it is clamped again on reading.
  return AudioSystem::heldVolume(volume);
}
void AudioSource::setPitch(float p) {
  // The field keeps the pitch as given, while the backend clamps its own copy.
  pitch = p;
  if (id_) backend()->setPitch(id_, p);
}
float AudioSource::getPitch() const {
  return pitch;
}
void AudioSource::setLoop(bool on) {
  loop = on;
  if (id_) backend()->setLoop(id_, on);
}

void registerAudioComponents(Registry& r) {
  r.add<AudioSource>("AudioSource")
      .QM_FIELD(AudioSource, clip)
      .QM_FIELD(AudioSource, volume)
      .QM_FIELD(AudioSource, pitch)
      .QM_FIELD(AudioSource, loop)
      .QM_FIELD(AudioSource, playOnAwake);
}

void registerAudioAssets(Assets& assets) {
  assets.setLoader<const AudioClip>(
      [](const std::string& path, std::string* error) { return loadClipFile(path, error); });
}

}  // namespace eng
