/*
 * Turns an AudioError from opening the device into a NullAudio with a message; other exceptions
 * pass through to the caller.
 */
#include "engine/audio/open_audio.h"

#include "engine/audio/null_audio.h"
#include "engine/audio/openal_audio.h"

namespace eng {

OpenedAudio openAudioOrNull(const std::string& deviceName) {
  try {
    return {OpenAlAudio::openDevice(deviceName), ""};
  } catch (const AudioError& error) {
    return {std::make_unique<NullAudio>(), std::string(error.what()) + " Sound is off."};
  }
}

}  // namespace eng
