/*
 * Keeps the table of sound sources that the audio backends share, and leaves the actual sound to
 * their on... hooks. Public calls turn a handle into a slot, ignore handles that are no longer
 * valid, bring values into range, store them and then call the hook, so a hook sees a live slot
 * and the new state. Destroyed slots are reused under a new generation.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

namespace eng {

float AudioSystem::heldVolume(float volume) {
  if (!(volume > 0.0f)) return 0.0f;  // also NaN
  return std::min(volume, 1.0f);
}

float AudioSystem::heldPitch(float pitch) {
  // Written as a negated comparison so that NaN also becomes 0.
  if (!(pitch > 0.0f)) return 0.0f;
  return std::min(pitch, kMaxPitch);
}

// The generation tells a reused slot from its earlier owner. If slot 3 is destroyed at generation
// 1 and reused at 2, the old handle gives -1 and cannot touch the new source.
int AudioSystem::slotOf(SourceId id) const {
  if (!id || id.index >= sources_.size()) return -1;
  const Source& s = sources_[id.index];
  return s.alive && s.generation == id.generation ? int(id.index) : -1;
}

SourceId AudioSystem::createSource() {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = std::uint32_t(freeSlots_.back());
    freeSlots_.pop_back();
  } else {
    index = std::uint32_t(sources_.size());
    sources_.emplace_back();
  }
  Source& s = sources_[index];
  std::uint32_t generation = s.generation + 1;
  // A counter that wraps round skips 0, so no live source carries generation 0.
  if (generation == 0) generation = 1;
  // Resetting the whole slot drops the last owner's settings, which is why the generation is
  // worked out first and put back after.
  s = Source{};
  s.generation = generation;
  s.alive = true;
  try {
    onCreate(int(index));
  } catch (...) {
    // If the backend can't make its part, the slot returns to the free list before the exception
    // goes on, so the table does not leak it.
    s.alive = false;
    freeSlots_.push_back(int(index));
    throw;
  }
  return {index, generation};
}

void AudioSystem::destroySource(SourceId id) {
  int slot = slotOf(id);
  if (slot < 0) return;
  // The hook runs while the slot is still alive and holds its clip; the clip is let go and the
  // slot freed afterwards.
  onDestroy(slot);
  Source& s = sources_[std::size_t(slot)];
  s.alive = false;
  s.clip.reset();
  freeSlots_.push_back(slot);
}

bool AudioSystem::isValid(SourceId id) const {
  return slotOf(id) >= 0;
}

void AudioSystem::setClip(SourceId id, ClipPtr clip) {
  int slot = slotOf(id);
  // Setting the same clip again does not reach the backend.
  if (slot < 0 || sources_[std::size_t(slot)].clip == clip) return;
  sources_[std::size_t(slot)].clip = std::move(clip);
  onClip(slot);
}

ClipPtr AudioSystem::clip(SourceId id) const {
  int slot = slotOf(id);
  return slot < 0 ? nullptr : source(slot).clip;
}

void AudioSystem::setVolume(SourceId id, float volume) {
  int slot = slotOf(id);
  if (slot < 0) return;
  sources_[std::size_t(slot)].volume = heldVolume(volume);
  onVolume(slot);
}

float AudioSystem::volume(SourceId id) const {
  int slot = slotOf(id);
  return slot < 0 ? 1.0f : source(slot).volume;
}

void AudioSystem::setPitch(SourceId id, float pitch) {
  int slot = slotOf(id);
  if (slot < 0) return;
  sources_[std::size_t(slot)].pitch = heldPitch(pitch);
  onPitch(slot);
}

float AudioSystem::pitch(SourceId id) const {
  int slot = slotOf(id);
  return slot < 0 ? 1.0f : source(slot).pitch;
}

void AudioSystem::setLoop(SourceId id, bool loop) {
  int slot = slotOf(id);
  if (slot < 0 || sources_[std::size_t(slot)].loop == loop) return;
  sources_[std::size_t(slot)].loop = loop;
  onLoop(slot);
}

bool AudioSystem::loop(SourceId id) const {
  int slot = slotOf(id);
  return slot >= 0 && source(slot).loop;
}

void AudioSystem::play(SourceId id) {
  playDelayed(id, 0);
}

void AudioSystem::playDelayed(SourceId id, std::int64_t outputSamples) {
  int slot = slotOf(id);
  if (slot < 0) return;
  // A negative delay starts at once, and a very long one is cut to the maximum.
  onPlay(slot, std::clamp<std::int64_t>(outputSamples, 0, kMaxDelaySamples));
}

void AudioSystem::playOneShot(SourceId id, ClipPtr clip, float volumeScale) {
  int slot = slotOf(id);
  if (slot < 0 || !clip) return;
  onOneShot(slot, clip, heldVolume(volumeScale));
}

void AudioSystem::stop(SourceId id) {
  int slot = slotOf(id);
  if (slot >= 0) onStop(slot);
}

bool AudioSystem::isPlaying(SourceId id) const {
  int slot = slotOf(id);
  return slot >= 0 && onIsPlaying(slot);
}

int AudioSystem::playingOneShots(SourceId id) const {
  int slot = slotOf(id);
  return slot < 0 ? 0 : onOneShots(slot);
}

double AudioSystem::time(SourceId id) const {
  int slot = slotOf(id);
  return slot < 0 ? 0.0 : onTime(slot);
}

void AudioSystem::setMasterVolume(float volume) {
  master_ = heldVolume(volume);
  onMasterVolume();
}

void AudioSystem::update(double dtSeconds) {
  // A negative time step counts as 0, so the backend's clock is not asked to run backwards.
  onUpdate(std::max(dtSeconds, 0.0));
}

}  // namespace eng
