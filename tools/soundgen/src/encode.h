// Writing WAV and Ogg Vorbis files, and reading them back for the check.
#pragma once

#include <string>
#include <vector>

#include "dsp.h"

namespace soundgen {

struct Sound {
  int rate = 22050;
  std::vector<Mono> channels;  // one or two, equal length
  std::size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
};

// 16-bit PCM. Returns false and fills `error` when the file cannot be written.
bool writeWav(const std::string& path, const Sound& sound, std::string* error);
// Variable bit rate at `quality` (-0.1 .. 1). The stream serial number is fixed, so the same
// samples always give the same bytes.
bool writeOgg(const std::string& path, const Sound& sound, float quality, std::string* error);

// Reads either kind (chosen by the first bytes) into floats in -1 .. 1.
bool readSound(const std::string& path, Sound* sound, std::string* error);

std::vector<std::int16_t> toPcm16(const Mono& x);

}  // namespace soundgen
