#pragma once
// Choosing a backend at start-up: real sound when a device opens, silence that keeps the same state
// when it doesn't.

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"

namespace eng {

struct OpenedAudio {
  std::unique_ptr<AudioSystem> system;  // never null
  std::string problem;                  // why the fallback was taken; empty when the device opened
};

// Opens the default sound device (or `deviceName`) through OpenAL; when that fails, returns a
// NullAudio with the reason, for the caller to report.
OpenedAudio openAudioOrNull(const std::string& deviceName = "");

}  // namespace eng
