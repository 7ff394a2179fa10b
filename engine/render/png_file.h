#pragma once
// Reads the pixels of the PNG files the game ships (8 bits a channel, RGB or RGBA, not interlaced)
// straight into the buffer that keeps them: the rows are inflated into it and unfiltered in place,
// so a picture needs its own size in memory and no more (stb's reader holds the inflated rows and
// the pixels at once). Any other file is left to stb.

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// The file's pixels as RGBA rows from the top (an RGB file opaque), in *rgba, sized to fit. False,
// with *rgba left empty, when the file is not such a PNG of that size or is damaged.
bool readPngPixels(const std::string& path, int width, int height, std::vector<std::uint8_t>* rgba);

}  // namespace eng
