// The planar mirror: its matrices against hand-computed values, and the choice of surface, the
// helper camera and the texture binding in a scene.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "game/effects/reflection.h"
#include "tests/game/effects/effects_fixture.h"

namespace game {
namespace {

using test::EffectsWorld;

// Compares component by component, so a failure names the one that is off. Matrix rows and columns
// are passed through it as vectors too.
void expectNear(const glm::vec4& got, const glm::vec4& want, const std::string& what) {
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(got[i], want[i], 1e-4) << what << " component " << i;
}

// The plane is (normal, d), and a point moves by twice its signed distance against the normal.
// Height 5 over the plane y = 0.07 is 4.93 away, so the image is at 5 - 9.86 = -4.86. In the last
// row the distance is -3 + 4 = 1, and moving against -z takes z from 3 to 5.
TEST(MirrorMatrices, ReflectionMapsPointsThroughThePlane) {
  const struct {
    glm::vec4 plane;
    glm::vec3 point, image;
  } cases[] = {
      {{0, 1, 0, -0.07f}, {0, 5, 0}, {0, -4.86f, 0}},
      {{0, 1, 0, -0.07f}, {3, 0.07f, -2}, {3, 0.07f, -2}},  // on the plane: stays
      {{1, 0, 0, -2}, {5, 1, 1}, {-1, 1, 1}},
      {{0, 0, -1, 4}, {1, 2, 3}, {1, 2, 5}},  // the plane z = 4 facing -z
  };
  for (const auto& c : cases) {
    // The w of 1 lets the matrix's translation act on the point; the direction below has w = 0 for
    // the opposite reason.
    const glm::vec4 got = reflectionMatrix(c.plane) * glm::vec4(c.point, 1);
    expectNear(got, glm::vec4(c.image, 1), "point image");
  }
  // Directions lose the translation: an upward normal turns down.
  expectNear(reflectionMatrix({0, 1, 0, -0.07f}) * glm::vec4(0, 1, 0, 0), {0, -1, 0, 0}, "dir");
}

// The plane is first moved by the offset along its normal, then taken into view space. With the
// camera at height 5 the surface point lies at 0.07 - 5 = -4.93, so w = 4.93. A side of -1 flips
// the normal and w together, which keeps the same plane but swaps its positive side.
TEST(MirrorMatrices, CameraSpacePlaneOffsetsAlongTheNormal) {
  const glm::quat level(1, 0, 0, 0);
  const struct {
    glm::vec3 cameraAt;
    float side;
    glm::vec4 want;
  } cases[] = {
      {{0, 0, 0}, 1, {0, 1, 0, -0.07f}},
      {{0, 5, 0}, 1, {0, 1, 0, 4.93f}},
      {{0, 5, 0}, -1, {0, -1, 0, -4.93f}},
  };
  for (const auto& c : cases) {
    const glm::mat4 view = eng::viewFromPose(c.cameraAt, level);
    expectNear(cameraSpacePlane(view, {0, 0, 0}, {0, 1, 0}, c.side, 0.07f), c.want, "plane");
  }
  // A camera looking along +Z sees a wall ahead with its normal towards it as +Z in view space.
  const glm::mat4 view = eng::viewFromPose({0, 0, 0}, level);
  // View space looks along -Z, so the wall 10 ahead is at z = -10 and its normal turns to +Z,
  // which makes w = 10.
  expectNear(cameraSpacePlane(view, {0, 0, 10}, {0, 0, -1}, 1, 0), {0, 0, 1, 10}, "wall");
}

// Replacing the third row alone moves the near plane onto an arbitrary plane. For the point (0, 0,
// -2) the new row gives -1.5 * -2 - 5 = -2 while w is 2, so the depth is -1, the near end of the
// clip range.
TEST(MirrorMatrices, ObliqueProjectionPutsTheNearPlaneOnTheClipPlane) {
  // 90 degrees, square, near 1, far 10; the clip plane z = -2 in view space, facing away.
  const glm::mat4 m = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 10.0f);
  const glm::vec4 clip(0, 0, -1, -2);
  const glm::mat4 o = obliqueProjection(m, clip);
  // By hand: q = inverse(M) (0, 0, 1, 1) = (0, 0, -1, 0.1), p.q = 0.8, c = 2.5 p, and the third
  // row is c minus the fourth row.
  expectNear({o[0][2], o[1][2], o[2][2], o[3][2]}, {0, 0, -1.5f, -5}, "third row");
  // glm indexes the column first, so o[c][r] over c reads a row. These rows must stay equal
  // because they decide x, y and w, and with them where a point lands on the screen.
  for (int r : {0, 1, 3})
    expectNear({o[0][r], o[1][r], o[2][r], o[3][r]}, {m[0][r], m[1][r], m[2][r], m[3][r]}, "row");
  for (const glm::vec3 p : {glm::vec3(0, 0, -2), glm::vec3(1, -1, -2)}) {
    const glm::vec4 c = o * glm::vec4(p, 1);
    EXPECT_NEAR(c.z / c.w, -1, 1e-5) << "a point of the clip plane lies on the near plane";
  }
}

// Low, Medium and High take a quarter, a half and three quarters of each side, cut to whole
// pixels: 1001 / 4 gives 250 and 10 * 0.75 gives 7. A side that would come out as 0, such as 2 /
// 4, is raised to 1, since a texture needs at least one pixel.
TEST(MirrorMatrices, TextureSizeFollowsTheResolution) {
  using R = ReflectionRenderResolution;
  const struct {
    R r;
    int w, h;
    glm::ivec2 size;
  } cases[] = {{R::Medium, 1280, 720, {640, 360}},
               {R::Low, 1001, 501, {250, 125}},
               {R::High, 100, 10, {75, 7}},
               {R::Low, 2, 3, {1, 1}}};
  for (const auto& c : cases)
    EXPECT_EQ(reflectionTextureSize(c.r, c.w, c.h), c.size) << c.w << "x" << c.h;
}

// Two surfaces ahead of the camera at the same distance, one behind it, one nearer but hidden.
const char* kMirrorScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 2, 0],
   "components": [{"type": "Camera", "cullingMask": -17}]},
  {"name": "Left", "position": [-3, 0, 10], "scale": [4, 1, 4],
   "components": [{"type": "MeshRenderer", "mesh": "plane", "material": "materials/demo/white.json"}]},
  {"name": "Right", "position": [3, 0, 10], "scale": [4, 1, 4],
   "components": [{"type": "MeshRenderer", "mesh": "plane", "material": "materials/demo/white.json"}]},
  {"name": "Behind", "position": [0, 0, -3],
   "components": [{"type": "MeshRenderer", "mesh": "plane", "material": "materials/demo/white.json"}]},
  {"name": "Hidden", "layer": 4, "position": [0, 0, 4],
   "components": [{"type": "MeshRenderer", "mesh": "plane", "material": "materials/demo/white.json"}]},
  {"name": "Mirror", "components": [{"type": "CSB_ReflectionFx", "reflectionMask": 5,
    "reflectiveObjects": %LIST%, "reflectiveMaterials": ["materials/effects/mirror.json"],
    "ColorDepth": %DEPTH%}]}
]})";

// Builds the mirror scene with a chosen list of surfaces and colour depth, and gives access to the
// effect, its helper camera and the surface it has picked.
class Mirror : public ::testing::Test {
 protected:
  // Both list and depth are inserted as JSON text, so names need their own quotes. The replace
  // lengths 6 and 7 are those of the two placeholders.
  void load(const std::string& list, const std::string& depth = "\"ARGB32\"",
            const std::string& extra = "") {
    ASSERT_TRUE(world.ready()) << world.error();
    std::string text = kMirrorScene;
    text.replace(text.find("%LIST%"), 6, list);
    text.replace(text.find("%DEPTH%"), 7, depth);
    // The last closing bracket in the template ends the object array, so the text goes in behind
    // the last object and needs the comma in front.
    if (!extra.empty()) text.insert(text.rfind(']'), "," + extra);
    world.scene(225, text);
    world.load(225);
  }
  CSB_ReflectionFx& fx() { return *world.find<CSB_ReflectionFx>("Mirror"); }
  // The helper's name is the effect object's name, then "Reflection", then the name of the camera
  // it serves. The lookup gives null while no helper exists, and several tests rely on that.
  eng::Camera* helper() { return world.find<eng::Camera>("MirrorReflectionMain Camera"); }
  // An empty name stands for no surface chosen.
  std::string mirrored() {
    return fx().reflectiveSurfaceHeight ? fx().reflectiveSurfaceHeight->gameObject().name() : "";
  }
  EffectsWorld world;
};

// From the camera at (0, 2, 0), Left and Right are both sqrt(9 + 4 + 100) = 10.6 away, so the list
// order decides. Hidden at 4.5 and Behind at 3.6 are nearer and would win if visibility were not
// tested. The culling mask of -17 has every bit set but bit 4, the layer that Hidden is on.
TEST_F(Mirror, ChoosesTheNearestVisibleSurfaceAndTheFirstOfEquals) {
  const struct {
    const char* list;
    const char* chosen;
  } cases[] = {{R"(["Left", "Right"])", "Left"},
               {R"(["Right", "Left"])", "Right"},
               {R"(["Hidden", "Behind", "Right"])", "Right"},
               {R"(["Hidden", "Behind"])", ""}};
  for (const auto& c : cases) {
    load(c.list);
    world.frame(2);  // the first frame renders; visibility is known from then on
    EXPECT_EQ(mirrored(), c.chosen) << c.list;
  }
}

TEST_F(Mirror, HelperCameraRendersOnlyWhenAskedIntoAHalfSizeTextureBoundToTheMaterials) {
  load(R"(["Left"])");
  const eng::MaterialPtr material = fx().reflectiveMaterials[0];
  // Read before the first frame, while the effect has not yet bound its own texture, so it can be
  // compared after switching off.
  const eng::TexturePtr before = material->texture("_ReflectionTex");
  world.frame(2);
  eng::Camera* cam = helper();
  ASSERT_NE(cam, nullptr);
  // A disabled camera is left out of the normal rendering; the effect renders it when it needs the
  // picture.
  EXPECT_FALSE(cam->enabled());
  EXPECT_EQ(cam->cullingMask, 5);
  ASSERT_NE(cam->targetTexture, nullptr);
  EXPECT_EQ(cam->targetTexture->width, 640);
  EXPECT_EQ(cam->targetTexture->height, 360);
  EXPECT_EQ(cam->targetTexture->format, eng::RenderTextureFormat::ARGB32);
  EXPECT_EQ(material->texture("_ReflectionTex"), cam->targetTexture->color);
  EXPECT_EQ(world.render().mainCamera(), world.find<eng::Camera>("Main Camera"));
  // A reflection reverses the winding of triangles, so culling is inverted for the mirror render.
  // Left inverted, the main view would show back faces.
  EXPECT_FALSE(world.render().invertCulling()) << "restored after the mirror render";
  // No frame is run after this, so the old texture has to be put back by the switching off itself.
  world.find<CSB_ReflectionFx>("Mirror")->setEnabled(false);
  EXPECT_EQ(material->texture("_ReflectionTex"), before) << "switching off restores";
}

// The reflection acts on world points before the main view does, so it stands on the right of the
// product. The floor is at height 0 and the clip offset raises the plane to 0.07. The camera at
// height 2 is therefore mirrored to 2 * 0.07 - 2 = -1.86.
TEST_F(Mirror, HelperViewIsTheMainViewTimesTheReflection) {
  load(R"(["Left"])");
  world.frame(2);
  eng::Camera* main = world.find<eng::Camera>("Main Camera");
  const glm::mat4 r = reflectionMatrix({0, 1, 0, -0.07f});
  const glm::mat4 want = main->worldToCameraMatrix() * r;
  const glm::mat4 got = helper()->worldToCameraMatrix();
  for (int c = 0; c < 4; ++c)
    expectNear(got[c], want[c], "view column");
  EXPECT_NEAR(helper()->transform().position().y, 0.14f - 2.0f, 1e-4);
  // The oblique near plane: the mirror plane itself projects onto the near plane.
  const glm::vec4 clip = helper()->projectionMatrix() * got * glm::vec4(-3, 0.07f, 10, 1);
  EXPECT_NEAR(clip.z / clip.w, -1, 1e-3);
}

// The extra object carries the helper's name but no camera. The effect has to adopt it and add the
// camera, which a count of one object and a non-null component show together.
TEST_F(Mirror, SixteenBitColourAndAnExistingHelperObjectAreTakenUp) {
  load(R"(["Left"])", "\"RGB565\"", R"({"name": "MirrorReflectionMain Camera"})");
  world.frame(2);
  eng::GameObject* go = world.engine().find("MirrorReflectionMain Camera");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(world.alive("MirrorReflectionMain Camera"), 1);
  ASSERT_NE(go->getComponent<eng::Camera>(), nullptr);
  EXPECT_EQ(go->getComponent<eng::Camera>()->targetTexture->format,
            eng::RenderTextureFormat::RGB565);
}

TEST_F(Mirror, ADestroyedHelperIsMadeAgain) {
  load(R"(["Left"])");
  world.frame(2);
  world.engine().destroy(world.engine().find("MirrorReflectionMain Camera"));
  world.frame(2);
  EXPECT_NE(helper(), nullptr);
  // The material must follow the new helper's target; keeping the old binding would leave it on a
  // texture that is no longer drawn to.
  EXPECT_EQ(fx().reflectiveMaterials[0]->texture("_ReflectionTex"), helper()->targetTexture->color);
}

// A device that lacks render textures altogether, or their 16-bit format.
class LimitedRenderer : public eng::NullRenderer {
 public:
  explicit LimitedRenderer(eng::RendererCaps caps) : caps_(caps) {}
  // Only the reported capabilities differ; the rest is inherited from the null renderer.
  eng::RendererCaps caps() const override { return caps_; }

 private:
  eng::RendererCaps caps_;
};

// Without render textures the component disables itself and makes no helper. With them but without
// the 16-bit format, a scene that asks for RGB565 gets the default format and the mirror keeps
// running.
TEST(MirrorDevice, WithoutRenderTexturesItSwitchesOffAndWithout565ItTakesTheDefault) {
  const struct {
    bool textures, rgb565;
    bool runs;
    eng::RenderTextureFormat format;
  } cases[] = {{false, false, false, {}},
               {true, false, true, eng::RenderTextureFormat::Default},
               {true, true, true, eng::RenderTextureFormat::RGB565}};
  for (const auto& c : cases) {
    eng::RendererCaps caps;
    caps.renderTextures = c.textures;
    caps.formatARGB32 = c.textures;
    caps.formatRGB565 = c.rgb565;
    // The renderer is handed over when the world is made, so each case needs a world of its own,
    // and the Mirror fixture with its ready-made world can't serve here.
    EffectsWorld world(std::make_unique<LimitedRenderer>(caps));
    std::string text = kMirrorScene;
    text.replace(text.find("%LIST%"), 6, R"(["Left"])");
    text.replace(text.find("%DEPTH%"), 7, R"("RGB565")");
    world.scene(225, text);
    world.load(225);
    world.frame(3);
    EXPECT_EQ(world.find<CSB_ReflectionFx>("Mirror")->enabled(), c.runs);
    eng::Camera* helper = world.find<eng::Camera>("MirrorReflectionMain Camera");
    // Compares existence with the expectation both ways, so a helper made on a device without
    // render textures fails too.
    ASSERT_EQ(helper != nullptr, c.runs) << "render textures " << c.textures;
    if (helper) {
      EXPECT_EQ(helper->targetTexture->format, c.format) << "565 " << c.rgb565;
    }
  }
}

TEST_F(Mirror, NoMainCameraRendersNothing) {
  load(R"(["Left"])");
  world.frame(2);
  const eng::TexturePtr bound = fx().reflectiveMaterials[0]->texture("_ReflectionTex");
  world.engine().destroy(world.engine().find("Main Camera"));
  // The helper is removed as well, because a surviving one would hide whether a new one is made.
  // The test above shows that it does come back while there is a main camera.
  world.engine().destroy(world.engine().find("MirrorReflectionMain Camera"));
  world.frame(3);
  EXPECT_EQ(helper(), nullptr) << "no helper made again without a camera to serve";
  EXPECT_EQ(fx().reflectiveMaterials[0]->texture("_ReflectionTex"), bound) << "last one kept";
}

TEST_F(Mirror, LowQualityRendersNoMirrorUntilHighComesBack) {
  load(R"(["Left"])");
  // Set before the first frame, so the mirror hasn't run yet and the material has no reflection
  // texture to begin with.
  world.engine().setQualityLevel(0);
  world.frame(3);
  EXPECT_EQ(helper(), nullptr);
  EXPECT_EQ(fx().reflectiveMaterials[0]->texture("_ReflectionTex"), nullptr);
  world.engine().setQualityLevel(1);
  world.frame(2);
  ASSERT_NE(helper(), nullptr);
  EXPECT_EQ(fx().reflectiveMaterials[0]->texture("_ReflectionTex"), helper()->targetTexture->color);
}

// Loads the real scene instead of the template. Three quarters of 1280x720 is 960x540.
TEST_F(Mirror, TheMirrorTestSceneMirrorsItsFloorAtThreeQuarterSize) {
  ASSERT_TRUE(world.ready());
  world.realScene(225);
  world.load(225);
  world.frame(3);
  auto* shipped = world.find<CSB_ReflectionFx>("Mirror FX");
  ASSERT_NE(shipped->reflectiveSurfaceHeight, nullptr);
  EXPECT_EQ(shipped->reflectiveSurfaceHeight->gameObject().name(), "Floor");
  eng::Camera* cam = world.find<eng::Camera>("Mirror FXReflectionMain Camera");
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->targetTexture->width, 960);
  EXPECT_EQ(cam->targetTexture->height, 540);
  // The bit of the floor's layer must be clear in the helper's mask, otherwise the mirror surface
  // would appear in its own reflection.
  EXPECT_EQ(cam->cullingMask & (1 << world.engine().find("Floor")->layer()), 0)
      << "the mirror does not draw itself";
}

// Enum fields accept a number or the exact name. 3 lies past High, which is 2, and "rgb565" fails
// because case counts. A bad value must stop the load with an error naming the scene file, the
// object, the field and what is accepted.
TEST_F(Mirror, SettingsReadByNameOrNumberAndBadOnesNameTheField) {
  ASSERT_TRUE(world.ready());
  world.scene(226, R"({"objects": [{"name": "Mirror", "components": [{"type": "CSB_ReflectionFx",
    "resolution": 0, "ColorDepth": "RGB565", "replacementShader": "unlit"}]}]})");
  world.load(226);
  auto* read = world.find<CSB_ReflectionFx>("Mirror");
  EXPECT_EQ(read->resolution, ReflectionRenderResolution::Low);
  EXPECT_EQ(read->ColorDepth, RenderColorDepth::RGB565);
  EXPECT_EQ(read->replacementShader, eng::ShaderKind::Unlit);
  const struct {
    const char* field;
    const char* value;
    const char* says;
  } bad[] = {{"resolution", "\"Ultra\"", "Low, Medium, High"},
             {"resolution", "3", "Low, Medium, High"},
             {"ColorDepth", "\"rgb565\"", "RGB565, ARGB32"},
             {"replacementShader", "\"glass\"", "shader kind"}};
  for (const auto& b : bad) {
    // The raw string ends with the opening quote of the field name, so the pieces join to text
    // such as "resolution": 3 inside the component.
    world.scene(227, std::string(R"({"objects": [{"name": "Mirror", "components": [
      {"type": "CSB_ReflectionFx", ")") +
                         b.field + "\": " + b.value + "}]}]}");
    try {
      world.load(227);
      // Reached only when the load did not throw, which would otherwise pass unnoticed.
      ADD_FAILURE() << b.field << " " << b.value << " loaded";
    } catch (const std::exception& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("scenes/227.json"), std::string::npos) << what;
      EXPECT_NE(what.find("'Mirror'"), std::string::npos) << what;
      EXPECT_NE(what.find(b.field), std::string::npos) << what;
      EXPECT_NE(what.find(b.says), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace game
