#pragma once
// A hidden SDL window with an OpenGL 3.3 core context, for drawing offscreen in tests and the
// sample (SDL_VIDEODRIVER=offscreen needs no display server).

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

class OffscreenGl {
 public:
  OffscreenGl(int width, int height);
  ~OffscreenGl();
  bool ok() const { return context_ != nullptr; }
  const std::string& error() const { return error_; }

  void clear(float r, float g, float b);
  // RGBA pixels of the back buffer, first row at the top.
  std::vector<std::uint8_t> read() const;
  bool savePng(const std::string& path) const;

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  unsigned framebuffer_ = 0, colour_ = 0;
  std::string error_;
};
