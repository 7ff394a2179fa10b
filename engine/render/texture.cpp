#include "engine/render/texture.h"

#include "engine/render/png_file.h"

#include <fcntl.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <utility>

namespace eng {

namespace {
std::mutex destroyedMutex;
std::vector<unsigned> destroyed;
}  // namespace

Texture::Texture(const Texture& o)
    : name(o.name),
      width(o.width),
      height(o.height),
      rgba((o.ensurePixels(), o.rgba)),
      format(o.format),
      source(o.source),
      mipmaps(o.mipmaps),
      bilinear(o.bilinear),
      repeat(o.repeat),
      revision(o.revision),
      gpuOnly(o.gpuOnly) {}

Texture& Texture::operator=(const Texture& o) {
  o.ensurePixels();
  name = o.name;
  width = o.width;
  height = o.height;
  rgba = o.rgba;
  format = o.format;
  mipmaps = o.mipmaps;
  bilinear = o.bilinear;
  repeat = o.repeat;
  gpuOnly = o.gpuOnly;
  markChanged();
  return *this;
}

Texture::~Texture() {
  if (glId == 0) return;
  std::lock_guard<std::mutex> lock(destroyedMutex);
  destroyed.push_back(glId);
}

std::vector<unsigned> takeDestroyedTextures() {
  std::lock_guard<std::mutex> lock(destroyedMutex);
  return std::exchange(destroyed, {});
}

namespace {

// The file's pixels as RGBA in *rgba, or false when it cannot be read or no longer has the size it
// was opened with (a file changed under a running game shows nothing). The game's own PNGs are read
// straight into *rgba; stb reads the rest into a buffer of its own that is copied.
bool decodeFile(const std::string& path, int width, int height, std::vector<std::uint8_t>* rgba) {
  if (readPngPixels(path, width, height, rgba)) return true;
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (pixels && w == width && h == height)
    rgba->assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return !rgba->empty();
}

}  // namespace

bool Texture::ensurePixels() const {
  const size_t bytes = static_cast<size_t>(width) * height * bytesPerPixel();
  if (rgba.size() >= bytes && bytes > 0) return true;
  if (source.empty()) return false;
  return decodeFile(source, width, height, &rgba) && rgba.size() >= bytes;
}

bool Texture::withPixels(const std::function<void(const std::uint8_t*)>& use) const {
  const size_t bytes = static_cast<size_t>(width) * height * bytesPerPixel();
  if (rgba.size() >= bytes && bytes > 0) {
    use(rgba.data());
    return true;
  }
  if (source.empty() || bytes == 0 || format != TextureFormat::Rgba8) return false;
  std::vector<std::uint8_t> pixels;
  if (!decodeFile(source, width, height, &pixels)) return false;
  use(pixels.data());
  return true;
}

void Texture::releasePixels() const {
  if (!source.empty()) std::vector<std::uint8_t>().swap(rgba);
}

namespace {

// The size from the file's first bytes, where PNG keeps it; stb reads the file itself only when
// they are not enough (a JPEG with a long header) or the file can't be opened here.
bool readImageInfo(const std::string& path, int* w, int* h, int* channels) {
  unsigned char head[512];
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    const ssize_t n = ::pread(fd, head, sizeof head, 0);
    ::close(fd);
    if (n > 0 && stbi_info_from_memory(head, static_cast<int>(n), w, h, channels)) return true;
  }
  return stbi_info(path.c_str(), w, h, channels) != 0;
}

}  // namespace

TexturePtr loadTextureFile(const std::string& path, std::string* error) {
  int w = 0, h = 0, channels = 0;
  if (!readImageInfo(path, &w, &h, &channels) || w <= 0 || h <= 0) {
    if (error) *error = "cannot read texture '" + path + "': " + stbi_failure_reason();
    return nullptr;
  }
  auto tex = std::make_shared<Texture>();
  tex->name = path;
  tex->width = w;
  tex->height = h;
  tex->source = path;
  return tex;
}

namespace {

// Where each texel of the smaller side samples the larger one: the two texels either side of its
// centre and the weight of the second, in 1/256.
struct Taps {
  std::vector<int> first, second, weight;
};

Taps tapsFor(int from, int to) {
  Taps t;
  for (int i = 0; i < to; ++i) {
    const float at = (i + 0.5f) * float(from) / float(to) - 0.5f;
    const int a = std::clamp(static_cast<int>(std::floor(at)), 0, from - 1);
    t.first.push_back(a);
    t.second.push_back(std::min(a + 1, from - 1));
    t.weight.push_back(static_cast<int>(std::lround((at - float(a)) * 256.0f)));
  }
  return t;
}

}  // namespace

std::vector<std::uint8_t> halveRgba(const std::uint8_t* rgba, int w, int h, int* outW, int* outH) {
  const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
  const Taps xs = tapsFor(w, nw), ys = tapsFor(h, nh);
  std::vector<std::uint8_t> out(static_cast<size_t>(nw) * nh * 4);
  const auto at = [&](int x, int y, int c) { return int(rgba[(size_t(y) * w + x) * 4 + c]); };
  for (int y = 0; y < nh; ++y) {
    const int y0 = ys.first[y], y1 = ys.second[y], fy = ys.weight[y];
    for (int x = 0; x < nw; ++x) {
      const int x0 = xs.first[x], x1 = xs.second[x], fx = xs.weight[x];
      for (int c = 0; c < 4; ++c) {
        const int top = at(x0, y0, c) * (256 - fx) + at(x1, y0, c) * fx;
        const int bottom = at(x0, y1, c) * (256 - fx) + at(x1, y1, c) * fx;
        const int v = top * (256 - fy) + bottom * fy;
        out[(size_t(y) * nw + x) * 4 + c] = static_cast<std::uint8_t>((v + (1 << 15)) >> 16);
      }
    }
  }
  *outW = nw;
  *outH = nh;
  return out;
}

namespace {

struct Level {
  const std::uint8_t* rgba;
  int w, h;
};

int wrapped(int i, int n, bool repeat) {
  if (!repeat) return std::clamp(i, 0, n - 1);
  i %= n;
  return i < 0 ? i + n : i;
}

// One channel at texture coordinates (u, v) with GL's linear filter, in 1/65536.
struct Bilinear {
  int x0, x1, y0, y1, fx, fy;

  Bilinear(const Level& l, float u, float v, bool repeat) {
    const float x = u * float(l.w) - 0.5f, y = v * float(l.h) - 0.5f;
    const float fl = std::floor(x), ft = std::floor(y);
    x0 = wrapped(int(fl), l.w, repeat), x1 = wrapped(int(fl) + 1, l.w, repeat);
    y0 = wrapped(int(ft), l.h, repeat), y1 = wrapped(int(ft) + 1, l.h, repeat);
    fx = int(std::lround((x - fl) * 256.0f)), fy = int(std::lround((y - ft) * 256.0f));
  }
  std::int64_t at(const Level& l, int c) const {
    const auto px = [&](int x, int y) { return int(l.rgba[(std::size_t(y) * l.w + x) * 4 + c]); };
    const int top = px(x0, y0) * (256 - fx) + px(x1, y0) * fx;
    const int bottom = px(x0, y1) * (256 - fx) + px(x1, y1) * fx;
    return std::int64_t(top) * (256 - fy) + std::int64_t(bottom) * fy;
  }
};

}  // namespace

namespace {

// Which two mip levels a pixel of the part samples and how far it lies from the first towards the
// second, in 1/256, from how many texels one pixel spans (GL's level of detail, log2 of that).
struct LevelPick {
  int first = 0, second = 0, mix = 0;
};

LevelPick pickLevels(int w, int h, const ShownPart& part) {
  const float du = std::abs(part.u1 - part.u0) * float(w) / float(part.width);
  const float dv = std::abs(part.v1 - part.v0) * float(h) / float(part.height);
  int last = 0;
  for (int s = std::max(w, h); s > 1; s /= 2)
    ++last;
  const float lod = std::clamp(std::log2(std::max({du, dv, 1.0f})), 0.0f, float(last));
  LevelPick p;
  p.first = static_cast<int>(lod);
  p.second = std::min(p.first + 1, last);
  p.mix = static_cast<int>(std::lround((lod - float(p.first)) * 256.0f));
  return p;
}

// Level n of the picture, halved from `from` (level n - 1 or above); `keep` holds its pixels.
Level halvedTo(Level from, int times, std::vector<std::uint8_t>* keep) {
  for (int n = 0; n < times; ++n) {
    int nw = 0, nh = 0;
    *keep = halveRgba(from.rgba, from.w, from.h, &nw, &nh);
    from = {keep->data(), nw, nh};
  }
  return from;
}

}  // namespace

std::vector<std::uint8_t> sampleShown(const std::uint8_t* rgba, int w, int h,
                                      const ShownPart& part) {
  if (w <= 0 || h <= 0 || part.width <= 0 || part.height <= 0) return {};
  const LevelPick pick = pickLevels(w, h, part);
  std::vector<std::uint8_t> firstPixels, secondPixels;
  const Level a = halvedTo({rgba, w, h}, pick.first, &firstPixels);
  const Level b = halvedTo(a, pick.second - pick.first, &secondPixels);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(part.width) * part.height * 4);
  for (int y = 0; y < part.height; ++y) {
    const float v = part.v0 + (float(y) + 0.5f) / float(part.height) * (part.v1 - part.v0);
    for (int x = 0; x < part.width; ++x) {
      const float u = part.u0 + (float(x) + 0.5f) / float(part.width) * (part.u1 - part.u0);
      const Bilinear sa(a, u, v, part.repeat), sb(b, u, v, part.repeat);
      for (int c = 0; c < 4; ++c) {
        const std::int64_t value = sa.at(a, c) * (256 - pick.mix) + sb.at(b, c) * pick.mix;
        out[(std::size_t(y) * part.width + x) * 4 + c] =
            static_cast<std::uint8_t>((value + (std::int64_t(1) << 23)) >> 24);
      }
    }
  }
  return out;
}

TexturePtr makeSolidTexture(int width, int height, std::uint32_t rgba, const std::string& name) {
  auto tex = std::make_shared<Texture>();
  tex->name = name;
  tex->width = width;
  tex->height = height;
  tex->rgba.resize(static_cast<size_t>(width) * height * 4);
  const std::uint8_t px[4] = {
      static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
      static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
  for (size_t i = 0; i < tex->rgba.size(); i += 4)
    std::memcpy(&tex->rgba[i], px, 4);
  return tex;
}

}  // namespace eng
