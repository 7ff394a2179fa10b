// The effects drawn for real in a GL context: the mirror shows what stands on the surface and
// nothing from below it, the lens drops cover the whole view and draw only where they bend it, and
// the sun's shadows come from every caster that can shade the view and no other.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "game/common/progress.h"
#include "game/effects/rain.h"
#include "game/effects/reflection.h"
#include "tests/game/effects/effects_fixture.h"

namespace game {
namespace {

using test::EffectsWorld;

class EffectsGl : public ::testing::Test {
 protected:
  void open(int w, int h) {
    world.reset();  // one window at a time: closing one ends the video subsystem
    world = std::make_unique<EffectsWorld>(true, w, h);
    if (!world->ready()) GTEST_SKIP() << "no GL context: " << world->error();
  }
  glm::vec4 pixel(glm::ivec2 p) {
    const auto v = world->render().renderer().readPixels(p.x, p.y, 1, 1);
    return glm::vec4(v[0], v[1], v[2], v[3]) / 255.0f;
  }
  glm::ivec2 project(const eng::Camera& c, const glm::vec3& point) {
    const glm::vec4 clip = c.projectionMatrix() * c.worldToCameraMatrix() * glm::vec4(point, 1);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::ivec2((ndc * 0.5f + 0.5f) * glm::vec2(c.pixelWidth(), c.pixelHeight()));
  }
  std::unique_ptr<EffectsWorld> world;
};

// A red box on the mirror floor, and a blue box under the floor, between the mirrored camera and
// the red box: only the oblique near plane keeps it out of the reflection.
const char* kMirror = R"({"objects": [
  {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -6], "rotation": [15, 0, 0],
   "components": [{"type": "Camera", "clearFlags": "color", "backgroundColor": [0, 0, 0, 1]}]},
  {"name": "Floor", "layer": 4, "scale": [10, 1, 10], "components": [
    {"type": "MeshRenderer", "mesh": "plane", "material": "materials/effects/mirror.json"}]},
  {"name": "Red", "position": [0, 0.75, 2], "scale": [1.5, 1.5, 1.5], "components": [
    {"type": "MeshRenderer", "mesh": "box", "material": "materials/effects/mirror_red.json"}]},
  {"name": "Under", "position": [0, -0.8, -2.5], "components": [
    {"type": "MeshRenderer", "mesh": "box", "material": "materials/effects/mirror_blue.json"}]},
  {"name": "Mirror", "components": [{"type": "CSB_ReflectionFx", "reflectiveObjects": ["Floor"],
    "reflectionMask": -17, "reflectiveMaterials": ["materials/effects/mirror.json"]}]}
]})";

TEST_F(EffectsGl, MirrorShowsTheBoxOnTheFloorAndNothingFromBelowIt) {
  open(640, 360);
  world->scene(225, kMirror);
  world->load(225);
  world->frame(3);
  const eng::Camera& cam = *world->find<eng::Camera>("Main Camera");
  // The image of the red box's front face in the plane y = 0.07.
  const glm::ivec2 image = project(cam, {0, 0.14f - 0.75f, 1.25f});
  const glm::ivec2 bareFloor = project(cam, {3.5f, 0, -2});
  const glm::vec4 shown = pixel(image);
  EXPECT_GT(shown.r, shown.g + 0.2f) << "red reflected";
  EXPECT_GT(shown.r, shown.b + 0.2f) << "not the blue box under the floor";
  const glm::vec4 floor = pixel(bareFloor);
  EXPECT_LT(floor.r, floor.b) << "the floor elsewhere keeps its own colour";
  world->find<CSB_ReflectionFx>("Mirror")->setEnabled(false);
  world->frame();
  const glm::vec4 off = pixel(image);
  EXPECT_LT(off.r, off.b) << "switched off, the floor shows no reflection";
}

TEST_F(EffectsGl, ScreenDropsCoverTheWholeViewWhicheverWayRound) {
  const glm::ivec2 screens[] = {{480, 270}, {270, 480}, {300, 300}};
  for (const glm::ivec2 s : screens) {
    open(s.x, s.y);
    world->scene(3, R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "position": [4, 1, 2], "rotation": [10, 40, 0],
       "components": [{"type": "Camera", "fieldOfView": 70, "clearFlags": "color",
                       "backgroundColor": [0, 0, 0, 1]}],
       "children": [{"name": "Drops", "components": [
         {"type": "MeshRenderer", "mesh": "quad", "material": "materials/effects/mirror_red.json"},
         {"type": "ScreenDrops"}]}]}]})");
    world->load(3);
    world->frame(2);
    world->find<eng::MeshRenderer>("Drops")->material().setShader(eng::ShaderKind::Unlit);
    world->frame();
    for (const glm::ivec2 p : {glm::ivec2(2, 2), glm::ivec2(s.x - 3, 2), glm::ivec2(2, s.y - 3),
                               glm::ivec2(s.x - 3, s.y - 3), s / 2}) {
      EXPECT_GT(pixel(p).r, 0.5f) << s.x << "x" << s.y << " at " << p.x << ", " << p.y;
    }
  }
}

// The shipped lens drops draw a cover of their quad, only the cells where a drop bends anything.
// Before the sky's gradient, the camera rolled so that it runs across the view both ways, and with
// every frame of the drops' normal map, the view is the one the whole quad gives: nowhere does a
// drop lose a piece. (Where no drop is, the quad moved the picture by a tenth of a pixel, which a
// smooth picture does not show.)
TEST_F(EffectsGl, LensDropsDrawTheirCoverAndLookAsTheWholeQuadDoes) {
  open(640, 480);
  world->scene(3, R"({"settings": {"skybox": "materials/city/sky.json"}, "objects": [
    {"name": "Cam", "tag": "MainCamera", "rotation": [0, 0, 45],
     "components": [{"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.3}],
     "children": [{"name": "Drops", "components": [
       {"type": "MeshRenderer", "mesh": "textures/world/fx/screen_drops_cover.obj",
        "material": "materials/effects/screen_drops.json"},
       {"type": "ScreenDrops"},
       {"type": "RainAnimator", "framesPerSecond": 0, "frames": [
         "textures/world/fx/screen_drops_normal.png", "textures/world/fx/screen_drops_normal_0.png",
         "textures/world/fx/screen_drops_normal_1.png", "textures/world/fx/screen_drops_normal_2.png",
         "textures/world/fx/screen_drops_normal_3.png"]}]}]}]})");
  world->load(3);
  world->frame(2);
  auto* animator = world->find<RainAnimator>("Drops");
  animator->setEnabled(false);
  auto* drops = world->find<eng::MeshRenderer>("Drops");
  const eng::MeshPtr cover = drops->mesh, quad = eng::makeQuad(1, 1);
  ASSERT_NE(cover->name, "Quad");
  auto picture = [&](const eng::MeshPtr& mesh) {
    drops->mesh = mesh;
    world->frame();
    return world->render().renderer().readPixels(0, 0, 640, 480);
  };
  for (const eng::TexturePtr& map : animator->frames) {
    drops->material().setTexture("_BumpMap", map);
    drops->material().setFloat("_BumpAmt", 30);
    const std::vector<std::uint8_t> whole = picture(quad), covered = picture(cover);
    int differ = 0, bent = 0;
    for (size_t i = 0; i < whole.size(); ++i)
      differ += std::abs(whole[i] - covered[i]) > 3;
    drops->setEnabled(false);
    const std::vector<std::uint8_t> bare = picture(cover);
    drops->setEnabled(true);
    for (size_t i = 0; i < whole.size(); ++i)
      bent += std::abs(whole[i] - bare[i]) > 3;
    EXPECT_EQ(differ, 0) << map->name;
    EXPECT_GT(bent, 2000) << map->name << ": the drops bend the sky";
  }
}

// Level 1 as shipped, at HIGH, with red boxes added where the camera does not see them.
class ShippedShadows : public EffectsGl {
 protected:
  struct Box {
    const char* name;
    glm::vec3 at;
  };
  void start(const std::vector<Box>& boxes) {
    open(800, 600);
    std::ifstream in(std::string(QM_DATA_DIR) + "/scenes/1.json");
    std::string text(std::istreambuf_iterator<char>(in), {});
    std::string added;
    for (const Box& b : boxes) {
      added += std::string(R"({"name": ")") + b.name + R"(", "position": [)" +
               std::to_string(b.at.x) + "," + std::to_string(b.at.y) + "," +
               std::to_string(b.at.z) + R"(], "scale": [6, 6, 6], "components": [
               {"type": "MeshRenderer", "mesh": "box",
                "material": "materials/effects/mirror_red.json"}]},)";
    }
    const std::string head = "\"objects\": [";
    text.insert(text.find(head) + head.size(), added);
    world->scene(1, text);
    world->engine().store().setInt(keys::QualityLevel, 1);
    world->load(1);
    world->frame(3);
  }
  // The primitives one frame sends down, the shadow map's included, and the picture it leaves.
  unsigned frame(std::vector<std::uint8_t>* picture) {
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    world->frame();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint primitives = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
    glDeleteQueries(1, &query);
    *picture = world->render().renderer().readPixels(0, 0, 800, 600);
    return primitives;
  }
  int batchOf(const char* name) {
    return world->render().batches().batchOf(world->find<eng::MeshRenderer>(name));
  }
};

// A box behind the camera, towards the sun, throws its shadow into the view; a box merged with it
// far above and one far aside cannot, and cost the shadow map nothing.
TEST_F(ShippedShadows, CastersOutOfSightStillShadeTheViewAndThoseThatCannotAreLeftOut) {
  start({});
  const eng::Camera& cam = *world->render().mainCamera();
  const glm::vec3 sun = world->find<eng::Light>("Sun")->transform().forward();
  const glm::vec3 ahead = cam.transform().position() + cam.transform().forward() * 6.0f;
  const glm::vec3 behind = ahead - sun * 30.0f, above = behind + glm::vec3(0, 300, 0),
                  aside = ahead + glm::vec3(600, 0, 0);
  const eng::Frustum view =
      eng::Frustum::fromMatrix(cam.projectionMatrix() * cam.worldToCameraMatrix());
  for (const glm::vec3& p : {behind, above, aside})
    ASSERT_FALSE(view.intersects(glm::translate(glm::mat4(1.0f), p), glm::vec3(-3), glm::vec3(3)));
  std::vector<std::uint8_t> plain, shaded, withOthers;
  frame(&plain);

  start({{"Behind", behind}});
  const unsigned alone = frame(&shaded);
  int darker = 0;
  for (size_t i = 0; i < plain.size(); i += 4)
    darker +=
        plain[i] + plain[i + 1] + plain[i + 2] > shaded[i] + shaded[i + 1] + shaded[i + 2] + 60;
  EXPECT_GT(darker, 2000) << "the box's shadow in view";

  start({{"Behind", behind}, {"Above", above}, {"Aside", aside}});
  ASSERT_GE(batchOf("Behind"), 0);
  ASSERT_EQ(batchOf("Above"), batchOf("Behind"));
  EXPECT_EQ(frame(&withOthers), alone) << "triangles of boxes that cannot shade the view";
  EXPECT_TRUE(withOthers == shaded);
}

}  // namespace
}  // namespace game
