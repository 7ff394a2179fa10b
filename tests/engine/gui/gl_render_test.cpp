// The GL renderer in a real OpenGL 3.3 context (offscreen): text and quads land on the pixels the
// draw list says, and clipping holds.

#include "engine/gui/gl_renderer.h"
#include "engine/gui/gui.h"
#include "gl_context.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

namespace eng {
namespace {

constexpr int W = 320, H = 160;

class GlRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gl.ok()) GTEST_SKIP() << "no OpenGL 3.3 context: " << gl.error();
    renderer = std::make_unique<GuiRenderer>();
  }
  void TearDown() override { renderer.reset(); }

  std::vector<std::uint8_t> draw(const std::function<void(Gui&)>& onGui) {
    const GuiDrawList list = gui.runFrame(W, H, {}, {{1, onGui}});
    gl.clear(0, 0, 0);
    renderer->render(list, gui.fonts());
    last = list;
    return gl.read();
  }
  static const std::uint8_t* at(const std::vector<std::uint8_t>& px, int x, int y) {
    return &px[(static_cast<std::size_t>(y) * W + x) * 4];
  }

  OffscreenGl gl{W, H};
  GuiSystem gui{std::string(QM_DATA_DIR) + "/fonts"};
  std::unique_ptr<GuiRenderer> renderer;
  GuiDrawList last;
};

TEST_F(GlRenderTest, WhiteLabelOnBlackLightsPixelsOnlyInsideItsText) {
  GuiStyle style;
  style.fontSize = 48;
  style.alignment = Alignment::MiddleCenter;
  const auto px = draw([&](Gui& g) { g.label({40, 30, 240, 100}, "Play", style); });
  const GuiRect text = last.texts().at(0)->bounds;
  int whiteInside = 0, litOutside = 0;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const std::uint8_t* p = at(px, x, y);
      const bool inside =
          x >= text.x - 2 && x < text.right() + 2 && y >= text.y - 2 && y < text.bottom() + 2;
      if (inside && p[0] > 240 && p[1] > 240 && p[2] > 240) ++whiteInside;
      if (!inside && (p[0] > 8 || p[1] > 8 || p[2] > 8)) ++litOutside;
    }
  }
  // "Play" at 48 px covers a good part of its box.
  EXPECT_GT(whiteInside, int(text.w * text.h * 0.12));
  EXPECT_EQ(litOutside, 0);
}

TEST_F(GlRenderTest, QuadsAreTintedAndCutAtTheirGroup) {
  const TexturePtr white = makeSolidTexture(4, 4, 0xFFFFFFFF, "white");
  const auto px = draw([&](Gui& g) {
    g.beginGroup({100, 40, 60, 60});
    g.setColor({1, 0, 0, 1});
    g.drawTexture({-50, -50, 500, 500}, white);  // far larger than the group
    g.endGroup();
  });
  const std::uint8_t* in = at(px, 130, 70);
  EXPECT_GT(in[0], 250);
  EXPECT_LT(in[1], 5);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{99, 70}, {160, 70}, {130, 39}, {130, 100}}) {
    EXPECT_LT(at(px, x, y)[0], 5) << x << "," << y;
  }
  EXPECT_GT(at(px, 100, 40)[0], 250);
  EXPECT_GT(at(px, 159, 99)[0], 250);
}

TEST_F(GlRenderTest, TurnedQuadCoversItsTurnedPlace) {
  const TexturePtr white = makeSolidTexture(4, 4, 0xFFFFFFFF, "white");
  const auto px = draw([&](Gui& g) {
    g.rotateAroundPivot(90, {160, 80});
    g.drawTexture({60, 70, 200, 20}, white);  // becomes 20 wide and 200 tall, cut by the screen
  });
  EXPECT_GT(at(px, 160, 10)[0], 250);
  EXPECT_GT(at(px, 160, 150)[0], 250);
  EXPECT_LT(at(px, 100, 80)[0], 5);
  EXPECT_LT(at(px, 220, 80)[0], 5);
}

// Fine stripes over a ramp of blue from the top down and of alpha from the left: shrunk four times
// they need their mip levels to look right.
TexturePtr stripes(std::uint8_t red) {
  auto t = std::make_shared<Texture>();
  t->name = "stripes";
  t->width = t->height = 256;
  t->rgba.resize(256 * 256 * 4);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      std::uint8_t* p = &t->rgba[(y * 256 + x) * 4];
      const bool on = (x / 2) % 2 == 0;
      p[0] = red, p[1] = on ? 255 : 0, p[2] = static_cast<std::uint8_t>(y);
      p[3] = static_cast<std::uint8_t>(x);
    }
  }
  return t;
}

int largestDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  int most = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    most = std::max(most, std::abs(int(a[i]) - int(b[i])));
  return most;
}

TEST_F(GlRenderTest, ShrunkImageShownFromItsCopyLooksAsDrawnDirectly) {
  const TexturePtr tex = stripes(200);
  const auto frame = [&](float side) {
    gl.clear(0.2f, 0.3f, 0.4f);
    return draw([&](Gui& g) {
      g.setColor({1, 0.5f, 1, 0.8f});
      g.drawTexture({20, 30, side, side}, tex);
    });
  };
  // Growing as an animation does: each new size is drawn from the texture itself.
  frame(60);
  const auto direct = frame(50);
  EXPECT_EQ(renderer->scaledCopyCount(), 1);  // the first size was copied at once
  const auto copied = frame(50);
  EXPECT_EQ(renderer->scaledCopyCount(), 2);
  EXPECT_LE(largestDifference(direct, copied), 2);
  EXPECT_GT(at(copied, 60, 60)[0], 100);  // half the red over the blue-grey
}

TEST_F(GlRenderTest, ShrunkImageShowsItsNewPixelsAfterAChange) {
  const TexturePtr tex = stripes(0);
  const auto show = [&] { return draw([&](Gui& g) { g.drawTexture({20, 30, 64, 64}, tex); }); };
  for (int i = 0; i < 3; ++i)
    show();
  for (std::size_t i = 0; i < tex->rgba.size(); i += 4)
    tex->rgba[i] = tex->rgba[i + 3] = 255;
  tex->markChanged();
  show();
  const auto px = show();
  EXPECT_GT(at(px, 50, 60)[0], 250);
}

}  // namespace
}  // namespace eng
