/*
 * Models each sound as a voice with a position, a remaining wait and a playing flag, and moves the
 * voices on in onUpdate, the one place where time passes. Pitch and loop are not copied into the
 * voices: onUpdate reads them from the base class's source each time, so a change acts from the
 * next update.
 */
#include "engine/audio/null_audio.h"

#include <algorithm>
#include <cmath>

namespace eng {

void NullAudio::onCreate(int slot) {
  if (slots_.size() <= std::size_t(slot)) slots_.resize(std::size_t(slot) + 1);
  slots_[std::size_t(slot)] = Slot{};
}

void NullAudio::onDestroy(int slot) {
  slots_[std::size_t(slot)] = Slot{};
}

void NullAudio::onClip(int slot) {
  slots_[std::size_t(slot)].main = Voice{};
}

void NullAudio::onPlay(int slot, std::int64_t delaySamples) {
  Voice& main = slots_[std::size_t(slot)].main;
  main = Voice{};
  main.clip = source(slot).clip;
  main.delay = double(delaySamples);
  main.playing = main.clip != nullptr;
}

void NullAudio::onOneShot(int slot, const ClipPtr& clip, float) {
  Voice shot;
  shot.clip = clip;
  shot.playing = true;
  slots_[std::size_t(slot)].oneShots.push_back(std::move(shot));
}

void NullAudio::onStop(int slot) {
  Slot& s = slots_[std::size_t(slot)];
  s.main = Voice{};
  s.oneShots.clear();
}

bool NullAudio::onIsPlaying(int slot) const {
  return slots_[std::size_t(slot)].main.playing;
}

int NullAudio::onOneShots(int slot) const {
  return int(slots_[std::size_t(slot)].oneShots.size());
}

double NullAudio::onTime(int slot) const {
  const Voice& main = slots_[std::size_t(slot)].main;
  // The main voice is marked as playing only when it has a clip, so the clip can be read here
  // without a check.
  return main.playing ? main.position / main.clip->sampleRate : 0.0;
}

// The wait of a delayed start counts output time; the clip then runs at its rate times the pitch.
// Pitch 0 holds both, as the OpenAL backend does.
void NullAudio::advance(Voice& voice, double seconds, float pitch, bool loop) {
  if (!voice.playing || pitch <= 0.0f) return;
  if (voice.delay > 0) {
    double waited = std::min(voice.delay, seconds * kOutputRate);
    voice.delay -= waited;
    // Time left after the wait goes to the clip: with 22050 samples to wait and a step of 0.6 s,
    // 0.5 s is waited and 0.1 s played.
    seconds -= waited / kOutputRate;
    if (voice.delay > 0) return;
  }
  double frames = double(voice.clip->frames());
  voice.position += seconds * voice.clip->sampleRate * pitch;
  if (voice.position < frames) return;
  // The remainder keeps a loop in step: position 2300 in a clip of 1000 frames becomes 300. An
  // empty clip ends even when looping, since fmod by 0 gives NaN.
  if (loop && frames > 0) {
    voice.position = std::fmod(voice.position, frames);
  } else {
    voice.playing = false;
    voice.position = 0;
  }
}

void NullAudio::onUpdate(double dtSeconds) {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (!source(int(i)).alive) continue;
    const Source& s = source(int(i));
    Slot& slot = slots_[i];
    advance(slot.main, dtSeconds, s.pitch, s.loop);
    for (Voice& shot : slot.oneShots)
      advance(shot, dtSeconds, s.pitch, false);
    std::erase_if(slot.oneShots, [](const Voice& v) { return !v.playing; });
  }
}

}  // namespace eng
