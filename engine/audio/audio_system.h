#pragma once
// The audio system: sound sources addressed by plain handles, a listener master volume and a
// per-frame update. The public calls validate handles and hold values in range once, here; the
// backends (OpenAlAudio, NullAudio) only carry the settled values out.
//
// Sources are not positional: every sound plays at the listener, mono clips centred, stereo clips
// left/right as recorded.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {

// Delays are given in samples of this output rate, whatever rate the device really runs at.
constexpr int kOutputRate = 44100;
constexpr float kMaxPitch = 4.0f;
// Longer delays are shortened to this (one hour of output).
constexpr std::int64_t kMaxDelaySamples = std::int64_t(3600) * kOutputRate;

struct AudioError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A source handle. Default-constructed handles are empty; a handle whose source was destroyed is
// stale. Calls with an empty or stale handle do nothing and read back the values of a new source.
struct SourceId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 = empty

  explicit operator bool() const { return generation != 0; }
  bool operator==(const SourceId&) const = default;
};

class AudioSystem {
 public:
  virtual ~AudioSystem() = default;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  virtual std::string backendName() const = 0;

  // A new source: no clip, volume 1, pitch 1, not looping, stopped.
  SourceId createSource();
  // Stops the source and its one-shots and frees it; the handle becomes stale. Safe on stale
  // handles.
  void destroySource(SourceId id);
  bool isValid(SourceId id) const;

  // A different clip stops the source's main sound (its one-shots play on); the same clip changes
  // nothing.
  void setClip(SourceId id, ClipPtr clip);
  ClipPtr clip(SourceId id) const;

  // Held within 0..1; NaN counts as 0. Applies at once to the main sound and the source's
  // one-shots.
  void setVolume(SourceId id, float volume);
  float volume(SourceId id) const;

  // Held within 0..kMaxPitch. Pitch 0 (also any negative value or NaN) holds the source where it
  // is: silent, still "playing", resuming from the same place when the pitch rises above 0 again.
  void setPitch(SourceId id, float pitch);
  float pitch(SourceId id) const;

  void setLoop(SourceId id, bool loop);
  bool loop(SourceId id) const;

  // Plays the clip from its start, restarting it if it plays; one-shots play on. Without a clip the
  // source stops and nothing plays.
  void play(SourceId id);
  // As play, but the clip starts `outputSamples` samples of kOutputRate later; the source counts as
  // playing during the wait. The wait runs at the pitch set when this is called. Negative delays
  // count as 0, delays above kMaxDelaySamples as that.
  void playDelayed(SourceId id, std::int64_t outputSamples);
  // Plays `clip` once on top of whatever the source plays, at the source's volume times
  // `volumeScale` (held within 0..1) and the source's pitch. It does not change the source's clip
  // or stop its sound.
  void playOneShot(SourceId id, ClipPtr clip, float volumeScale = 1.0f);
  // Stops the main sound and every one-shot of the source.
  void stop(SourceId id);
  // The main sound (including a delayed start's wait); one-shots are counted apart.
  bool isPlaying(SourceId id) const;
  int playingOneShots(SourceId id) const;
  // Position of the main sound in its clip, in seconds; 0 while stopped or waiting.
  double time(SourceId id) const;

  // Listener gain, held within 0..1 like source volumes; 0 silences everything.
  void setMasterVolume(float volume);
  float masterVolume() const { return master_; }

  // Once a frame. NullAudio advances its sounds by dtSeconds; OpenAlAudio does its bookkeeping
  // (finished one-shots, delayed loops, clips no longer used) and ignores the time.
  void update(double dtSeconds);

  static float heldVolume(float volume);
  static float heldPitch(float pitch);

 protected:
  AudioSystem() = default;

  struct Source {
    std::uint32_t generation = 0;
    bool alive = false;
    ClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
  };

  // Checked slot index of a live source, or -1.
  int slotOf(SourceId id) const;
  const Source& source(int slot) const { return sources_[std::size_t(slot)]; }
  std::size_t slotCount() const { return sources_.size(); }

  // Backend hooks; `slot` is always a live source. onPlay stops the main sound and starts it again
  // after 0 or more output samples (or leaves it stopped when the source has no clip); onStop stops
  // the main sound and the one-shots.
  virtual void onCreate(int slot) = 0;
  virtual void onDestroy(int slot) = 0;
  virtual void onClip(int slot) = 0;
  virtual void onVolume(int slot) = 0;
  virtual void onPitch(int slot) = 0;
  virtual void onLoop(int slot) = 0;
  virtual void onPlay(int slot, std::int64_t delaySamples) = 0;
  virtual void onOneShot(int slot, const ClipPtr& clip, float volumeScale) = 0;
  virtual void onStop(int slot) = 0;
  virtual bool onIsPlaying(int slot) const = 0;
  virtual int onOneShots(int slot) const = 0;
  virtual double onTime(int slot) const = 0;
  virtual void onMasterVolume() = 0;
  virtual void onUpdate(double dtSeconds) = 0;

 private:
  std::vector<Source> sources_;
  std::vector<int> freeSlots_;
  float master_ = 1.0f;
};

}  // namespace eng
