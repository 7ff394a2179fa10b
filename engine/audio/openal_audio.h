#pragma once
// The OpenAL Soft backend: a playback device (the system's default one, or the null backend when
// the environment sets ALSOFT_DRIVERS=null), or a loopback device that mixes only when render() is
// called, which makes output deterministic and faster than real time for tests and measurements.
//
// A delayed start is a queue of silence ahead of the clip, so it is as exact as the mixer:
// sample-exact on the loopback device for clips at kOutputRate, within one mixing period on a
// playback device.

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <map>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/audio_system.h"

namespace eng {

class OpenAlAudio final : public AudioSystem {
 public:
  enum class SampleType { Float32, Int16 };

  // Opens a playback device, the default one when `deviceName` is empty. Throws AudioError saying
  // why when it can't.
  static std::unique_ptr<OpenAlAudio> openDevice(const std::string& deviceName = "");
  // Opens a loopback device: kOutputRate, stereo, samples of `type`. Throws AudioError.
  static std::unique_ptr<OpenAlAudio> openLoopback(SampleType type = SampleType::Float32);
  ~OpenAlAudio() override;

  std::string backendName() const override;
  bool isLoopback() const { return renderSamples_ != nullptr; }
  int deviceRate() const;

  // Mixes the next out.size() / 2 frames (interleaved left, right) of a loopback device opened with
  // the matching sample type. Throws AudioError on a playback device or a mismatched type.
  void render(std::span<float> out);
  void render(std::span<std::int16_t> out);

 private:
  struct Slot {
    ALuint al = 0;
    ALuint ownSilence = 0;           // this start's own piece of silence, deleted when unqueued
    int silenceQueued = 0;           // silence buffers still queued ahead of the clip
    std::int64_t silenceFrames = 0;  // their length in clip frames
    bool loopAfterWait = false;
  };
  struct Voice {
    ALuint al = 0;
    int owner = -1;  // slot of the source that played it, -1 = free
    float scale = 1.0f;
    ClipPtr clip;
    std::uint64_t serial = 0;
  };
  struct CachedBuffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };

  OpenAlAudio(ALCdevice* device, LPALCRENDERSAMPLESSOFT renderSamples, SampleType type);
  void makeContext(const std::vector<ALCint>& attributes);
  void current() const;
  static void check(const char* what);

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

  void resetMain(int slot);
  void queueSilence(int slot, const AudioClip& clip, std::int64_t frames);
  void finishWait(int slot);
  ALuint bufferFor(const ClipPtr& clip);
  ALuint silenceBlock(const AudioClip& clip);
  Voice* freeVoice();
  void releaseVoice(Voice& voice);
  bool voiceBusy(const Voice& voice) const;
  void sweepBuffers();

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;
  SampleType type_ = SampleType::Float32;
  std::vector<Slot> slots_;
  std::vector<Voice> voices_;
  std::uint64_t nextSerial_ = 1;
  std::unordered_map<const AudioClip*, CachedBuffer> buffers_;
  std::map<std::pair<int, int>, ALuint> silenceBlocks_;  // (channels, rate) -> block
};

}  // namespace eng
