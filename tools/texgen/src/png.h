// Writing canvases as PNG files, byte for byte the same on every run.
#pragma once

#include <string>

#include "canvas.h"

// Writes RGBA, or RGB when `alpha` is false. `step` > 1 rounds colour channels to
// multiples of it: busy noise textures shrink a lot for an invisible loss.
// Returns the file size in bytes.
long savePng(const Canvas& c, const std::string& path, bool alpha = true, int step = 1);
Canvas loadPng(const std::string& path);
