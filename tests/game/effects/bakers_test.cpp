// Lookup-texture bakers: the three lighting models at hand-computed points, and the bake that fills
// a texture from them.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/effects/lookup_bakers.h"
#include "tests/game/effects/effects_fixture.h"

namespace game {
namespace {

using test::EffectsWorld;

// Checks the lighting models twice: first by calling GetTexVal directly on default-built bakers,
// then by reading back the bytes that BakeTex stores in lookupTexture. The direct tests compare
// against worked numbers, so the bake tests can use GetTexVal itself as their reference. The
// helpers count rows from the bottom, as nl and vdl do, and hide that the stored rows run from the
// top. The bake tests take their components from a scene loaded afresh for each test, so settings
// changed in one don't reach the next.
void expectNear(const glm::vec4& got, const glm::vec4& want, float eps, const std::string& what) {
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(got[i], want[i], eps) << what << " component " << i;
}

// Pixel (x, y) from the bottom-left, read straight from the stored rows (top row first).
glm::vec4 pixelAt(const eng::Texture& t, int x, int y) {
  // Flips the row because storage starts at the top: in a 32 by 32 texture, pixel (16, 0) is in
  // stored row 31 and starts at byte (31 * 32 + 16) * 4 = 4032.
  const std::uint8_t* p = &t.rgba[(size_t(t.height - 1 - y) * t.width + x) * 4];
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// A tiny texture from pixels given bottom row first.
eng::TexturePtr texture(int w, int h, const std::vector<glm::vec4>& bottomFirst, bool repeat) {
  auto t = std::make_shared<eng::Texture>();
  t->width = w;
  t->height = h;
  t->repeat = repeat;
  t->rgba.resize(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (int k = 0; k < 4; ++k) {
        // Rounds to the nearest byte, so 0.2 becomes 51 exactly. Components must lie in 0 to 1,
        // since a larger value would wrap round in the cast instead of saturating.
        t->rgba[(size_t(h - 1 - y) * w + x) * 4 + k] =
            static_cast<std::uint8_t>(std::lround(bottomFirst[y * w + x][k] * 255));
      }
    }
  }
  return t;
}

TEST(BakerModels, SpecularAndRimAtHandComputedPoints) {
  MobileISpecLookupTexture specular;
  // nl 0.5, vdl 0: only the rim (split evenly) and the indirect Fresnel term.
  expectNear(specular.GetTexVal(0.5f, 0), {0.5f, 0.5f, 0, 0.5f * std::pow(0.8f, 2.7f)}, 1e-4,
             "grazing");
  // nl 1, vdl 1: full diffuse, no rim, the specular term at its top, the view term only.
  const float s = std::pow(std::min(1.0f, 1.5f / 1.3f), 64.0f);
  // The base 1.5 / 1.3 is above 1 and is cut to 1 before the power, so s is exactly 1 here.
  expectNear(specular.GetTexVal(1, 1), {1, 0, s, 0.5f}, 1e-4, "facing");
  // nl 0: the back light in green.
  EXPECT_NEAR(specular.GetTexVal(0, 1).g, 1, 1e-5);
  // The same point gave 0.5 in red and 0.5 in green above. Moving the balance must shift the rim
  // between the channels without changing their sum of 1.
  specular.RimBalance = 1;
  EXPECT_NEAR(specular.GetTexVal(0.5f, 0).r, 0, 1e-5) << "the whole rim goes to green";
  EXPECT_NEAR(specular.GetTexVal(0.5f, 0).g, 1, 1e-5);
}

TEST(BakerModels, SkinTermsAndTheOrderThatReplaceFillChooses) {
  // The pairs differ only in replaceFill. At nl 0.5 the switch changes nothing, while at nl 0.25
  // it darkens the colour and lowers alpha from 1 to 0.87799, so both the colour and the alpha
  // paths are pinned.
  const struct {
    float nl, vdl;
    bool replaceFill;
    glm::vec4 want;
  } cases[] = {
      {0.5f, 0.5f, false, {0.51593f, 0.44438f, 0.45787f, 1}},
      {0.5f, 0.5f, true, {0.51593f, 0.44438f, 0.45787f, 1}},  // no back light: the same
      {0.25f, 0.5f, false, {0.27647f, 0.3147f, 0.33137f, 1}},
      {0.25f, 0.5f, true, {0.22479f, 0.25370f, 0.26630f, 0.87799f}},
      {0.4f, 0.9f, false, {0.46227f, 0.36715f, 0.37286f, 1}},
      {0.4f, 0.9f, true, {0.43263f, 0.33215f, 0.33552f, 0.93f}},
      {0.75f, 0.5f, false, {0.71177f, 0.75f, 0.76667f, 1}},  // the front light kills the skin
  };
  for (const auto& c : cases) {
    MobileSkinLookupTexture skin;
    skin.ReplaceFill = c.replaceFill;
    expectNear(skin.GetTexVal(c.nl, c.vdl), c.want, 2e-4,
               "nl " + std::to_string(c.nl) + " vdl " + std::to_string(c.vdl) +
                   (c.replaceFill ? " replacing fill" : ""));
  }
}

TEST(BakerModels, ToonAlphaCutsAHardBandAtGrazingView) {
  ToonPack toon;
  // The two loops leave a gap between 0.168 and 0.2, where the edge of the band lies, so the test
  // fixes both sides of the cut but not its exact place.
  for (float vdl = 0; vdl <= 0.168f; vdl += 0.012f)
    EXPECT_EQ(toon.GetTexVal(0.5f, vdl).a, 0) << "vdl " << vdl;
  for (float vdl = 0.2f; vdl < 1; vdl += 0.05f)
    EXPECT_GT(toon.GetTexVal(0.5f, vdl).a, 0.99f) << "vdl " << vdl;
}

TEST(BakerModels, ToonColourIsTheGradientSampledBilinearly) {
  ToonPack toon;
  // Black on the left, white on the right, one row; clamped.
  toon.gradient = texture(2, 1, {{0, 0, 0, 1}, {1, 1, 1, 1}}, false);
  // With two texels the centres sit at 0.25 and 0.75. Between them the grey rises linearly, so
  // 0.625 gives (0.625 - 0.25) / 0.5 = 0.75; outside them clamping holds the edge texel.
  const struct {
    float nl, grey;
  } cases[] = {{0, 0}, {0.25f, 0}, {0.5f, 0.5f}, {0.625f, 0.75f}, {0.75f, 1}, {0.99f, 1}};
  for (const auto& c : cases)
    EXPECT_NEAR(toon.GetTexVal(c.nl, 0.5f).r, c.grey, 2e-3) << "nl " << c.nl;
  // Repeating, the left edge blends with the right-hand texel.
  toon.gradient->repeat = true;
  // nl 0 is halfway between the left texel's centre at 0.25 and the repeated right one's at -0.25,
  // hence an even mix.
  EXPECT_NEAR(toon.GetTexVal(0, 0.5f).r, 0.5f, 2e-3);
}

class Bake : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.ready()) << world.error();
    // Specular names no size and so shows the default one, and Toon is left without a gradient on
    // purpose, which the last test relies on.
    world.scene(3, R"({"objects": [
      {"name": "Specular", "components": [{"type": "MobileISpecLookupTexture"}]},
      {"name": "Tiny", "components": [{"type": "MobileISpecLookupTexture", "width": 1,
                                        "height": 1}]},
      {"name": "Wide", "components": [{"type": "MobileSkinLookupTexture", "width": 8,
                                        "height": 2}]},
      {"name": "Toon", "components": [{"type": "ToonPack"}]}]})");
    world.load(3);
  }
  EffectsWorld world;
};

TEST_F(Bake, PixelsHoldTheModelAtColumnOverWidthAndRowOverHeight) {
  auto* specular = world.find<MobileISpecLookupTexture>("Specular");
  specular->BakeTex();
  ASSERT_NE(specular->lookupTexture, nullptr);
  const eng::Texture& t = *specular->lookupTexture;
  EXPECT_EQ(t.width, 32);
  EXPECT_EQ(t.height, 32);
  EXPECT_TRUE(t.mipmaps);
  EXPECT_FALSE(t.repeat) << "clamped addressing";
  // Column 16 of 32 is nl 0.5 and row 0 is vdl 0, the grazing point worked out above, where alpha
  // is 0.5 * 0.8^2.7 = 0.274. The tolerance is half a byte step plus the rounding of that figure.
  expectNear(pixelAt(t, 16, 0), {0.5f, 0.5f, 0, 0.274f}, 0.5f / 255 + 1e-3, "pixel (16, 0)");
  // The last pixel is evaluated at 31 / 32 = 0.96875, not at 1, because the bake divides by the
  // side and not by the side less one.
  for (const glm::ivec2 p : {glm::ivec2(0, 0), glm::ivec2(31, 31), glm::ivec2(5, 27)}) {
    expectNear(pixelAt(t, p.x, p.y),
               glm::clamp(specular->GetTexVal(p.x / 32.0f, p.y / 32.0f), 0.0f, 1.0f),
               0.5f / 255 + 1e-4, "pixel " + std::to_string(p.x) + ", " + std::to_string(p.y));
  }
  auto* wide = world.find<MobileSkinLookupTexture>("Wide");
  wide->BakeTex();
  EXPECT_EQ(wide->lookupTexture->width, 8);
  EXPECT_EQ(wide->lookupTexture->height, 2);
  // Pixel (6, 1) of 8 by 2 is nl 6 / 8 and vdl 1 / 2. Swapped sides would give other coordinates.
  expectNear(pixelAt(*wide->lookupTexture, 6, 1), wide->GetTexVal(0.75f, 0.5f), 0.5f / 255 + 1e-4,
             "a non-square bake divides by its own sides");
}

TEST_F(Bake, OneByOneEvaluatesOnlyTheOriginAndValuesSaturate) {
  auto* tiny = world.find<MobileISpecLookupTexture>("Tiny");
  tiny->BakeTex();
  const eng::Texture& t = *tiny->lookupTexture;
  ASSERT_EQ(t.rgba.size(), 4u);
  const glm::vec4 v = tiny->GetTexVal(0, 0);
  // Guards the check below: if no component passed 1, the comparison could not tell a saturating
  // bake from a wrapping one.
  ASSERT_GT(v.g, 1) << "the back light and rim add up past 1 at (0, 0)";
  expectNear(pixelAt(t, 0, 0), glm::clamp(v, 0.0f, 1.0f), 0.5f / 255 + 1e-4, "pixel");
}

TEST_F(Bake, BakingAgainReplacesTheTextureAndLetsTheOldOneGo) {
  auto* specular = world.find<MobileISpecLookupTexture>("Specular");
  specular->BakeTex();
  // A weak pointer doesn't keep the texture alive, so it expires only if the second bake drops the
  // last owner.
  std::weak_ptr<eng::Texture> first = specular->lookupTexture;
  specular->RimStrength = 0;
  specular->BakeTex();
  EXPECT_TRUE(first.expired());
  // At vdl 0 the red channel holds nothing but rim, so it falls from 0.5 to 0 once RimStrength is
  // 0.
  EXPECT_NEAR(pixelAt(*specular->lookupTexture, 16, 0).r, 0, 1e-6) << "baked from the new settings";
}

TEST_F(Bake, ToonTakesTheGradientsSizeAndWithoutOneKeepsTheOldTexture) {
  auto* toon = world.find<ToonPack>("Toon");
  toon->BakeTex();
  EXPECT_EQ(toon->lookupTexture, nullptr) << "no gradient, no bake";
  // A single colour throughout makes the result independent of where the gradient is sampled,
  // leaving only size and alpha to vary.
  toon->gradient = texture(4, 2, std::vector<glm::vec4>(8, glm::vec4(0.2f, 0.4f, 0.6f, 1)), false);
  toon->BakeTex();
  ASSERT_NE(toon->lookupTexture, nullptr);
  EXPECT_EQ(toon->lookupTexture->width, 4);
  EXPECT_EQ(toon->lookupTexture->height, 2);
  expectNear(pixelAt(*toon->lookupTexture, 1, 1), {0.2f, 0.4f, 0.6f, 1}, 0.01f, "gradient colour");
  // Row 0 of 2 is vdl 0, inside the transparent band, while row 1 above is vdl 0.5 and opaque.
  EXPECT_EQ(pixelAt(*toon->lookupTexture, 1, 0).a, 0) << "the outline band at vdl 0";
  // Holding an owner keeps the old texture's address in use, so the pointer comparison below can't
  // match a new texture by chance.
  const eng::TexturePtr baked = toon->lookupTexture;
  toon->gradient.reset();
  toon->BakeTex();
  EXPECT_EQ(toon->lookupTexture, baked);
}

}  // namespace
}  // namespace game
