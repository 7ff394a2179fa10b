// Every file the generator writes, with what the check expects of it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "encode.h"

namespace soundgen {

struct Asset {
  std::string path;  // relative to the output folder, e.g. "sfx/click.wav"
  bool loop = false;
  float minSeconds = 0.0f;
  float maxSeconds = 0.0f;
  std::string what;
  std::function<Sound()> render;
};

const std::vector<Asset>& catalog();

// Music is written as Ogg Vorbis at this quality (20-40 kbit/s at 22050 Hz stereo).
constexpr float kMusicQuality = 0.0f;

bool isOgg(const Asset& asset);
// Renders and writes one asset under `folder`; creates sub-folders as needed.
bool writeAsset(const Asset& asset, const std::string& folder, std::string* error);

}  // namespace soundgen
