/*
 * Loads fonts, measures and wraps text, and packs rasterised glyphs into texture pages. Text is
 * decoded from UTF-8 to code points, then to glyph indices, which key the metrics, box and image
 * caches. Measuring needs only font metrics; asking for a glyph's image is what rasterises it and
 * takes room on a page. Faces are referred to by their index in faces_, and index 0 is the default
 * font, which the constructor loads first. New glyphs go on the last page only, and growing that
 * page rewrites the texture coordinates of the cached glyphs on it.
 */
#include "engine/gui/font.h"

#include <fcntl.h>
#include <stb/stb_truetype.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace eng {

namespace {

constexpr int kPageSize = 1024;
constexpr int kFirstPageHeight = 64;
constexpr int kGap = 1;  // empty pixels around each glyph so bilinear sampling stays inside it

// Packs the three numbers into one key: face from bit 48, pixel size in bits 32 to 47, glyph index
// in the low 32. The size must stay below 65536 or it would run into the face bits.
std::uint64_t glyphKey(int face, int px, int glyph) {
  return (static_cast<std::uint64_t>(face) << 48) | (static_cast<std::uint64_t>(px) << 32) |
         static_cast<std::uint32_t>(glyph);
}

}  // namespace

// A font file mapped read-only: most of a megabyte of which a run touches only the tables and the
// glyphs it draws, so the rest is never read in, and the page cache holds the only copy.
class FontLibrary::FileBytes {
 public:
  // Any failure leaves the object empty rather than throwing; callers test empty(). The mapping
  // outlives the descriptor, so the file can be closed at once.
  explicit FileBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    // mmap refuses a length of zero, and only a regular file has a size that can be relied on
    // here.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
      void* p =
          ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (p != MAP_FAILED) {
        data_ = static_cast<const unsigned char*>(p);
        size_ = static_cast<std::size_t>(st.st_size);
      }
    }
    ::close(fd);
  }
  ~FileBytes() {
    if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
  }
  // A copy would unmap the same range a second time.
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  bool empty() const { return size_ == 0; }
  const unsigned char* data() const { return data_; }

 private:
  const unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
};

namespace {

TexturePtr makePage(int width, int height, int count) {
  auto page = std::make_shared<Texture>();
  page->name = "gui glyphs " + std::to_string(count);
  page->width = width;
  page->height = height;
  page->format = TextureFormat::Alpha8;
  // One coverage byte per texel despite the field's name, all zero so the gaps between glyphs stay
  // transparent.
  page->rgba.assign(static_cast<std::size_t>(width) * height, 0);
  page->mipmaps = false;
  page->bilinear = true;
  page->repeat = false;
  return page;
}

}  // namespace

struct FontLibrary::Face {
  std::string name;
  // Must live as long as `info`, which points into these bytes instead of copying them.
  std::unique_ptr<FileBytes> bytes;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
  // Both caches hold values that don't depend on pixel size: glyph indices, and kerning in font
  // units that is scaled on use.
  std::unordered_map<std::uint32_t, int> glyphOf;
  std::unordered_map<std::uint64_t, int> kern;

  // Maps the em square, not ascent to descent, to `px` pixels. With 1000 units per em and px 20, a
  // unit is 0.02 pixels.
  float scale(int px) const {
    return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(px));
  }
};

// Decodes one UTF-8 sequence at *pos, which must be inside `s`, and moves past it. Malformed input
// yields U+FFFD and advances a single byte, so callers' loops always progress and decoding can
// resume at the next byte.
std::uint32_t nextCodepoint(std::string_view s, std::size_t* pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = byte(*pos);
  // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that can't
  // start a sequence.
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  // A sequence whose last byte would fall beyond the end counts as malformed. The added 1 keeps
  // this test from rejecting a plain one-byte character.
  if (extra < 0 || *pos + extra >= s.size() + (extra == 0)) {
    ++*pos;
    return 0xFFFD;
  }
  // Keeps the lead byte's payload bits. For E2 82 AC, extra is 2, E2 & 0F gives 2, and appending
  // six bits from each following byte gives 82, then 20AC.
  std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    if ((byte(*pos + i) & 0xC0) != 0x80) {
      ++*pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(*pos + i) & 0x3F);
  }
  *pos += extra + 1;
  return cp;
}

FontLibrary::FontLibrary(std::string fontDir) : dir_(std::move(fontDir)) {
  // Claims index 0 for the default font, which every later fallback relies on.
  if (face(kDefaultFont) != 0 || faces_.empty()) {
    throw std::runtime_error("The GUI font " + dir_ + "/" + kDefaultFont + " could not be read.");
  }
}

// Defined here because destroying the faces needs Face to be a complete type.
FontLibrary::~FontLibrary() = default;

int FontLibrary::face(const std::string& name) {
  const std::string& key = name.empty() ? std::string(kDefaultFont) : name;
  if (auto it = faceByName_.find(key); it != faceByName_.end()) return it->second;
  auto f = std::make_unique<Face>();
  f->name = key;
  f->bytes = std::make_unique<FileBytes>(dir_ + "/" + key);
  const unsigned char* bytes = f->bytes->data();
  // The emptiness test comes first, since the parser would otherwise read through a null pointer.
  const bool ok = !f->bytes->empty() &&
                  stbtt_InitFont(&f->info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0)) != 0;
  if (!ok) {
    if (faces_.empty()) return -1;  // the default itself is missing: the constructor reports it
    std::fprintf(stderr, "GUI font %s/%s could not be read; using %s.\n", dir_.c_str(), key.c_str(),
                 kDefaultFont);
    // Remembers the fallback under the bad name, so the file isn't tried again and the warning
    // appears once per name.
    faceByName_[key] = 0;
    return 0;
  }
  stbtt_GetFontVMetrics(&f->info, &f->ascent, &f->descent, &f->lineGap);
  faces_.push_back(std::move(f));
  const int id = static_cast<int>(faces_.size()) - 1;
  faceByName_[key] = id;
  return id;
}

float FontLibrary::ascent(int face, int px) const {
  const Face& f = *faces_[face];
  return f.ascent * f.scale(px);
}

float FontLibrary::lineHeight(int face, int px) const {
  const Face& f = *faces_[face];
  // descent is negative for a usual font, so subtracting it adds the part below the baseline: 800,
  // -200 and a gap of 100 make 1100 units.
  return (f.ascent - f.descent + f.lineGap) * f.scale(px);
}

int FontLibrary::glyphIndex(int face, std::uint32_t cp) {
  Face& f = *faces_[face];
  auto [it, added] = f.glyphOf.try_emplace(cp, 0);
  // A code point the font lacks gives index 0, the missing-glyph shape, and that answer is cached
  // too.
  if (added) it->second = stbtt_FindGlyphIndex(&f.info, static_cast<int>(cp));
  return it->second;
}

// Advance from `glyph` to `next` (-1 at the end of the line), kerning included.
float FontLibrary::advance(int face, int px, int glyph, int next) {
  Face& f = *faces_[face];
  int adv = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&f.info, glyph, &adv, &bearing);
  if (next >= 0) {
    const std::uint64_t pair =
        (static_cast<std::uint64_t>(glyph) << 32) | static_cast<unsigned>(next);
    auto [it, added] = f.kern.try_emplace(pair, 0);
    // Keyed by the ordered pair, as kerning for "AV" and "VA" can differ.
    if (added) it->second = stbtt_GetGlyphKernAdvance(&f.info, glyph, next);
    adv += it->second;
  }
  return adv * f.scale(px);
}

float FontLibrary::measure(int face, int px, std::string_view line) {
  float pen = 0;
  std::size_t pos = 0;
  int glyph = -1;
  while (pos < line.size()) {
    // Runs one glyph behind the decoder, because an advance depends on the glyph that follows. The
    // last one is added after the loop without kerning.
    const int next = glyphIndex(face, nextCodepoint(line, &pos));
    if (glyph >= 0) pen += advance(face, px, glyph, next);
    glyph = next;
  }
  if (glyph >= 0) pen += advance(face, px, glyph, -1);
  return pen;
}

// Splits at newlines, then fills each line greedily with words parted by single spaces. A maxWidth
// of zero or less turns off wrapping but still splits at newlines. The result has at least one
// line, even for empty text.
std::vector<std::string> FontLibrary::wrap(int face, int px, std::string_view text,
                                           float maxWidth) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    const std::string_view para =
        text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    std::string line;
    std::size_t i = 0;
    // The <= lets an empty paragraph run once and an ending space yield an empty last word. "a\n"
    // therefore gives two lines, "a" and "".
    while (i <= para.size()) {
      std::size_t j = para.find(' ', i);
      if (j == std::string_view::npos) j = para.size();
      const std::string_view word = para.substr(i, j - i);
      std::string trial = line.empty() ? std::string(word) : line + " " + std::string(word);
      // A word is never broken: one wider than maxWidth gets a line to itself. The whole trial
      // line is measured again so that kerning around the space counts.
      if (maxWidth > 0 && !line.empty() && measure(face, px, trial) > maxWidth) {
        lines.push_back(line);
        line = std::string(word);
      } else {
        line = std::move(trial);
      }
      i = j + 1;
    }
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

void FontLibrary::forEachGlyph(int face, int px, std::string_view line,
                               const std::function<void(const GlyphImage&, float)>& fn) {
  // Decodes the whole line first so each advance can see the next glyph.
  std::vector<int> glyphs;
  for (std::size_t pos = 0; pos < line.size();)
    glyphs.push_back(glyphIndex(face, nextCodepoint(line, &pos)));
  float pen = 0;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    // The pen is passed unrounded, relative to the line's start. Rounding it here would let errors
    // add up along the line.
    fn(glyph(face, px, glyphs[i]), pen);
    pen += advance(face, px, glyphs[i], i + 1 < glyphs.size() ? glyphs[i + 1] : -1);
  }
}

GuiRect FontLibrary::inkBounds(int face, int px, std::string_view line) {
  std::vector<int> glyphs;
  for (std::size_t pos = 0; pos < line.size();)
    glyphs.push_back(glyphIndex(face, nextCodepoint(line, &pos)));
  float pen = 0;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const Box& b = glyphBox(face, px, glyphs[i]);
    // Blank glyphs such as a space have an empty box: they move the pen but add no ink.
    if (b.x1 > b.x0 && b.y1 > b.y0) {
      // The renderer puts each glyph at the whole pixel nearest its pen position.
      const float x = std::round(pen);
      x0 = std::min(x0, x + float(b.x0));
      x1 = std::max(x1, x + float(b.x1));
      y0 = std::min(y0, float(b.y0));
      y1 = std::max(y1, float(b.y1));
    }
    pen += advance(face, px, glyphs[i], i + 1 < glyphs.size() ? glyphs[i + 1] : -1);
  }
  // Still at the start values, so nothing had ink.
  if (x1 < x0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// Kept apart from the image cache so that measuring ink neither rasterises a glyph nor takes page
// space. Coordinates are relative to the pen on the baseline, y down.
const FontLibrary::Box& FontLibrary::glyphBox(int face, int px, int glyphIndex) {
  const std::uint64_t key = glyphKey(face, px, glyphIndex);
  if (auto it = boxes_.find(key); it != boxes_.end()) return it->second;
  const Face& f = *faces_[face];
  const float scale = f.scale(px);
  Box b;
  stbtt_GetGlyphBitmapBox(&f.info, glyphIndex, scale, scale, &b.x0, &b.y0, &b.x1, &b.y1);
  return boxes_.emplace(key, b).first->second;
}

const GlyphImage& FontLibrary::glyph(int face, int px, int glyphIndex) {
  const std::uint64_t key = glyphKey(face, px, glyphIndex);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  return glyphs_.emplace(key, rasterise(face, px, glyphIndex)).first->second;
}

GlyphImage FontLibrary::rasterise(int face, int px, int glyphIndex) {
  const Face& f = *faces_[face];
  const float scale = f.scale(px);
  GlyphImage g;
  stbtt_GetGlyphBitmapBox(&f.info, glyphIndex, scale, scale, &g.x0, &g.y0, &g.x1, &g.y1);
  const int w = g.x1 - g.x0, h = g.y1 - g.y0;
  // A blank glyph is cached with its box but gets no place on a page.
  if (w <= 0 || h <= 0) return g;
  int x = 0, y = 0;
  if (!place(w, h, &g.page, &x, &y)) return g;
  std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * h);
  stbtt_MakeGlyphBitmap(&f.info, coverage.data(), w, h, w, scale, scale, glyphIndex);
  Texture& page = *pages_[g.page];
  for (int row = 0; row < h; ++row) {
    // Copies row by row because the page is wider than the glyph's tightly packed bitmap.
    std::copy_n(&coverage[static_cast<std::size_t>(row) * w], w,
                &page.rgba[static_cast<std::size_t>(y + row) * page.width + x]);
  }
  page.markChanged();
  // Read after place(), which may have grown the page. This glyph isn't in glyphs_ yet, so
  // growPage can't correct it and its coordinates must use the final height.
  const float pw = static_cast<float>(page.width), ph = static_cast<float>(page.height);
  g.u0 = x / pw;
  g.v0 = y / ph;
  g.u1 = (x + w) / pw;
  g.v1 = (y + h) / ph;
  return g;
}

// Shelf packing: glyphs fill rows left to right; a glyph too big for a normal page gets a page of
// its own.
bool FontLibrary::place(int w, int h, int* page, int* x, int* y) {
  // A gap is needed on both sides, so 1022 is the largest side that fits a normal page. A
  // 1030-pixel glyph gets a 2048-pixel page.
  if (w + 2 * kGap > kPageSize || h + 2 * kGap > kPageSize) {
    int size = kPageSize;
    while (size < std::max(w, h) + 2 * kGap)
      size *= 2;
    pages_.push_back(makePage(size, size, static_cast<int>(pages_.size())));
    pages_.back()->name += " (large)";
    *page = static_cast<int>(pages_.size()) - 1;
    *x = *y = kGap;
    shelf_ = {};  // the next normal glyph starts a fresh page
    return true;
  }
  // A large page is wider than kPageSize, which is how it is recognised and never shared.
  if (pages_.empty() || pages_.back()->width != kPageSize) startPage();
  // Starts a new row below the tallest glyph of the current one. The row change comes before the
  // height test, which must see the new y.
  if (shelf_.x + w + kGap > kPageSize) shelf_ = {kGap, shelf_.y + shelf_.height + kGap, 0};
  if (shelf_.y + h + kGap > kPageSize) startPage();
  // Height is made only once the final row is known. A first glyph 10 by 12 sits at (1, 1), needs
  // 14 rows and leaves the shelf at x 12.
  growPage(shelf_.y + h + kGap);
  *page = static_cast<int>(pages_.size()) - 1;
  *x = shelf_.x;
  *y = shelf_.y;
  shelf_.x += w + kGap;
  shelf_.height = std::max(shelf_.height, h);
  return true;
}

// A page starts a few rows tall: most screens use a few sizes of a few dozen glyphs, and a page of
// the full height would be mostly empty, on the CPU and in GL.
void FontLibrary::startPage() {
  pages_.push_back(makePage(kPageSize, kFirstPageHeight, static_cast<int>(pages_.size())));
  shelf_ = {kGap, kGap, 0};
}

// Makes the last page at least `rows` tall, doubling its height; the glyphs already on it keep
// their texels, so only their v coordinates change.
void FontLibrary::growPage(int rows) {
  Texture& p = *pages_.back();
  if (rows <= p.height) return;
  int height = p.height;
  while (height < rows)
    height *= 2;
  // Doubling from 64 lands exactly on kPageSize, and place() never asks for more rows than that.
  height = std::min(height, kPageSize);
  // Texel rows stay put while the height they are divided by grows. From 64 to 128 rows, keep is
  // 0.5, and row 32 goes from v 0.5 to 0.25.
  const float keep = float(p.height) / float(height);
  const int last = static_cast<int>(pages_.size()) - 1;
  for (auto& [key, g] : glyphs_) {
    if (g.page != last) continue;
    g.v0 *= keep;
    g.v1 *= keep;
  }
  // The width is unchanged, so old rows keep their offsets and the new, zeroed ones simply follow.
  p.rgba.resize(static_cast<std::size_t>(p.width) * height, 0);
  p.height = height;
  p.markChanged();
}

}  // namespace eng
