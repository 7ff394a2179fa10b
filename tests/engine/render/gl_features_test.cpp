#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "gl_fixture.h"

namespace eng {
namespace {

// A camera at the origin looking along +Z at things placed at z = 5, on a black background.
class GlFeatures : public testing::GlTest {
 protected:
  CameraDesc camera() const {
    CameraDesc c;
    c.view = viewFromPose(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    c.clearFlags = ClearFlags::SolidColor;
    c.clearColor = {0, 0, 0, 1};
    return c;
  }
  FrameDesc frameWith(const MeshData& mesh, const Material& mat, const glm::mat4& model) {
    FrameDesc f;
    f.cameras.push_back(camera());
    f.items.push_back({&mesh, &mat, model, 0, 7});
    return f;
  }
  glm::mat4 at5 = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 5));
  // This camera's focal length in pixels over the one stand-in distances are given for.
  static float standInScale(float heightShare = 1.0f) {
    const float focal = 0.5f * kHeight * heightShare / std::tan(glm::radians(30.0f));
    return focal / DrawItem::kStandInFocalPixels;
  }
};

TEST_F(GlFeatures, UnlitColourAndTextureImageUprightWithOffset) {
  // Top row red, bottom row blue; nearest sampling keeps the rows apart.
  auto tex = std::make_shared<Texture>();
  tex->width = 1;
  tex->height = 2;
  tex->rgba = {255, 0, 0, 255, 0, 0, 255, 255};
  tex->mipmaps = tex->bilinear = false;
  Material mat(ShaderKind::Unlit);
  mat.setMainTexture(tex);
  auto quad = makeQuad(4.0f, 4.0f);
  renderer_->render(frameWith(*quad, mat, at5));
  EXPECT_EQ(pixel(kWidth / 2, kHeight / 2 + 20), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(pixel(kWidth / 2, kHeight / 2 - 20), glm::ivec4(0, 0, 255, 255));

  // Half a texture of offset swaps the rows (the texture repeats); the colour tints it.
  mat.setMainTextureOffset({0.0f, 0.5f});
  mat.setColor({0.5f, 1.0f, 1.0f, 1.0f});
  renderer_->render(frameWith(*quad, mat, at5));
  EXPECT_EQ(pixel(kWidth / 2, kHeight / 2 + 20), glm::ivec4(0, 0, 255, 255));
  EXPECT_NEAR(pixel(kWidth / 2, kHeight / 2 - 20).r, 128, 2);
}

// A black lit surface shows only what it gives off: its emission plus its self-illumination.
TEST_F(GlFeatures, LitSurfaceGivesOffEmissionAndSelfIllumination) {
  Material mat(ShaderKind::Lit);
  mat.setColor({0, 0, 0, 1});
  mat.setColor("_EmissionColor", {0.2f, 0, 0, 1});
  mat.setColor("_Illumi", {0, 0.5f, 0, 1});
  auto quad = makeQuad(4.0f, 4.0f);
  renderer_->render(frameWith(*quad, mat, at5));
  const glm::ivec4 p = pixel(kWidth / 2, kHeight / 2);
  EXPECT_NEAR(p.r, 51, 3);
  EXPECT_NEAR(p.g, 128, 3);
  EXPECT_NEAR(p.b, 0, 3);
}

// One-texel black and white columns seen far smaller than they are blend to grey through the
// mip levels, whether the texture had them from its first upload or was first shown without them
// (a screen image at 1:1) and asked for them later.
TEST_F(GlFeatures, MinifiedTextureShowsTheAverageOfItsMipLevels) {
  for (bool firstWithout : {false, true}) {
    auto tex = std::make_shared<Texture>();
    tex->width = tex->height = 64;
    for (int i = 0; i < 64 * 64; ++i) {
      const std::uint8_t v = i % 2 ? 255 : 0;
      tex->rgba.insert(tex->rgba.end(), {v, v, v, 255});
    }
    if (firstWithout) glTextureFor(*tex, false);
    Material mat(ShaderKind::Unlit);
    mat.setMainTexture(tex);
    auto quad = makeQuad(0.25f, 0.25f);  // about 8 pixels across at z = 5
    renderer_->render(frameWith(*quad, mat, at5));
    for (int dx = -2; dx <= 2; ++dx) {
      EXPECT_NEAR(pixel(kWidth / 2 + dx, kHeight / 2).g, 128, 12)
          << (firstWithout ? "mip levels added later" : "mip levels from the start") << ", dx "
          << dx;
    }
  }
}

// Between mip levels, High blends the two round the pixel's size and Low reads the nearest one:
// one-texel stripes shown at 0.6 of their size keep some of their contrast at High, none at Low
// (level 1 is grey). Low leaves no sampler bound for what draws after it (the screen GUI).
TEST_F(GlFeatures, LowQualityReadsTheNearestMipLevel) {
  auto tex = std::make_shared<Texture>();
  tex->width = tex->height = 64;
  for (int i = 0; i < 64 * 64; ++i) {
    const std::uint8_t v = i % 2 ? 255 : 0;
    tex->rgba.insert(tex->rgba.end(), {v, v, v, 255});
  }
  Material mat(ShaderKind::Unlit);
  mat.setMainTexture(tex);
  auto quad = makeQuad(0.95f, 0.95f);  // about 40 pixels across at z = 5
  const Quality before = renderer_->quality();
  for (Quality q : {Quality::High, Quality::Low}) {
    SCOPED_TRACE(q == Quality::High ? "HIGH" : "LOW");
    renderer_->setQuality(q);
    renderer_->render(frameWith(*quad, mat, at5));
    int lo = 255, hi = 0;
    for (int dx = -12; dx <= 12; ++dx) {
      lo = std::min(lo, pixel(kWidth / 2 + dx, kHeight / 2).g);
      hi = std::max(hi, pixel(kWidth / 2 + dx, kHeight / 2).g);
    }
    if (q == Quality::High) {
      EXPECT_GT(hi - lo, 10);
    } else {
      EXPECT_LE(hi - lo, 3);
      EXPECT_NEAR(lo, 128, 3);
    }
    for (int unit = 0; unit < 16; ++unit) {
      GLint bound = -1;
      glActiveTexture(GL_TEXTURE0 + unit);
      glGetIntegerv(GL_SAMPLER_BINDING, &bound);
      EXPECT_EQ(bound, 0) << "unit " << unit;
    }
  }
  renderer_->setQuality(before);
}

// A one-byte coverage mask (the GUI's glyph pages) reads as white with the coverage as alpha.
TEST_F(GlFeatures, AlphaMaskTextureShowsWhiteWithItsCoverage) {
  auto tex = std::make_shared<Texture>();
  tex->width = tex->height = 1;
  tex->format = TextureFormat::Alpha8;
  tex->rgba = {128};
  tex->mipmaps = false;
  Material mat(ShaderKind::UnlitTransparent);
  mat.setMainTexture(tex);
  auto quad = makeQuad(4.0f, 4.0f);
  renderer_->render(frameWith(*quad, mat, at5));
  const glm::ivec4 p = pixel(kWidth / 2, kHeight / 2);
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(p[c], 128, 3) << "channel " << c;
}

TEST_F(GlFeatures, MirroredViewNeedsInvertedCulling) {
  Material mat(ShaderKind::Unlit);
  auto quad = makeQuad(2.0f, 2.0f);  // one-sided, facing the camera
  FrameDesc f = frameWith(*quad, mat, at5);
  renderer_->render(f);
  EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), glm::ivec4(255));

  // A reflection flips the handedness of the view: its front faces look like back faces.
  f.cameras[0].view = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)) * f.cameras[0].view;
  renderer_->render(f);
  EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), glm::ivec4(0, 0, 0, 255));
  f.cameras[0].invertCulling = true;
  renderer_->render(f);
  EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), glm::ivec4(255));
}

TEST_F(GlFeatures, CameraRendersIntoRenderTextureThatAMaterialShows) {
  ASSERT_TRUE(renderer_->caps().renderTextures);
  auto rt = makeRenderTexture(64, 32);
  FrameDesc blank;  // the screen starts black, whatever an earlier test left on it
  blank.cameras.push_back(camera());
  renderer_->render(blank);
  Material green(ShaderKind::Unlit);
  green.setColor({0, 1, 0, 1});
  auto box = makeBox();
  FrameDesc f = frameWith(*box, green, at5);
  f.cameras[0].target = rt;
  f.cameras[0].clearColor = {1, 0, 0, 1};
  renderer_->render(f);
  EXPECT_EQ(pixel(32, 16, rt.get()), glm::ivec4(0, 255, 0, 255));
  EXPECT_EQ(pixel(1, 1, rt.get()), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(glm::ivec3(pixel(kWidth / 2, kHeight / 2)), glm::ivec3(0)) << "screen untouched";

  // The render texture's picture on a screen quad: centre green, edges red, the right way up.
  Material show(ShaderKind::Unlit);
  show.setMainTexture(rt->color);
  auto quad = makeQuad(4.0f, 4.0f);
  renderer_->render(frameWith(*quad, show, at5));
  EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), glm::ivec4(0, 255, 0, 255));
}

TEST_F(GlFeatures, CullingMaskAndDepthOrderOfCameras) {
  Material red(ShaderKind::Unlit), blue(ShaderKind::Unlit);
  red.setColor({1, 0, 0, 1});
  blue.setColor({0, 0, 1, 1});
  auto box = makeBox();
  FrameDesc f;
  f.items.push_back({box.get(), &red, at5, 3, 1});
  f.items.push_back({box.get(), &blue, at5 * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f)), 4, 2});
  // Listed first but deeper: the layer-4 camera keeps the colour the layer-3 camera drew and adds
  // the small blue box on top, in front of the red one only because it draws later.
  CameraDesc late = camera();
  late.cullingMask = 1u << 4;
  late.clearFlags = ClearFlags::DepthOnly;
  late.depth = 1.0f;
  CameraDesc early = camera();
  early.cullingMask = 1u << 3;
  f.cameras = {late, early};
  const FrameResult& r = renderer_->render(f);
  EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), glm::ivec4(0, 0, 255, 255));
  EXPECT_EQ(pixel(kWidth / 2 + 16, kHeight / 2), glm::ivec4(255, 0, 0, 255));
  EXPECT_TRUE(r.sees(1) && r.sees(2));
}

// A camera that clears to its sky leaves nothing of the picture before it in its own viewport
// (the sky draws over every pixel no item covers) and keeps everything outside it.
TEST_F(GlFeatures, SkyCameraCoversItsViewportAndNothingElse) {
  Material sky(ShaderKind::Skybox), green(ShaderKind::Unlit);
  sky.setColor("_TopColor", {0, 0, 1, 1});
  sky.setColor("_HorizonColor", {0, 0, 1, 1});
  sky.setColor("_BottomColor", {0, 0, 1, 1});
  green.setColor({0, 1, 0, 1});
  auto box = makeBox();
  FrameDesc red;
  red.cameras.push_back(camera());
  red.cameras.back().clearColor = {1, 0, 0, 1};
  renderer_->render(red);
  FrameDesc f = frameWith(*box, green, at5);
  f.cameras.back().clearFlags = ClearFlags::Skybox;
  f.cameras.back().viewport = {0.0f, 0.0f, 0.5f, 1.0f};
  f.skybox = &sky;
  renderer_->render(f);
  const std::vector<std::uint8_t> rows = renderer_->readPixels(0, 0, kWidth, kHeight);
  int stale = 0, lost = 0, item = 0;
  for (int i = 0; i < kWidth * kHeight; ++i) {
    const std::uint8_t* p = &rows[i * 4];
    const bool inside = i % kWidth < kWidth / 2, isRed = p[0] == 255 && p[1] == 0 && p[2] == 0;
    stale += inside && isRed;
    lost += !inside && !isRed;
    item += inside && p[1] == 255;
  }
  EXPECT_EQ(stale, 0);
  EXPECT_EQ(lost, 0);
  EXPECT_GT(item, 0);
}

// The sky shows each pixel's own direction whatever the projection: a tilted near plane (a
// mirror's oblique projection) changes nothing, and in an orthographic view every ray is the
// view's own direction. Top blue, horizon green, bottom red, looking along the horizon.
TEST_F(GlFeatures, SkyFollowsEachPixelsRayUnderEveryProjection) {
  Material sky(ShaderKind::Skybox);
  sky.setColor("_TopColor", {0, 0, 1, 1});
  sky.setColor("_HorizonColor", {0, 1, 0, 1});
  sky.setColor("_BottomColor", {1, 0, 0, 1});
  auto draw = [&](const CameraDesc& c) {
    FrameDesc f;
    f.cameras.push_back(c);
    f.cameras.back().clearFlags = ClearFlags::Skybox;
    f.skybox = &sky;
    renderer_->render(f);
    return renderer_->readPixels(0, 0, kWidth, kHeight);
  };
  const std::vector<std::uint8_t> plain = draw(camera());
  const glm::ivec4 top = pixel(kWidth / 2, kHeight - 4), bottom = pixel(kWidth / 2, 3);
  EXPECT_GT(top.b, 60);
  EXPECT_EQ(top.r, 0);
  EXPECT_GT(bottom.r, 60);
  EXPECT_EQ(bottom.b, 0);

  CameraDesc oblique = camera();
  glm::mat4 p = projectionFor(oblique, kWidth, kHeight);
  for (int col = 0; col < 4; ++col)
    p[col][2] += (col == 0 ? 0.3f : col == 1 ? -0.2f : 0.0f);
  oblique.projectionOverride = p;
  const std::vector<std::uint8_t> tilted = draw(oblique);
  int worst = 0;
  for (size_t i = 0; i < plain.size(); ++i)
    worst = std::max(worst, std::abs(int(plain[i]) - int(tilted[i])));
  EXPECT_LE(worst, 2);

  CameraDesc flat = camera();
  flat.orthographic = true;
  draw(flat);
  for (glm::ivec2 at : {glm::ivec2(4, 4), glm::ivec2(kWidth / 2, kHeight / 2),
                        glm::ivec2(kWidth - 4, kHeight - 4)}) {
    EXPECT_EQ(pixel(at.x, at.y), glm::ivec4(0, 255, 0, 255)) << at.x << "," << at.y;
  }
}

TEST_F(GlFeatures, AdditiveParticlesAndLinesDraw) {
  ParticleSettings s;
  s.emitRate = 0.0f;
  s.speedMin = s.speedMax = 0.0f;
  s.sizeMin = s.sizeMax = 1.0f;
  s.startColor = {1.0f, 0.5f, 0.0f, 1.0f};
  ParticleSystem sys(s);
  sys.emit(2, at5);  // two quads on one spot add up
  Material add(ShaderKind::Additive);
  LineDesc line;
  line.points = {{-3, -1, 5}, {3, -1, 5}};
  line.startWidth = line.endWidth = 0.2f;
  line.startColor = line.endColor = {0, 1, 0, 1};
  Material lineMat(ShaderKind::UnlitTransparent);
  FrameDesc f;
  f.cameras.push_back(camera());
  f.particles.push_back({&sys, &add, at5, 0, 5});
  f.lines.push_back({&line, &lineMat, glm::mat4(1.0f), 0, 6});
  const FrameResult& r = renderer_->render(f);
  const glm::ivec4 centre = pixel(kWidth / 2, kHeight / 2);
  EXPECT_EQ(centre.r, 255);
  EXPECT_NEAR(centre.g, 255, 2);
  EXPECT_EQ(centre.b, 0);
  const glm::ivec2 onLine = project(camera(), {2.0f, -1.0f, 5.0f});
  EXPECT_EQ(pixel(onLine.x, onLine.y), glm::ivec4(0, 255, 0, 255));
  EXPECT_EQ(r.visibleIds.size(), 2u);
}

// Quads wholly outside the view are left out of the draw; ones whose centre is outside but whose
// corners reach in still show at the edge, stretched ones by their tails too.
TEST_F(GlFeatures, ParticlesJustOutsideTheViewStillShowTheirEdge) {
  const float halfH = 5.0f * std::tan(glm::radians(30.0f)), halfW = halfH * kWidth / kHeight;
  struct Case {
    const char* name;
    glm::vec3 at;
    float speed;      // along +X
    glm::ivec2 seen;  // a pixel the quad covers
  };
  const Case cases[] = {
      {"right", {halfW + 0.3f, 0, 5}, 0.0f, {kWidth - 2, kHeight / 2}},
      {"left", {-halfW - 0.3f, 0, 5}, 0.0f, {1, kHeight / 2}},
      {"top", {0, halfH + 0.3f, 5}, 0.0f, {kWidth / 2, kHeight - 2}},
      {"bottom", {0, -halfH - 0.3f, 5}, 0.0f, {kWidth / 2, 1}},
      // Moving away from the view: the head is far out, the tail reaches back in.
      {"stretched", {halfW + 1.5f, 0, 5}, 1.0f, {kWidth - 2, kHeight / 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSettings s;
    s.emitRate = 0.0f;
    s.speedMin = s.speedMax = c.speed;
    s.direction = {1, 0, 0};
    s.sizeMin = s.sizeMax = 1.0f;
    s.velocityStretch = c.speed > 0.0f ? 2.5f : 0.0f;
    ParticleSystem sys(s);
    sys.emit(1, glm::translate(glm::mat4(1.0f), c.at));
    Material add(ShaderKind::Additive);
    FrameDesc f;
    f.cameras.push_back(camera());
    f.particles.push_back({&sys, &add, glm::mat4(1.0f), 0, 5});
    renderer_->render(f);
    EXPECT_EQ(pixel(c.seen.x, c.seen.y), glm::ivec4(255)) << c.name;
  }
}

TEST_F(GlFeatures, MeshChangesAreUploadedAgain) {
  Material mat(ShaderKind::Unlit);
  auto box = makeBox();
  renderer_->render(frameWith(*box, mat, at5));
  ASSERT_EQ(pixel(kWidth / 2 + 60, kHeight / 2), glm::ivec4(0, 0, 0, 255));
  for (auto& p : box->positions)
    p *= 4.0f;
  box->markChanged();
  renderer_->render(frameWith(*box, mat, at5 * glm::translate(glm::mat4(1.0f), {0, 0, 1})));
  EXPECT_EQ(pixel(kWidth / 2 + 60, kHeight / 2), glm::ivec4(255));
}

// A mesh's colours multiply in, lit or not; a mesh without them takes the material's colour as it
// is (they are compiled out of its program, not read as white).
TEST_F(GlFeatures, VertexColoursMultiplyInWhereTheMeshHasThem) {
  const MeshPtr plain = makeQuad(4.0f, 4.0f);
  MeshData tinted = *plain;
  tinted.colors.assign(tinted.positions.size(), glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
  for (ShaderKind kind : {ShaderKind::Unlit, ShaderKind::Lit}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const Material mat(kind);  // white
    FrameDesc f = frameWith(tinted, mat, at5);
    f.ambient = glm::vec3(1.0f);  // no lights: lit by the ambient light alone
    renderer_->render(f);
    const glm::ivec4 c = pixel(kWidth / 2, kHeight / 2);
    EXPECT_EQ(c.r, 255);
    EXPECT_NEAR(c.g, 128, 2);
    EXPECT_EQ(c.b, 0);
    f.items[0].mesh = plain.get();
    renderer_->render(f);
    EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), glm::ivec4(255));
  }
}

// Beyond its far distance an item draws its stand-in, and beyond its farther distance the coarser
// one, alone or as a part of a batch; nearer, its mesh. The stand-ins here are the box moved to
// the left and to the right, so the picture tells which one drew.
TEST_F(GlFeatures, FarItemsDrawTheirStandInAloneAndInABatch) {
  Material mat(ShaderKind::Unlit);
  const MeshPtr box = makeBox();
  MeshData left = *box, right = *box;
  for (glm::vec3& p : left.positions)
    p.x -= 2.0f;
  for (glm::vec3& p : right.positions)
    p.x += 2.0f;
  const glm::ivec2 at[] = {{kWidth / 2, kHeight / 2},
                           project(camera(), {-2.0f, 0.0f, 5.0f}),
                           project(camera(), {2.0f, 0.0f, 5.0f})};
  const auto n = static_cast<std::uint32_t>(box->indices.size());
  const MeshPtr merged = mergeMeshes({{box.get(), at5}, {&left, at5}, {&right, at5}});
  enum Drawn { kMesh, kFar, kFarther };
  struct Case {
    float farDistance;
    bool farther;
    float fartherDistance;
    Drawn drawn;
  };
  // The box's nearest face is 4.5 away.
  const Case cases[] = {
      {10.0f, false, 0.0f, kMesh}, {3.0f, false, 0.0f, kFar},    {10.0f, true, 20.0f, kMesh},
      {3.0f, true, 10.0f, kFar},   {2.0f, true, 3.0f, kFarther}, {4.0f, true, 4.4f, kFarther},
  };
  for (bool batched : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(batched ? "batched" : "alone") + ", far distance " +
                   std::to_string(c.farDistance) +
                   (c.farther ? ", farther distance " + std::to_string(c.fartherDistance) : ""));
      FrameDesc f = frameWith(*box, mat, at5);
      DrawItem& it = f.items[0];
      // The distances as this small view would see them.
      it.far[0] = {&left, c.farDistance / standInScale()};
      if (c.farther) it.far[1] = {&right, c.fartherDistance / standInScale()};
      if (batched) {
        it.batch = 0;
        it.batchCount = it.far[0].batchCount = n;
        it.far[0].batchFirst = n;
        if (c.farther) it.far[1].batchFirst = 2 * n, it.far[1].batchCount = n;
        f.batches.push_back({merged.get(), &mat});
      }
      EXPECT_EQ(renderer_->render(f).drawCalls, 1);
      for (int place = kMesh; place <= kFarther; ++place) {
        EXPECT_EQ(pixel(at[place].x, at[place].y),
                  place == c.drawn ? glm::ivec4(255) : glm::ivec4(0, 0, 0, 255))
            << "at the place of " << place;
      }
    }
  }
}

// Stand-in distances are for the game's camera at 720 pixels tall: a perspective view switches at
// its own focal length's share of them, so a view half as tall switches at half the distance; an
// orthographic one keeps them. The stand-in here is the box in red.
TEST_F(GlFeatures, StandInDistancesFollowTheViewsFocalLength) {
  Material mat(ShaderKind::Unlit);
  const MeshPtr box = makeBox();
  MeshData red = *box;
  red.colors.assign(red.positions.size(), glm::vec4(1, 0, 0, 1));
  struct Case {
    const char* name;
    float heightShare;
    bool orthographic;
    float farDistance;  // in the game camera's terms
    bool standIn;
  };
  // The box's nearest face is 4.5 away; this view's scale is about 0.3 (half: 0.15).
  const float s = standInScale(), half = standInScale(0.5f);
  const Case cases[] = {
      {"whole view, beyond", 1.0f, false, 4.4f / s, true},
      {"whole view, within", 1.0f, false, 4.6f / s, false},
      {"half the height, within for the whole", 0.5f, false, 4.6f / s, true},
      {"half the height, within", 0.5f, false, 4.6f / half, false},
      {"orthographic, distances as they are", 1.0f, true, 4.6f, false},
      {"orthographic, beyond", 1.0f, true, 4.4f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameDesc f = frameWith(*box, mat, at5);
    f.cameras[0].viewport = {0.0f, 0.0f, 1.0f, c.heightShare};
    f.cameras[0].orthographic = c.orthographic;
    f.items[0].far[0] = {&red, c.farDistance};
    renderer_->render(f);
    const glm::ivec4 want = c.standIn ? glm::ivec4(255, 0, 0, 255) : glm::ivec4(255);
    EXPECT_EQ(pixel(kWidth / 2, static_cast<int>(kHeight * c.heightShare / 2)), want);
  }
}

// Refraction over vertical stripes, seen by an orthographic camera at one pixel a unit. The
// stripes' row drawn alone is the reference: a column of the refracting quad shows either the
// same column (no bend) or the column 16 pixels to its right (a map bending along +x, strength 16).
class GlRefract : public GlFeatures {
 protected:
  static constexpr int kShift = 16, kRow = kHeight / 2;
  static constexpr int kQuadLeft = 80, kQuadRight = 240, kMiddle = 160;

  void SetUp() override {
    GlFeatures::SetUp();
    if (IsSkipped()) return;
    stripes_.setMainTexture(texture(2, {255, 255, 255, 255, 0, 0, 0, 255}));
    stripes_.setMainTextureScale({10.0f, 1.0f});  // 16-pixel stripes
    FrameDesc f = frame(nullptr);
    renderer_->render(f);
    background_ = renderer_->readPixels(0, kRow, kWidth, 1);
  }

  static TexturePtr texture(int width, std::vector<std::uint8_t> rgba) {
    auto t = std::make_shared<Texture>();
    t->width = width;
    t->height = 1;
    t->rgba = std::move(rgba);
    t->mipmaps = t->bilinear = false;
    return t;
  }
  // Bends along +x in its left texel and not in its right one; the flat map bends nowhere.
  TexturePtr halfBent() const { return texture(2, {255, 128, 128, 255, 128, 128, 255, 255}); }
  TexturePtr flat() const { return texture(1, {128, 128, 255, 255}); }

  FrameDesc frame(const Material* refract) {
    FrameDesc f;
    CameraDesc c = camera();
    c.orthographic = true;
    c.orthographicSize = kHeight / 2.0f;
    f.cameras.push_back(c);
    f.items.push_back({background_quad_.get(), &stripes_,
                       glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 10)), 0, 1});
    if (refract) {
      f.items.push_back(
          {quad_.get(), refract, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 5)), 0, 2});
    }
    return f;
  }
  glm::ivec3 background(int x) const {
    const std::uint8_t* p = &background_[static_cast<size_t>(x) * 4];
    return {p[0], p[1], p[2]};
  }
  // Columns of [from, to) whose picture is settled two pixels either side, here and kShift on.
  std::vector<int> steadyColumns(int from, int to) const {
    std::vector<int> out;
    for (int x = from; x < to; ++x) {
      bool steady = true;
      for (int d = -2; d <= 2; ++d) {
        steady = steady && background(x + d) == background(x) &&
                 background(x + kShift + d) == background(x + kShift);
      }
      if (steady) out.push_back(x);
    }
    return out;
  }
  // Whether every steady column of [from, to) shows the background shifted by `shift`.
  bool shows(const std::vector<std::uint8_t>& row, int from, int to, int shift) const {
    const std::vector<int> columns = steadyColumns(from, to);
    for (int x : columns) {
      const std::uint8_t* p = &row[static_cast<size_t>(x) * 4];
      if (glm::ivec3(p[0], p[1], p[2]) != background(x + shift)) return false;
    }
    return !columns.empty();
  }

  Material stripes_{ShaderKind::Unlit};
  MeshPtr background_quad_ = makeQuad(kWidth, kHeight);
  MeshPtr quad_ = makeQuad(kQuadRight - kQuadLeft, kHeight / 2.0f);
  std::vector<std::uint8_t> background_;
};

TEST_F(GlRefract, NormalMapsShiftTheBackgroundWhereTheyBend) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, TexturePtr>> maps;
    glm::vec2 firstOffset;  // texture offset of the first map
    bool leftShifted, rightShifted;
  };
  // The quad's u runs from its right edge to its left as the camera sees it, so the map's bent
  // left texel lies over the right half of the screen.
  const Case cases[] = {
      {"bump map alone", {{"_BumpMap", halfBent()}}, {0, 0}, false, true},
      {"normal map scrolled half a width", {{"_NormalMap", halfBent()}}, {0.5f, 0}, true, false},
      {"second normal map adds in",
       {{"_NormalMap", flat()}, {"_NormalMap2", halfBent()}},
       {0, 0},
       false,
       true},
      {"the normal-map pair wins over the bump map",
       {{"_NormalMap", flat()}, {"_BumpMap", halfBent()}},
       {0, 0},
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Material m(ShaderKind::Refract);
    m.setFloat("_BumpAmt", kShift);
    for (const auto& [name, tex] : c.maps)
      m.setTexture(name, tex);
    m.setTextureOffset(c.maps[0].first, c.firstOffset);
    renderer_->render(frame(&m));
    const std::vector<std::uint8_t> row = renderer_->readPixels(0, kRow, kWidth, 1);
    EXPECT_TRUE(shows(row, kQuadLeft + 4, kMiddle - 4, c.leftShifted ? kShift : 0));
    EXPECT_TRUE(shows(row, kMiddle + 4, kQuadRight - 4, c.rightShifted ? kShift : 0));
    EXPECT_TRUE(shows(row, 4, kQuadLeft - 4, 0)) << "outside the quad";
  }
}

TEST_F(GlRefract, WithoutMapsTheBackgroundShowsThroughTinted) {
  const std::vector<int> columns = steadyColumns(kQuadLeft + 4, kQuadRight - 4);
  ASSERT_FALSE(columns.empty());
  for (const glm::vec4 colour : {glm::vec4(0, 1, 0.5f, 1), glm::vec4(0, 1, 0.5f, 0.5f)}) {
    SCOPED_TRACE(colour.a);
    Material m(ShaderKind::Refract);
    m.setColor(colour);
    renderer_->render(frame(&m));
    const std::vector<std::uint8_t> row = renderer_->readPixels(0, kRow, kWidth, 1);
    for (int x : columns) {
      // Blended by alpha over the same background: bg x (1 - a) + bg x tint x a.
      const glm::vec3 want =
          glm::vec3(background(x)) * glm::mix(glm::vec3(1.0f), glm::vec3(colour), colour.a);
      const std::uint8_t* p = &row[static_cast<size_t>(x) * 4];
      EXPECT_NEAR(p[0], want.r, 2) << x;
      EXPECT_NEAR(p[1], want.g, 2) << x;
      EXPECT_NEAR(p[2], want.b, 2) << x;
    }
  }
}

}  // namespace
}  // namespace eng
