/*
 * Passes calls on to an inner system, a NullAudio at first and the real device once that has
 * opened, and uses ids_ to turn a slot into that system's handle. The opener runs at most once,
 * from onMasterVolume or onUpdate, and tried_ records that it did. Until then shots_ gathers the
 * one-shots of the current frame so that openDevice can start them on the device, and onUpdate
 * empties it every time.
 */
#include "engine/audio/deferred_audio.h"

#include "engine/audio/null_audio.h"

namespace eng {

DeferredAudio::DeferredAudio(Opener open, Reporter report)
    : inner_(std::make_unique<NullAudio>()), open_(std::move(open)), report_(std::move(report)) {}

void DeferredAudio::openDevice() {
  // Set before the opener runs, so that a failure or an exception from it also counts as the one
  // try.
  tried_ = true;
  OpenedAudio opened = open_();
  if (!opened.problem.empty()) {
    if (report_) report_(opened.problem);
    // The NullAudio and its handles in ids_ stay in use, so sources go on working without sound.
    return;
  }
  std::unique_ptr<AudioSystem> device = std::move(opened.system);
  for (int slot = 0; slot < int(slotCount()); ++slot) {
    if (!source(slot).alive) continue;
    const Source& s = source(slot);
    const SourceId id = device->createSource();
    device->setClip(id, s.clip);
    device->setVolume(id, s.volume);
    device->setPitch(id, s.pitch);
    device->setLoop(id, s.loop);
    // inner_ and ids_ still belong to the NullAudio here, so it must be asked before the slot's
    // handle is overwritten with the device's.
    if (inner_->isPlaying(inner(slot))) device->play(id);
    ids_[std::size_t(slot)] = id;
  }
  for (const OneShot& shot : shots_)
    device->playOneShot(ids_[std::size_t(shot.slot)], shot.clip, shot.volumeScale);
  shots_.clear();
  inner_ = std::move(device);
}

void DeferredAudio::onCreate(int slot) {
  if (ids_.size() <= std::size_t(slot)) ids_.resize(std::size_t(slot) + 1);
  ids_[std::size_t(slot)] = inner_->createSource();
}

void DeferredAudio::onDestroy(int slot) {
  std::erase_if(shots_, [slot](const OneShot& shot) { return shot.slot == slot; });
  inner_->destroySource(inner(slot));
  ids_[std::size_t(slot)] = {};
}

void DeferredAudio::onClip(int slot) {
  inner_->setClip(inner(slot), source(slot).clip);
}

void DeferredAudio::onVolume(int slot) {
  inner_->setVolume(inner(slot), source(slot).volume);
}

void DeferredAudio::onPitch(int slot) {
  inner_->setPitch(inner(slot), source(slot).pitch);
}

void DeferredAudio::onLoop(int slot) {
  inner_->setLoop(inner(slot), source(slot).loop);
}

void DeferredAudio::onPlay(int slot, std::int64_t delaySamples) {
  if (!tried_) played_ = true;
  inner_->playDelayed(inner(slot), delaySamples);
}

void DeferredAudio::onOneShot(int slot, const ClipPtr& clip, float volumeScale) {
  if (!tried_) {
    played_ = true;
    shots_.push_back({slot, clip, volumeScale});
  }
  inner_->playOneShot(inner(slot), clip, volumeScale);
}

void DeferredAudio::onStop(int slot) {
  inner_->stop(inner(slot));
}

bool DeferredAudio::onIsPlaying(int slot) const {
  return inner_->isPlaying(inner(slot));
}

int DeferredAudio::onOneShots(int slot) const {
  return inner_->playingOneShots(inner(slot));
}

double DeferredAudio::onTime(int slot) const {
  return inner_->time(inner(slot));
}

void DeferredAudio::onMasterVolume() {
  // Opening comes first, so that the volume set next reaches the device and not the NullAudio it
  // replaces.
  if (!tried_ && masterVolume() > 0.0f) openDevice();
  inner_->setMasterVolume(masterVolume());
}

void DeferredAudio::onUpdate(double dtSeconds) {
  if (played_ && !tried_ && masterVolume() > 0.0f) openDevice();
  played_ = false;
  shots_.clear();
  inner_->update(dtSeconds);
}

}  // namespace eng
