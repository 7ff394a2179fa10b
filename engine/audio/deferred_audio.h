#pragma once
// Sound that opens its device only once it is to be heard. A fresh install is silent (master
// volume 0), and a sound device with its mixer costs memory and a thread for nothing while it is.
// Until then this keeps the state without output, as NullAudio does. The device opens when the
// master volume is set above 0, or at the frame's update after a sound was played while the
// master volume is above 0 (so a sound started as a scene is made, before the game has set the
// volume from the saved settings, opens nothing when the volume then goes to 0). Every source is
// carried over (clip, volume, pitch, loop; a sound that is playing starts again from its
// beginning; one-shots started in that frame play, older ones are left out). Handles stay the
// same. A device that does not open is reported once and not tried again.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/open_audio.h"

namespace eng {

class DeferredAudio final : public AudioSystem {
 public:
  using Opener = std::function<OpenedAudio()>;
  using Reporter = std::function<void(const std::string& problem)>;
  DeferredAudio(Opener open, Reporter report);
  // The device's backend once it is open; "none" until then.
  std::string backendName() const override { return inner_->backendName(); }

 private:
  SourceId inner(int slot) const { return ids_[std::size_t(slot)]; }
  void openDevice();

  void onCreate(int slot) override;
  void onDestroy(int slot) override;
  void onClip(int slot) override;
  void onVolume(int slot) override;
  void onPitch(int slot) override;
  void onLoop(int slot) override;
  void onPlay(int slot, std::int64_t delaySamples) override;
  void onOneShot(int slot, const ClipPtr& clip, float volumeScale) override;
  void onStop(int slot) override;
  bool onIsPlaying(int slot) const override;
  int onOneShots(int slot) const override;
  double onTime(int slot) const override;
  void onMasterVolume() override;
  void onUpdate(double dtSeconds) override;

  struct OneShot {
    int slot;
    ClipPtr clip;
    float volumeScale;
  };

  std::unique_ptr<AudioSystem> inner_;
  std::vector<SourceId> ids_;  // by slot: the inner system's handle
  Opener open_;
  Reporter report_;
  bool tried_ = false;
  bool played_ = false;         // a sound was started since the last update
  std::vector<OneShot> shots_;  // the one-shots started since then, until the device opens
};

}  // namespace eng
