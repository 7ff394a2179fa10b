#pragma once
// An audio system without any sound output, for headless runs and for machines where no device
// opens. It keeps the same state as the real backend: sounds count as playing for their clip's
// length, which passes only through update(dtSeconds), once a frame from the engine with the
// frame's delta. So game logic that waits for a sound to end, or restarts one that has ended,
// behaves as it would with sound.

#include <vector>

#include "engine/audio/audio_system.h"

namespace eng {

class NullAudio final : public AudioSystem {
 public:
  NullAudio() = default;
  std::string backendName() const override { return "none"; }

 private:
  struct Voice {
    ClipPtr clip;
    double position = 0;  // in clip frames
    double delay = 0;     // output samples still to wait
    bool playing = false;
  };
  struct Slot {
    Voice main;
    std::vector<Voice> oneShots;
  };

  void onCreate(int slot) override;
  void onDestroy(int slot) override;
  void onClip(int slot) override;
  void onVolume(int) override {}
  void onPitch(int) override {}
  void onLoop(int) override {}
  void onPlay(int slot, std::int64_t delaySamples) override;
  void onOneShot(int slot, const ClipPtr& clip, float volumeScale) override;
  void onStop(int slot) override;
  bool onIsPlaying(int slot) const override;
  int onOneShots(int slot) const override;
  double onTime(int slot) const override;
  void onMasterVolume() override {}
  void onUpdate(double dtSeconds) override;

  static void advance(Voice& voice, double seconds, float pitch, bool loop);

  std::vector<Slot> slots_;
};

}  // namespace eng
