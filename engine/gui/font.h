#pragma once
// Fonts for the screen GUI: TrueType files read with stb_truetype, measured on the CPU (so headless
// runs lay text out exactly as the window does) and rasterised glyph by glyph, at the exact pixel
// size asked for, into atlas pages that the GL renderer uploads. Nothing is baked in advance: a
// size or letter that is never drawn costs nothing.

#include "engine/gui/gui_types.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

// Where one rasterised glyph lies in the atlas, and its box relative to the pen on the baseline.
struct GlyphImage {
  int page = -1;  // -1: nothing to draw (a space)
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels; y down from the baseline
};

class FontLibrary {
 public:
  // `fontDir` holds the font files; the default font (DejaVuSans.ttf) is read at once and a missing
  // file throws std::runtime_error naming it.
  explicit FontLibrary(std::string fontDir);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  static constexpr const char* kDefaultFont = "DejaVuSans.ttf";

  // A font by file name in the font folder ("" = the default). A file that cannot be read falls
  // back to the default font, with one warning on stderr.
  int face(const std::string& name);

  float ascent(int face, int px) const;
  float lineHeight(int face, int px) const;
  // Width of one line of UTF-8 text, in pixels.
  float measure(int face, int px, std::string_view line);
  // Splits text into lines at '\n' and, when maxWidth > 0, between words so each line fits.
  std::vector<std::string> wrap(int face, int px, std::string_view text, float maxWidth);

  // The pixels the glyphs of one line cover when it is drawn from pen 0 on baseline 0 (y down),
  // placed as the renderer places them; w and h are 0 for a line with nothing to see. Nothing is
  // rasterised for it.
  GuiRect inkBounds(int face, int px, std::string_view line);

  // Calls `fn` for each glyph of a line with its pen position (pixels from the line's start),
  // rasterising glyphs not seen before.
  void forEachGlyph(int face, int px, std::string_view line,
                    const std::function<void(const GlyphImage&, float penX)>& fn);

  // Atlas pages: one byte a texel, the glyph coverage (TextureFormat::Alpha8: drawn as white with
  // that alpha). A page changes (revision bumped) when glyphs are added to it; it may then have
  // grown taller, its glyphs' texels staying where they were and their v coordinates following.
  const std::vector<TexturePtr>& pages() const { return pages_; }
  std::size_t glyphCount() const { return glyphs_.size(); }

 private:
  class FileBytes;
  struct Face;
  struct Shelf {
    int x = 0, y = 0, height = 0;
  };

  const GlyphImage& glyph(int face, int px, int glyphIndex);
  GlyphImage rasterise(int face, int px, int glyphIndex);
  bool place(int w, int h, int* page, int* x, int* y);
  void startPage();
  void growPage(int rows);
  int glyphIndex(int face, std::uint32_t codepoint);
  float advance(int face, int px, int glyph, int next);
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  const Box& glyphBox(int face, int px, int glyphIndex);

  std::string dir_;
  std::vector<std::unique_ptr<Face>> faces_;
  std::unordered_map<std::string, int> faceByName_;
  std::unordered_map<std::uint64_t, GlyphImage> glyphs_;
  std::unordered_map<std::uint64_t, Box> boxes_;
  std::vector<TexturePtr> pages_;
  Shelf shelf_;
};

// Decodes the next code point of UTF-8 text at *pos (advancing it); bad bytes read as U+FFFD.
std::uint32_t nextCodepoint(std::string_view text, std::size_t* pos);

}  // namespace eng
