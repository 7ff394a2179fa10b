#include <gtest/gtest.h>
#include <unistd.h>

#include <stb/stb_image_write.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/data/assets.h"
#include "engine/render/gl_variants.h"
#include "engine/render/render_components.h"
#include "engine/render/renderer.h"
#include "engine/render/shadow_map.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

struct PrimitiveCase {
  const char* name;
  std::function<MeshPtr()> make;
  glm::vec3 size;
};

class Primitives : public ::testing::TestWithParam<PrimitiveCase> {};

// Every triangle must face the way its normals point (outward), or culling hides the wrong side,
// and have an area: one without (the poles' slivers) draws nothing and costs a triangle's work.
TEST_P(Primitives, FaceOutwardWithTheirNormalsAndHaveTheirSize) {
  const MeshPtr m = GetParam().make();
  ASSERT_FALSE(m->indices.empty());
  ASSERT_EQ(m->normals.size(), m->positions.size());
  ASSERT_EQ(m->uvs.size(), m->positions.size());
  const glm::vec3 centre = m->bounds().center();
  for (size_t i = 0; i < m->indices.size(); i += 3) {
    const glm::vec3 a = m->positions.at(m->indices[i]), b = m->positions.at(m->indices[i + 1]),
                    c = m->positions.at(m->indices[i + 2]);
    const glm::vec3 face = glm::cross(b - a, c - a);
    ASSERT_GT(glm::length(face), 1e-6f) << "triangle " << i / 3;
    const glm::vec3 n =
        m->normals[m->indices[i]] + m->normals[m->indices[i + 1]] + m->normals[m->indices[i + 2]];
    EXPECT_GT(glm::dot(face, n), 0.0f) << "triangle " << i / 3;
    EXPECT_GE(glm::dot(face, (a + b + c) / 3.0f - centre), -1e-4f) << "triangle " << i / 3;
  }
  const glm::vec3 size = m->bounds().size();
  EXPECT_NEAR(size.x, GetParam().size.x, 1e-4f);
  EXPECT_NEAR(size.y, GetParam().size.y, 1e-4f);
  EXPECT_NEAR(size.z, GetParam().size.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    All, Primitives,
    ::testing::Values(PrimitiveCase{"box",
                                    [] {
                                      return makeBox({1, 2, 3});
                                    },
                                    {1, 2, 3}},
                      PrimitiveCase{"sphere", [] { return makeSphere(0.5f); }, {1, 1, 1}},
                      PrimitiveCase{"cylinder", [] { return makeCylinder(0.5f, 2.0f); }, {1, 2, 1}},
                      PrimitiveCase{"capsule", [] { return makeCapsule(0.5f, 2.0f); }, {1, 2, 1}},
                      PrimitiveCase{"plane", [] { return makePlane(4, 6, 3); }, {4, 0, 6}},
                      PrimitiveCase{"quad", [] { return makeQuad(2, 1); }, {2, 1, 0}},
                      PrimitiveCase{"wedge",
                                    [] {
                                      return makeWedge({2, 1, 4});
                                    },
                                    {2, 1, 4}}),
    [](const auto& p) { return std::string(p.param.name); });

// A triangle as its corners' positions and texture coordinates, rounded so that two meshes made
// apart compare equal.
std::vector<std::array<long, 15>> trianglesOf(const MeshData& m) {
  std::vector<std::array<long, 15>> out;
  auto at = [](float x) { return std::lround(x * 1e4f); };
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    std::array<long, 15> t{};
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t v = m.indices[i + k];
      const glm::vec3 p = m.positions[v];
      const glm::vec2 uv = m.uvs[v];
      const long corner[] = {at(p.x), at(p.y), at(p.z), at(uv.x), at(uv.y)};
      std::copy(corner, corner + 5, t.begin() + 5 * k);
    }
    out.push_back(t);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Some bands of a sphere are the whole sphere's triangles between those bands' rings, with the same
// corners and texture coordinates: the part looks as it did on the whole sphere.
TEST(Primitives, SphereBandsAreTheWholeSpheresTrianglesBetweenTheirRings) {
  const int segments = 12, rings = 8;
  const MeshPtr whole = makeSphere(0.5f, segments, rings);
  const int cases[][2] = {{0, 7}, {0, 0}, {7, 7}, {1, 6}, {3, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c[0]) + "-" + std::to_string(c[1]));
    const float top = 0.5f * std::cos(glm::pi<float>() * c[0] / rings) + 1e-4f;
    const float bottom = 0.5f * std::cos(glm::pi<float>() * (c[1] + 1) / rings) - 1e-4f;
    MeshData expected;
    expected.positions = whole->positions;
    expected.uvs = whole->uvs;
    for (size_t i = 0; i < whole->indices.size(); i += 3) {
      bool inside = true;
      for (int k = 0; k < 3; ++k) {
        const float y = whole->positions[whole->indices[i + k]].y;
        inside = inside && y <= top && y >= bottom;
      }
      for (int k = 0; inside && k < 3; ++k)
        expected.indices.push_back(whole->indices[i + k]);
    }
    const MeshPtr part = makeSphereBands(0.5f, segments, rings, c[0], c[1]);
    EXPECT_EQ(trianglesOf(*part), trianglesOf(expected));
  }
}

TEST(Primitives, PlaneAndQuadFaceTheDocumentedWay) {
  EXPECT_EQ(makePlane()->normals[0], glm::vec3(0, 1, 0));
  EXPECT_EQ(makeQuad()->normals[0], glm::vec3(0, 0, -1));
}

class ObjFile : public ::testing::Test {
 protected:
  std::string write(const std::string& text) {
    std::ofstream(path_) << text;
    return path_;
  }
  void TearDown() override { std::remove(path_.c_str()); }
  // Unique per process: test runs of several checkouts share the temporary folder.
  std::string path_ = ::testing::TempDir() + "model_test_" + std::to_string(::getpid()) + ".obj";
};

TEST_F(ObjFile, FansPolygonsAndComputesMissingNormals) {
  std::string error;
  auto m = loadObjFile(write("# square\nv 0 0 0\nv 1 0 0\nv 1 0 -1\nv 0 0 -1\nvt 0 0\n"
                             "f 1/1 2/1 3/1 4/1\n"),
                       &error);
  ASSERT_TRUE(m) << error;
  EXPECT_EQ(m->indices.size(), 6u);
  EXPECT_NEAR(m->normals[0].y, 1.0f, 1e-5f);
}

TEST_F(ObjFile, ErrorsNameTheFileAndLine) {
  std::string error;
  EXPECT_FALSE(loadObjFile(write("v 0 0 0\nv 1 0 0\nf 1 2 9\n"), &error));
  EXPECT_NE(error.find(path_), std::string::npos);
  EXPECT_NE(error.find("line 3"), std::string::npos);
  EXPECT_FALSE(loadObjFile("/no/such/model.obj", &error));
  EXPECT_NE(error.find("/no/such/model.obj"), std::string::npos);
}

// Each mip level samples the one above at its texels' centres: a plain average of two texels
// along a side that halves evenly, a blend towards the middle texel along an odd one, and a side
// of one texel stays one texel.
TEST(MipLevels, HalveLikeGlDoesAtEvenOddAndSingleTexelSides) {
  struct Case {
    const char* what;
    int w, h;
    std::vector<std::uint8_t> red;  // red channel of the level above, rows first
    int nw, nh;
    std::vector<std::uint8_t> want;
  };
  const std::vector<Case> cases = {
      {"2x2 averages all four", 2, 2, {0, 255, 255, 255}, 1, 1, {191}},
      {"4x1 pairs", 4, 1, {0, 100, 200, 50}, 2, 1, {50, 125}},
      {"1x4 pairs down the column", 1, 4, {10, 30, 200, 100}, 1, 2, {20, 150}},
      {"3x1 samples the middle texel", 3, 1, {0, 90, 255}, 1, 1, {90}},
      {"5x1 blends a quarter of the neighbour", 5, 1, {0, 100, 0, 200, 0}, 2, 1, {75, 150}},
      {"1x1 stays", 1, 1, {77}, 1, 1, {77}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> rgba;
    for (std::uint8_t r : c.red)
      rgba.insert(rgba.end(), {r, std::uint8_t(255 - r), 40, 255});
    int w = 0, h = 0;
    const std::vector<std::uint8_t> out = halveRgba(rgba.data(), c.w, c.h, &w, &h);
    ASSERT_EQ(w, c.nw) << c.what;
    ASSERT_EQ(h, c.nh) << c.what;
    ASSERT_EQ(out.size(), c.want.size() * 4) << c.what;
    for (std::size_t i = 0; i < c.want.size(); ++i) {
      EXPECT_NEAR(out[i * 4], c.want[i], 1) << c.what << ", texel " << i;
      EXPECT_NEAR(out[i * 4 + 1], 255 - c.want[i], 1) << c.what << ", texel " << i;
      EXPECT_EQ(out[i * 4 + 2], 40) << c.what;
      EXPECT_EQ(out[i * 4 + 3], 255) << c.what;
    }
  }
}

// A picture shown smaller samples as GL would: at each pixel's centre, from the mip levels either
// side of the shrinking, wrapping or stopping at the edges as the texture does.
TEST(ShownPart, SamplesTexelCentresLevelsAndEdgesAsGlDoes) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> red;  // one row
    ShownPart part;                 // height 1, v 0..1
    std::vector<std::uint8_t> want;
  };
  const float half = 0.5f / 4;  // half a texel of a 4-texel row
  const std::vector<Case> cases = {
      {"1:1 is the texels", {0, 100, 200, 50}, {0, 0, 1, 1, 4, 1}, {0, 100, 200, 50}},
      {"backwards is mirrored", {0, 100, 200, 50}, {1, 0, 0, 1, 4, 1}, {50, 200, 100, 0}},
      {"half size is the next level", {0, 100, 200, 50}, {0, 0, 1, 1, 2, 1}, {50, 125}},
      {"a quarter is the level below that", {0, 100, 200, 50}, {0, 0, 1, 1, 1, 1}, {88}},
      // 4 -> 3 is 0.415 of the way to the next level, whose edge texels wrap into each other
      {"between levels blends them", {0, 0, 255, 255}, {0, 0, 1, 1, 3, 1}, {18, 128, 237}},
      {"past the edge wraps round", {0, 0, 0, 200}, {half, 0, 1 + half, 1, 4, 1}, {0, 0, 100, 100}},
      {"or stops at the edge",
       {0, 0, 0, 200},
       {half, 0, 1 + half, 1, 4, 1, false},
       {0, 0, 100, 200}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> rgba;
    for (std::uint8_t r : c.red)
      rgba.insert(rgba.end(), {r, 0, 0, 255});
    const std::vector<std::uint8_t> out = sampleShown(rgba.data(), int(c.red.size()), 1, c.part);
    ASSERT_EQ(out.size(), c.want.size() * 4) << c.what;
    for (std::size_t i = 0; i < c.want.size(); ++i) {
      EXPECT_NEAR(out[i * 4], c.want[i], 1) << c.what << ", pixel " << i;
      EXPECT_EQ(out[i * 4 + 3], 255) << c.what;
    }
  }
}

TEST(Material, MainColourAndTextureAreNamedPropertiesAndClonesAreIndependent) {
  Material shared(ShaderKind::Lit);
  shared.setColor("_Color", {1, 0, 0, 1});
  EXPECT_EQ(shared.color(), glm::vec4(1, 0, 0, 1));
  shared.setTextureOffset("_MainTex", {0.25f, 0.5f});
  EXPECT_EQ(shared.mainTextureOffset(), glm::vec2(0.25f, 0.5f));
  EXPECT_EQ(shared.mainTextureScale(), glm::vec2(1.0f));

  auto own = shared.clone();
  own->setColor({0, 1, 0, 1});
  own->setFloat("_BumpAmt", 60.0f);
  EXPECT_EQ(shared.color(), glm::vec4(1, 0, 0, 1));
  EXPECT_FALSE(shared.hasFloat("_BumpAmt"));
  EXPECT_EQ(own->floatOr("_BumpAmt", 0.0f), 60.0f);
}

TEST(Material, RenderQueueFollowsTheShaderUnlessSet) {
  EXPECT_EQ(Material(ShaderKind::Lit).renderQueue(), queue::kGeometry);
  EXPECT_EQ(Material(ShaderKind::Additive).renderQueue(), queue::kTransparent);
  EXPECT_EQ(Material(ShaderKind::Transparent).renderQueue(), queue::kTransparent);
  EXPECT_EQ(Material(ShaderKind::Refract).renderQueue(), queue::kTransparent);
  Material m(ShaderKind::Lit);
  m.setRenderQueue(2450);
  EXPECT_EQ(m.renderQueue(), 2450);
  ShaderKind k;
  ASSERT_TRUE(parseShaderKind(shaderKindName(ShaderKind::UnlitTransparent), &k));
  EXPECT_EQ(k, ShaderKind::UnlitTransparent);
  ASSERT_TRUE(parseShaderKind("refract", &k));
  EXPECT_EQ(k, ShaderKind::Refract);
  EXPECT_FALSE(parseShaderKind("bumped", &k));
}

// Material files give any named texture its own scale and offset (a refraction map tiled like
// the picture it bends); a malformed pair is refused with the file and key named.
TEST(MaterialFile, NamedTexturesTakeTheirOwnScaleAndOffset) {
  char dir[] = "/tmp/qm_material_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string root = dir;
  std::filesystem::create_directories(root + "/materials");
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(root + "/materials/" + name) << text;
  };
  write("drops.json", R"({"shader": "refract", "textureScale": [4, 4],
    "textures": {"_BumpMap": "textures/n.png"}, "textureScales": {"_BumpMap": [2, 3]},
    "textureOffsets": {"_BumpMap": [0.25, 0.5]}, "floats": {"_BumpAmt": 30}})");
  write("bad.json", R"({"shader": "refract", "textureScales": {"_BumpMap": [2]}})");
  Assets assets(root);
  registerRenderAssets(assets);
  auto normals = makeSolidTexture(1, 1, 0xff8080ffu, "n");
  assets.put<Texture>("textures/n.png", normals);

  std::string error;
  auto m = assets.load<Material>("materials/drops.json", &error);
  ASSERT_TRUE(m) << error;
  EXPECT_EQ(m->shader(), ShaderKind::Refract);
  EXPECT_TRUE(m->isTransparent());
  EXPECT_EQ(m->texture("_BumpMap"), normals);
  EXPECT_EQ(m->textureScale("_BumpMap"), glm::vec2(2, 3));
  EXPECT_EQ(m->textureOffset("_BumpMap"), glm::vec2(0.25f, 0.5f));
  EXPECT_EQ(m->mainTextureScale(), glm::vec2(4, 4));
  EXPECT_EQ(m->floatOr("_BumpAmt", 0.0f), 30.0f);

  EXPECT_FALSE(assets.load<Material>("materials/bad.json", &error));
  EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find("textureScales._BumpMap: expected [u, v]"), std::string::npos) << error;
  std::filesystem::remove_all(root);
}

TEST(Camera, LooksAlongItsPlusZWithPlusXOnTheRight) {
  CameraDesc c;
  c.view = viewFromPose({0, 0, 0}, glm::quat(1, 0, 0, 0));
  const glm::mat4 vp = projectionFor(c, 200, 100) * c.view;
  const glm::vec4 ahead = vp * glm::vec4(0, 0, 5, 1);
  const glm::vec4 right = vp * glm::vec4(1, 0, 5, 1);
  const glm::vec4 behind = vp * glm::vec4(0, 0, -5, 1);
  EXPECT_GT(ahead.w, 0.0f);
  EXPECT_NEAR(ahead.x / ahead.w, 0.0f, 1e-5f);
  EXPECT_GT(right.x / right.w, 0.0f);
  EXPECT_LT(behind.w, 0.0f);
  EXPECT_LT(glm::determinant(c.view), 0.0f);  // the front-face choice depends on it

  const glm::mat4 look = viewLookAt({1, 2, 3}, {1, 2, 10});
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      EXPECT_NEAR(look[i][j], viewFromPose({1, 2, 3}, glm::quat(1, 0, 0, 0))[i][j], 1e-5f);
    }
  }
  EXPECT_NEAR(glm::distance(cameraPosition(look), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
}

// The culling test agrees with the plain one (a box is out when all eight of its corners are
// outside one plane) for boxes turned, stretched, mirrored and moved about a perspective view.
TEST(Camera, FrustumCullsABoxExactlyWhenAllItsCornersAreOutsideOnePlane) {
  CameraDesc c;
  c.view = viewLookAt({0, 2, -10}, {0, 0, 0});
  const glm::mat4 viewProj = projectionFor(c, 320, 240) * c.view;
  const Frustum f = Frustum::fromMatrix(viewProj);
  const auto cornersSayOut = [&](const glm::mat4& m, glm::vec3 lo, glm::vec3 hi, float* margin) {
    bool out = false;
    *margin = 1e30f;
    for (const glm::vec4& plane : f.planes) {
      float most = -1e30f;
      for (int i = 0; i < 8; ++i) {
        const glm::vec3 p((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        most = std::max(most, glm::dot(plane, m * glm::vec4(p, 1.0f)));
      }
      out = out || most < 0.0f;
      *margin = std::min(*margin, std::abs(most));
    }
    return out;
  };
  std::srand(7);
  const auto any = [](float a, float b) { return a + (b - a) * float(std::rand()) / RAND_MAX; };
  int culled = 0, kept = 0;
  for (int n = 0; n < 4000; ++n) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), {any(-40, 40), any(-20, 20), any(-30, 60)});
    m = glm::rotate(m, any(0, 6.3f), glm::normalize(glm::vec3(any(-1, 1), any(-1, 1), 0.3f)));
    m = glm::scale(m, {any(-3, 3), any(0.1f, 4), any(0.1f, 4)});
    const glm::vec3 lo(any(-2, 0), any(-2, 0), any(-2, 0));
    const glm::vec3 hi = lo + glm::vec3(any(0, 5), any(0, 5), any(0, 5));
    float margin = 0;
    const bool out = cornersSayOut(m, lo, hi, &margin);
    if (margin < 1e-3f) continue;  // a corner on a plane: rounding may go either way
    EXPECT_EQ(f.intersects(m, lo, hi), !out) << "box " << n;
    ++(out ? culled : kept);
  }
  EXPECT_GT(culled, 500);
  EXPECT_GT(kept, 500);
}

// A camera at head height looking down the +Z track, and the sun's map for it fitted as the GL
// backend fits it (the first 60 units of the view, 2048 texels, 100 units more towards the light).
struct TrackView {
  CameraDesc camera, slice;
  glm::mat4 seen;
  TrackView() {
    camera.view = viewLookAt({0, 3, 0}, {0, 0, 20});
    slice = camera;
    slice.farClip = 60.0f;
    seen = projectionFor(camera, 320, 240) * camera.view;
  }
  ShadowBox map(const glm::vec3& sunTravels) const {
    return fitShadowBox(projectionFor(slice, 320, 240) * slice.view, sunTravels, 2048, 100.0f);
  }
};

// Which unit boxes can darken what the camera sees through the map.
TEST(ShadowReach, KeepsCastersThatShadeTheViewWhereverTheyStandAndDropsTheRest) {
  const TrackView v;
  struct Case {
    const char* what;
    glm::vec3 sunTravels, at;
    bool reaches;
  };
  const Case cases[] = {
      {"on the track in view", {0, -1, 1}, {0, 0.5f, 10}, true},
      // The sun behind the camera: the box is out of view and its shadow lies on the track ahead.
      {"above and behind the camera", {0, -1, 1}, {0, 14, -4}, true},
      {"far towards the sun, still in the map", {0, -1, 1}, {0, 80, -70}, true},
      {"beyond the map's reach towards the sun", {0, -1, 1}, {0, 200, -190}, false},
      // The sun ahead: the same box throws its shadow back, away from anything seen.
      {"behind the camera, shadow thrown back", {0, -1, -1}, {0, 0.5f, -6}, false},
      {"ahead out of view, shadow thrown back into it", {0, -1, -1}, {0, 30, 40}, true},
      {"beside the map", {0, -1, 1}, {150, 0.5f, 20}, false},
      {"beside the view, shadow thrown further aside", {1, -1, 0}, {30, 0.5f, 5}, false},
      {"beside the view, shadow thrown into it", {1, -1, 0}, {-20, 20, 10}, true},
  };
  for (const Case& k : cases) {
    const ShadowReach reach(v.map(k.sunTravels), v.seen);
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), k.at);
    EXPECT_EQ(reach.reaches(model, {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}), k.reaches)
        << k.what;
  }
}

// Every point the camera sees inside the map's box lies in the texels it reads, well inside their
// edge; what lies behind the camera and to its sides is left out, for a sun from any side.
TEST(ShadowReach, TexelsReadHoldEveryPointSeenAndLeaveTheRestOut) {
  const TrackView v;
  const glm::mat4 fromScreen = glm::inverse(v.seen);
  std::srand(11);
  const auto any = [](float a, float b) { return a + (b - a) * float(std::rand()) / RAND_MAX; };
  for (const glm::vec3 sun : {glm::vec3(0, -1, 1), glm::vec3(0, -1, -1), glm::vec3(1, -2, 0.3f),
                              glm::vec3(0.01f, -1, 0)}) {
    const ShadowBox map = v.map(sun);
    const glm::ivec4 read = ShadowReach(map, v.seen).readTexels(2048);
    const glm::mat4 toMap = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                            glm::scale(glm::mat4(1.0f), glm::vec3(0.5f)) * map.viewProj();
    auto texel = [&](const glm::vec3& world) {
      const glm::vec4 m = toMap * glm::vec4(world, 1.0f);
      return glm::vec3(m) / m.w * 2048.0f;
    };
    int inMap = 0;
    for (int n = 0; n < 20000; ++n) {
      const glm::vec4 p = fromScreen * glm::vec4(any(-1, 1), any(-1, 1), any(-1, 1), 1);
      const glm::vec3 t = texel(glm::vec3(p) / p.w);
      if (glm::any(glm::lessThan(t, glm::vec3(0))) ||
          glm::any(glm::greaterThan(t, glm::vec3(2048))))
        continue;
      ++inMap;
      EXPECT_GE(t.x, read.x + 2.0f);
      EXPECT_GE(t.y, read.y + 2.0f);
      EXPECT_LE(t.x, read.x + read.z - 2.0f);
      EXPECT_LE(t.y, read.y + read.w - 2.0f);
    }
    EXPECT_GT(inMap, 100);
    // The ground beside and behind the camera is in the map, but not seen.
    int leftOut = 0;
    for (const glm::vec3 p : {glm::vec3(0, 0, -10), glm::vec3(-25, 0, -2), glm::vec3(25, 0, -2)}) {
      const glm::vec2 t(texel(p));
      leftOut += t.x < read.x || t.y < read.y || t.x > read.x + read.z || t.y > read.y + read.w;
    }
    EXPECT_GE(leftOut, 1) << "sun travelling " << sun.x << " " << sun.y << " " << sun.z;
  }
}

TEST(Camera, OrthographicSizeIsHalfTheViewHeight) {
  CameraDesc c;
  c.orthographic = true;
  c.orthographicSize = 2.0f;
  const glm::mat4 p = projectionFor(c, 300, 100);
  EXPECT_NEAR((p * glm::vec4(0, 2, -1, 1)).y, 1.0f, 1e-5f);
  EXPECT_NEAR((p * glm::vec4(6, 0, -1, 1)).x, 1.0f, 1e-5f);
}

class NullVisibility : public ::testing::Test {
 protected:
  NullVisibility() {
    renderer.setScreenSize(320, 240);
    CameraDesc c;
    c.view = viewFromPose({0, 0, 0}, glm::quat(1, 0, 0, 0));
    frame.cameras.push_back(c);
  }
  void add(glm::vec3 at, int layer, std::uint64_t id) {
    frame.items.push_back({box.get(), &mat, glm::translate(glm::mat4(1.0f), at), layer, id});
  }
  NullRenderer renderer;
  FrameDesc frame;
  MeshPtr box = makeBox();
  Material mat;
};

TEST_F(NullVisibility, SeenWhenInAnyCameraFrustumOnAMaskedLayer) {
  add({0, 0, 10}, 0, 1);    // ahead
  add({0, 0, -10}, 0, 2);   // behind
  add({40, 0, 10}, 0, 3);   // far off to the side
  add({0, 0, 10}, 11, 4);   // ahead, on a layer the camera leaves out
  add({0, 0, 0.1f}, 0, 5);  // straddling the near plane
  frame.cameras[0].cullingMask = ~(1u << 11);
  renderer.render(frame);
  EXPECT_TRUE(renderer.wasVisible(1));
  EXPECT_FALSE(renderer.wasVisible(2));
  EXPECT_FALSE(renderer.wasVisible(3));
  EXPECT_FALSE(renderer.wasVisible(4));
  EXPECT_TRUE(renderer.wasVisible(5));

  // A second camera looking back sees item 2; item 1 is still seen by the first.
  CameraDesc back = frame.cameras[0];
  back.view = viewFromPose({0, 0, 0}, glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
  frame.cameras.push_back(back);
  renderer.render(frame);
  EXPECT_TRUE(renderer.wasVisible(1));
  EXPECT_TRUE(renderer.wasVisible(2));

  // Nothing rendered: nothing seen.
  frame.cameras.clear();
  renderer.render(frame);
  EXPECT_FALSE(renderer.wasVisible(1));
}

TEST_F(NullVisibility, CameraRenderedOnRequestAddsToWhatWasSeen) {
  add({0, 0, -10}, 0, 2);
  renderer.render(frame);
  ASSERT_FALSE(renderer.wasVisible(2));
  CameraDesc back = frame.cameras[0];
  back.view = viewFromPose({0, 0, 0}, glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
  renderer.renderCamera(frame, back);
  EXPECT_TRUE(renderer.wasVisible(2));
}

TEST(Particles, EmitRateAccumulatesAcrossShortFramesAndLifetimeEnds) {
  ParticleSettings s;
  s.emitRate = 4.0f;  // half a particle a frame of 1/8 s
  s.lifetimeMin = s.lifetimeMax = 1.0f;
  ParticleSystem sys(s);
  const glm::mat4 at(1.0f);
  const float dt = 0.125f;
  sys.simulate(dt, at);
  EXPECT_EQ(sys.count(), 0);
  sys.simulate(dt, at);
  EXPECT_EQ(sys.count(), 1);
  for (int i = 0; i < 14; ++i)
    sys.simulate(dt, at);     // 2 s in all
  EXPECT_EQ(sys.count(), 4);  // only the last second's particles live
  sys.emitting = false;
  sys.simulate(1.0f, at);
  EXPECT_EQ(sys.count(), 0);
}

TEST(Particles, BurstHonoursTheCapAndGravityAndColourOverLifeApply) {
  ParticleSettings s;
  s.maxParticles = 3;
  s.speedMin = s.speedMax = 0.0f;
  s.gravity = {0, -10, 0};
  s.lifetimeMin = s.lifetimeMax = 2.0f;
  s.startColor = {1, 1, 1, 1};
  s.colorOverLife = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 0, 0, 0}}};
  ParticleSystem sys(s);
  sys.emit(10, glm::mat4(1.0f));
  ASSERT_EQ(sys.count(), 3);
  sys.simulate(1.0f, glm::mat4(1.0f));
  const Particle& p = sys.particles()[0];
  EXPECT_NEAR(p.velocity.y, -10.0f, 1e-4f);
  EXPECT_LT(p.position.y, -5.0f);
  EXPECT_NEAR(p.color.g, 0.5f, 1e-4f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
}

TEST(Particles, WorldSpaceParticlesStayBehindAMovingEmitterLocalOnesFollow) {
  ParticleSettings s;
  s.speedMin = s.speedMax = 0.0f;
  s.emitRate = 0.0f;
  for (bool world : {true, false}) {
    s.worldSpace = world;
    ParticleSystem sys(s);
    sys.emit(1, glm::translate(glm::mat4(1.0f), {5, 0, 0}));
    sys.simulate(0.1f, glm::translate(glm::mat4(1.0f), {9, 0, 0}));
    EXPECT_EQ(sys.particles()[0].position.x, world ? 5.0f : 0.0f);
  }
}

// The box is kept up to date as particles move, die and are born; it must always be the box round
// the particles as they are, sizes and stretch included.
TEST(Particles, BoxFollowsTheParticlesThroughBirthsDeathsAndAChangedStretch) {
  ParticleSettings s;
  s.emitRate = 30.0f;
  s.lifetimeMin = 0.2f;
  s.lifetimeMax = 1.5f;
  s.speedMin = 1.0f;
  s.speedMax = 6.0f;
  s.spread = 180.0f;
  s.sizeMin = 0.1f;
  s.sizeMax = 0.8f;
  s.sizeGrow = 0.5f;
  s.gravity = {0, -9, 0};
  s.velocityStretch = 0.05f;
  ParticleSystem sys(s, 7);
  auto expected = [&sys] {
    Bounds b;
    const std::vector<Particle>& ps = sys.particles();
    b.min = b.max = ps.front().position;
    for (const Particle& p : ps) {
      const glm::vec3 r(p.size * 0.5f + glm::length(p.velocity) * sys.settings.velocityStretch);
      b.min = glm::min(b.min, p.position - r);
      b.max = glm::max(b.max, p.position + r);
    }
    return b;
  };
  for (int step = 0; step < 120; ++step) {
    SCOPED_TRACE(step);
    const glm::mat4 at = glm::translate(glm::mat4(1.0f), {step * 0.1f, 0, 0});
    sys.simulate(1.0f / 45.0f, at);
    if (step % 17 == 0) sys.emit(5, at);  // bursts between steps
    if (step == 60) sys.settings.velocityStretch = 0.3f;
    if (step == 90) sys.emitting = false;
    if (sys.count() == 0) continue;
    const Bounds got = sys.bounds(), want = expected();
    EXPECT_EQ(got.min, want.min);
    EXPECT_EQ(got.max, want.max);
  }
}

// Colours are filled in when the particles are read; one born in the last step has its colour at
// birth, one that has aged its colour at its age.
TEST(Particles, ColourIsTheColourAtTheParticlesAge) {
  ParticleSettings s;
  s.emitRate = 0.0f;
  s.lifetimeMin = s.lifetimeMax = 1.0f;
  s.startColor = {1, 1, 1, 1};
  s.colorOverLife = {{0.0f, {0, 1, 1, 1}}, {1.0f, {1, 1, 1, 1}}};
  ParticleSystem sys(s);
  sys.emit(1, glm::mat4(1.0f));
  sys.simulate(0.25f, glm::mat4(1.0f));
  sys.emit(1, glm::mat4(1.0f));
  ASSERT_EQ(sys.count(), 2);
  EXPECT_NEAR(sys.particles()[0].color.r, 0.25f, 1e-5f);
  EXPECT_EQ(sys.particles()[1].color.r, 0.0f);
  sys.simulate(0.5f, glm::mat4(1.0f));
  EXPECT_NEAR(sys.particles()[0].color.r, 0.75f, 1e-5f);
  EXPECT_NEAR(sys.particles()[1].color.r, 0.5f, 1e-5f);
}

TEST(Particles, GradientClampsAndInterpolates) {
  const std::vector<ColorKey> keys = {{0.2f, {0, 0, 0, 1}}, {0.6f, {1, 1, 1, 1}}};
  EXPECT_EQ(sampleGradient(keys, 0.0f), glm::vec4(0, 0, 0, 1));
  EXPECT_NEAR(sampleGradient(keys, 0.4f).r, 0.5f, 1e-5f);
  EXPECT_EQ(sampleGradient(keys, 1.0f), glm::vec4(1));
  EXPECT_EQ(sampleGradient({}, 0.5f), glm::vec4(1));
}

TEST(Png, WritesAFileAndRefusesAnEmptyImage) {
  const std::string path = ::testing::TempDir() + "png_test.png";
  std::string error;
  EXPECT_TRUE(writePng(path, 2, 1, {255, 0, 0, 255, 0, 255, 0, 255}, &error)) << error;
  EXPECT_TRUE(std::ifstream(path).good());
  std::remove(path.c_str());
  EXPECT_FALSE(writePng(path, 2, 2, {1, 2, 3}, &error));
  EXPECT_NE(error.find(path), std::string::npos);
}

// The size is read from a file's first bytes, or from the whole file when its header runs
// further (a JPEG with a long comment before its frame header); what is no image is refused.
TEST(TextureFile, SizeIsReadHoweverFarIntoTheFileItIs) {
  const std::string dir = ::testing::TempDir() + "texture_size_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  std::string error;
  ASSERT_TRUE(writePng(dir + "/wide.png", 3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 200), &error))
      << error;
  std::vector<unsigned char> jpeg;
  const std::vector<unsigned char> grey(5 * 4 * 3, 128);
  ASSERT_TRUE(stbi_write_jpg_to_func(
      [](void* out, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        static_cast<std::vector<unsigned char>*>(out)->insert(
            static_cast<std::vector<unsigned char>*>(out)->end(), bytes, bytes + size);
      },
      &jpeg, 5, 4, 3, grey.data(), 90));
  std::vector<unsigned char> comment = {0xFF, 0xFE, 0x10, 0x02};  // 4096 bytes with its length
  comment.resize(comment.size() + 4094, 'x');
  jpeg.insert(jpeg.begin() + 2, comment.begin(), comment.end());  // after the start marker
  std::ofstream(dir + "/long_header.jpg", std::ios::binary)
      .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
  std::ofstream(dir + "/not_an_image.png") << "plain text, no pixels";
  struct Case {
    const char* file;
    int width, height;  // 0: refused
  };
  for (const Case& c : {Case{"wide.png", 3, 2}, Case{"long_header.jpg", 5, 4},
                        Case{"not_an_image.png", 0, 0}, Case{"missing.png", 0, 0}}) {
    SCOPED_TRACE(c.file);
    const std::string path = dir + "/" + c.file;
    error.clear();
    TexturePtr t = loadTextureFile(path, &error);
    if (c.width == 0) {
      EXPECT_FALSE(t);
      EXPECT_NE(error.find("cannot read texture '" + path + "'"), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->width, c.width);
    EXPECT_EQ(t->height, c.height);
  }
  std::filesystem::remove_all(dir);
}

// A file's pixels are decoded when needed and may be dropped and decoded again; pixels that code
// made or changed are never dropped.
TEST(TextureFile, PixelsAreDecodedWhenNeededAndOnlyTheFilesAreDropped) {
  const std::string path =
      ::testing::TempDir() + "texture_test_" + std::to_string(::getpid()) + ".png";
  std::string error;
  // writePng takes rows from the bottom: the file's top row is blue, its bottom row red.
  ASSERT_TRUE(writePng(path, 1, 2, {255, 0, 0, 255, 0, 0, 255, 255}, &error)) << error;
  const std::vector<std::uint8_t> topFirst = {0, 0, 255, 255, 255, 0, 0, 255};

  TexturePtr t = loadTextureFile(path, &error);
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(t->width, 1);
  EXPECT_EQ(t->height, 2);
  EXPECT_TRUE(t->rgba.empty()) << "opening reads only the size";
  ASSERT_TRUE(t->ensurePixels());
  EXPECT_EQ(t->rgba, topFirst);
  t->releasePixels();
  EXPECT_TRUE(t->rgba.empty());

  const auto lent = [](const Texture& tex) {
    std::vector<std::uint8_t> seen;
    const bool ok = tex.withPixels([&](const std::uint8_t* p) {
      seen.assign(p, p + std::size_t(tex.width) * tex.height * 4);
    });
    return ok ? seen : std::vector<std::uint8_t>{};
  };
  EXPECT_EQ(lent(*t), topFirst);
  EXPECT_TRUE(t->rgba.empty()) << "pixels lent for a call are not kept";

  const Texture copy = *t;  // a copy of dropped pixels decodes them
  EXPECT_EQ(copy.rgba, topFirst);
  EXPECT_EQ(lent(copy), topFirst);
  t->releasePixels();
  std::remove(path.c_str());
  EXPECT_FALSE(t->ensurePixels()) << "the file is gone: nothing to decode";
  EXPECT_FALSE(
      t->withPixels([](const std::uint8_t*) { ADD_FAILURE() << "called without pixels"; }));
  Texture changed;
  changed = copy;  // assigned pixels are the texture's own
  changed.releasePixels();
  EXPECT_EQ(changed.rgba, topFirst);
  TexturePtr made = makeSolidTexture(2, 2, 0xff0000ffu, "made");
  made->releasePixels();
  EXPECT_EQ(made->rgba.size(), 16u);

  EXPECT_FALSE(loadTextureFile(path, &error));
  EXPECT_NE(error.find(path), std::string::npos);
}

// The lit programs take the per-pixel directional lights first (the shadow caster at their head),
// then the per-pixel point lights, then the rest per vertex, directional before point; only the
// frame's first eight count.
TEST(LightOrder, PixelLightsFirstShadowCasterLeadingAtMostEight) {
  auto light = [](LightType type, bool forcePixel) {
    LightDesc l;
    l.type = type;
    l.forcePixel = forcePixel;
    return l;
  };
  const LightType D = LightType::Directional, P = LightType::Point;
  struct Case {
    const char* name;
    std::vector<LightDesc> lights;
    bool high;
    int shadow;
    std::vector<int> order;
    int pixelDir, pixelPoint;
    int vertexDir = 0, vertexPoint = 0;
  };
  const std::vector<Case> cases = {
      {"none", {}, true, -1, {}, 0, 0},
      {"LOW: per vertex, directional before point",
       {light(P, false), light(D, false), light(P, false)},
       false,
       -1,
       {1, 0, 2},
       0,
       0,
       1,
       2},
      {"LOW: a forced point light leads",
       {light(D, false), light(P, true), light(P, false)},
       false,
       -1,
       {1, 0, 2},
       0,
       1},
      {"HIGH: directional before point, shadow caster first",
       {light(P, false), light(D, false), light(D, false)},
       true,
       2,
       {2, 1, 0},
       2,
       1},
      {"HIGH: no shadow keeps frame order within a kind",
       {light(D, false), light(P, false), light(D, false)},
       true,
       -1,
       {0, 2, 1},
       2,
       1},
      {"nine lights: the ninth is left out",
       std::vector<LightDesc>(9, light(D, false)),
       false,
       -1,
       {0, 1, 2, 3, 4, 5, 6, 7},
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LightOrder o = orderLights(c.lights, c.high, c.shadow);
    EXPECT_EQ(o.indices, c.order);
    EXPECT_EQ(o.pixelDirectional, c.pixelDir);
    EXPECT_EQ(o.pixelPoint, c.pixelPoint);
    if (c.vertexDir + c.vertexPoint > 0) {
      EXPECT_EQ(o.vertexDirectional, c.vertexDir);
      EXPECT_EQ(o.vertexPoint, c.vertexPoint);
    }
  }
}

}  // namespace
}  // namespace eng
