// Fonts: measuring, wrapping, decoding and the glyph atlas.

#include "engine/gui/font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace eng {
namespace {

class FontTest : public ::testing::Test {
 protected:
  FontLibrary fonts{std::string(QM_DATA_DIR) + "/fonts"};
  int regular = fonts.face("");
};

TEST_F(FontTest, WidthsGrowWithSizeAndKerningIsApplied) {
  const float w10 = fonts.measure(regular, 10, "Loading...");
  const float w200 = fonts.measure(regular, 200, "Loading...");
  EXPECT_NEAR(w200 / w10, 20, 0.01);
  EXPECT_EQ(fonts.measure(regular, 50, ""), 0);
  // "AV" is kerned tighter than its letters apart.
  EXPECT_LT(fonts.measure(regular, 100, "AV"),
            fonts.measure(regular, 100, "A") + fonts.measure(regular, 100, "V"));
  EXPECT_GT(fonts.measure(fonts.face("DejaVuSans-Bold.ttf"), 40, "Play"),
            fonts.measure(regular, 40, "Play"));
}

TEST_F(FontTest, WrapBreaksAtSpacesAndNewLines) {
  const float limit = fonts.measure(regular, 20, "Sometimes there");
  EXPECT_EQ(fonts.wrap(regular, 20, "Sometimes there is a shorter way", limit),
            (std::vector<std::string>{"Sometimes there", "is a shorter way"}));
  EXPECT_EQ(fonts.wrap(regular, 20, "one\ntwo three", 0),
            (std::vector<std::string>{"one", "two three"}));
  // A word longer than the width stays whole on its own line.
  EXPECT_EQ(fonts.wrap(regular, 20, "a Supercalifragilistic b", 30),
            (std::vector<std::string>{"a", "Supercalifragilistic", "b"}));
  EXPECT_EQ(fonts.wrap(regular, 20, "", 100), (std::vector<std::string>{""}));
}

TEST_F(FontTest, Utf8IsDecodedAndBadBytesReadAsReplacement) {
  const std::string text =
      "Fran\xC3\xA7"
      "ais \xD0\x96 \xFF!";
  std::vector<std::uint32_t> cps;
  for (std::size_t pos = 0; pos < text.size();)
    cps.push_back(nextCodepoint(text, &pos));
  EXPECT_EQ(cps, (std::vector<std::uint32_t>{'F', 'r', 'a', 'n', 0xE7, 'a', 'i', 's', ' ', 0x416,
                                             ' ', 0xFFFD, '!'}));
  const std::string cut = "ab\xD0";  // a sequence cut off at the end
  std::size_t pos = 2;
  EXPECT_EQ(nextCodepoint(cut, &pos), 0xFFFDu);
  EXPECT_EQ(pos, 3u);
}

TEST_F(FontTest, InkBoundsCoverTheGlyphsWithoutRasterisingThem) {
  const GuiRect caps = fonts.inkBounds(regular, 100, "HI");
  EXPECT_EQ(fonts.glyphCount(), 0u);
  EXPECT_NEAR(caps.h, 73, 2);  // the cap height: capitals stand on the baseline
  EXPECT_NEAR(caps.bottom(), 0, 1);
  EXPECT_GT(caps.x, 0);  // the side bearing of the H
  EXPECT_LT(caps.right(), fonts.measure(regular, 100, "HI"));
  const GuiRect low = fonts.inkBounds(regular, 100, "gy");
  EXPECT_GT(low.bottom(), 15);  // descenders reach below the baseline
  EXPECT_EQ(fonts.inkBounds(regular, 100, "   "), GuiRect{});
  EXPECT_EQ(fonts.inkBounds(regular, 100, ""), GuiRect{});
}

TEST_F(FontTest, GlyphsAreRasterisedOncePerSizeAtEverySizeUsed) {
  for (int px : {10, 42, 96, 200, 1100}) {
    int drawn = 0;
    fonts.forEachGlyph(regular, px, "W W", [&](const GlyphImage& g, float /*pen*/) {
      if (g.page < 0) return;  // the space
      ++drawn;
      const Texture& page = *fonts.pages()[g.page];
      ASSERT_EQ(page.format, TextureFormat::Alpha8);
      // The glyph box is about as tall as the size asks, and its pixels are in the page.
      EXPECT_NEAR(g.y1 - g.y0, px * 0.73, px * 0.05 + 2) << px;
      int covered = 0;
      for (int y = int(g.v0 * page.height); y < int(g.v1 * page.height); ++y) {
        for (int x = int(g.u0 * page.width); x < int(g.u1 * page.width); ++x) {
          covered += page.rgba[static_cast<std::size_t>(y) * page.width + x] > 128;
        }
      }
      EXPECT_GT(covered, (g.x1 - g.x0) * (g.y1 - g.y0) / 5) << px;
    });
    EXPECT_EQ(drawn, 2) << px;
  }
  EXPECT_EQ(fonts.glyphCount(), 10u);  // "W" and " " at five sizes
  fonts.forEachGlyph(regular, 42, "WWW", [](const GlyphImage&, float) {});
  EXPECT_EQ(fonts.glyphCount(), 10u);
}

// Pages grow as glyphs fill them: a glyph placed before a page grew is still found at its texture
// coordinates afterwards.
TEST_F(FontTest, GlyphsKeepTheirPixelsWhenTheirPageGrows) {
  const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // The glyph's texels, each weighted by its place in the glyph's box.
  const auto ink = [&](const GlyphImage& g) {
    const Texture& page = *fonts.pages()[g.page];
    const int x0 = int(std::lround(g.u0 * page.width)), x1 = int(std::lround(g.u1 * page.width));
    const int y0 = int(std::lround(g.v0 * page.height)), y1 = int(std::lround(g.v1 * page.height));
    long sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        sum +=
            page.rgba[static_cast<std::size_t>(y) * page.width + x] * (1 + x - x0 + 7 * (y - y0));
    return sum;
  };
  std::vector<long> asPlaced;
  for (int px : {20, 40, 60})
    fonts.forEachGlyph(regular, px, text,
                       [&](const GlyphImage& g, float) { asPlaced.push_back(ink(g)); });
  std::size_t i = 0;
  for (int px : {20, 40, 60})
    fonts.forEachGlyph(regular, px, text, [&](const GlyphImage& g, float) {
      EXPECT_EQ(ink(g), asPlaced[i]) << px << " px, glyph " << i;
      EXPECT_GT(asPlaced[i++], 0);
    });
}

TEST(FontLibraryTest, MissingFontsFallBackAndAMissingDefaultThrows) {
  FontLibrary fonts(std::string(QM_DATA_DIR) + "/fonts");
  EXPECT_EQ(fonts.face("no-such-font.ttf"), 0);
  EXPECT_THROW(FontLibrary("/nonexistent"), std::runtime_error);
}

}  // namespace
}  // namespace eng
