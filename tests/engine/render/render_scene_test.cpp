/*
 * Runs the engine on a renderer that draws nothing and checks the render module through what it
 * reports: which static meshes were merged, what was visible, and which mesh descriptions a scene
 * may use. Materials and scenes are written as JSON into a test world, loaded, and stepped with
 * frame(). Batches and visibility are settled at a render, so a change to an object counts only
 * after the next frame, and the tests place their frame() calls accordingly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/assets.h"
#include "engine/render/render_components.h"
#include "tests/engine/core/test_world.h"

namespace eng {
namespace {

// Scenery of boxes: four of material "a" ("A0".."A3"), one of "b", one of "a" far off that casts no
// shadow, and one of "a" under an object with a behaviour.
class Batches : public ::testing::Test {
 protected:
  void SetUp() override { open(); }
  // Replaces any earlier world with a fresh one, so a test can call it again in a loop. Pointers
  // and references taken from the old world are dead afterwards. The component types and assets
  // are registered before the load because the scene names them.
  void open() {
    world_ = std::make_unique<test::TestWorld>();
    registerRenderComponents(world_->registry());
    registerRenderAssets(world_->engine().assets());
    world_->engine().addSystem(std::make_unique<RenderModule>(std::make_unique<NullRenderer>()));
    world_->write("materials/a.json", R"({"shader": "lit", "color": [1, 0, 0, 1]})");
    world_->write("materials/b.json", R"({"shader": "lit", "color": [0, 1, 0, 1]})");
    std::string objects = R"({"name": "Cam", "position": [0, 2, -20], "components": [
        {"type": "Camera"}]})";
    // The text in more is spliced in right after the material, still inside the component's
    // braces, so it has to begin with a comma.
    auto box = [&](const std::string& name, float x, const char* material, const char* more = "") {
      objects += R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
                 R"(, 0, 0], "components": [{"type": "MeshRenderer", "mesh": "box",
                 "material": "materials/)" +
                 material + R"(.json")" + more + "}]}";
    };
    for (int i = 0; i < 4; ++i)
      box("A" + std::to_string(i), i * 2.0f, "a");
    box("B", 10, "b");
    box("Far", 300, "a", R"(, "castShadows": false)");
    // Carried has the same mesh, material and shadow settings as the A boxes, so only the Recorder
    // on its parent can be what keeps it out of their batch.
    objects += R"(, {"name": "Mover", "components": [{"type": "Recorder"}], "children": [
        {"name": "Carried", "components": [{"type": "MeshRenderer", "mesh": "box",
        "material": "materials/a.json"}]}]})";
    world_->scene(1, R"({"name": "scenery", "objects": [)" + objects + "]}");
    world_->engine().loadSceneNow(1);
    // Batches are made at the first render after a load; without this frame the tests would start
    // with none.
    world_->frame();
  }

  MeshRenderer* renderer(const char* name) {
    return world_->engine().find(name)->getComponent<MeshRenderer>();
  }
  const StaticBatches& batches() { return world_->engine().system<RenderModule>()->batches(); }
  // Gives the index of the batch that holds the named object's renderer, or -1 when it is in none.
  // The object must still exist, as the lookup result is used without a check.
  int batchOf(const char* name) { return batches().batchOf(renderer(name)); }
  size_t mergedVertices(int batch) { return batches().items().at(batch).mesh->positions.size(); }

  std::unique_ptr<test::TestWorld> world_;
};

TEST_F(Batches, SceneryThatStaysPutIsMergedByMaterialAndShadows) {
  ASSERT_EQ(batches().size(), 1);
  for (const char* name : {"A0", "A1", "A2", "A3"})
    EXPECT_EQ(batchOf(name), 0) << name;
  EXPECT_EQ(batchOf("B"), -1) << "alone with its material";
  EXPECT_EQ(batchOf("Far"), -1) << "alone with its shadow settings";
  EXPECT_EQ(batchOf("Carried"), -1) << "a behaviour above it may move it";
  EXPECT_EQ(mergedVertices(0), 4 * renderer("A0")->mesh->positions.size());
  // The A boxes stand at x = 0, 2, 4 and 6 and reach 0.5 to each side, so the merged mesh runs
  // from 0 - 0.5 to 6 + 0.5. Vertices left in each box's own space would give -0.5 to 0.5.
  const Bounds b = batches().items()[0].mesh->bounds();
  EXPECT_FLOAT_EQ(b.min.x, -0.5f) << "in world space";
  EXPECT_FLOAT_EQ(b.max.x, 6.5f);

  world_->frame();
  const FrameDesc f = world_->engine().system<RenderModule>()->buildFrame(world_->engine());
  ASSERT_EQ(f.batches.size(), 1u);
  int batched = 0;
  // Each comparison adds 1 or 0, so the sum is the number of items that belong to batch 0.
  for (const DrawItem& it : f.items)
    batched += it.batch == 0;
  EXPECT_EQ(batched, 4) << "each member stays an item of the frame, for culling";
}

// Whatever a behaviour does to a member later, it leaves the batch for good and the rest is merged
// again without it.
TEST_F(Batches, AMemberThatChangesLeavesItsBatchForGood) {
  // Each entry is one way to change A1. A change gets both the object and its renderer, since some
  // act on the one and some on the other.
  const std::vector<std::pair<const char*, std::function<void(GameObject&, MeshRenderer&)>>>
      changes = {
          {"moved",
           [](GameObject& o, MeshRenderer&) {
             o.transform().setPosition({1, 5, 0});
           }},
          {"switched off", [](GameObject& o, MeshRenderer&) { o.setActive(false); }},
          {"renderer disabled", [](GameObject&, MeshRenderer& r) { r.setEnabled(false); }},
          {"own material",
           [](GameObject&, MeshRenderer& r) {
             r.material().setColor({0, 0, 1, 1});
           }},
          {"other mesh", [](GameObject&, MeshRenderer& r) { r.mesh = makeSphere(); }},
          {"a stand-in", [](GameObject&, MeshRenderer& r) { r.farMesh = makeSphere(); }},
          {"a farther stand-in",
           [](GameObject&, MeshRenderer& r) { r.fartherMesh = makeSphere(); }},
      };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    // A member that has left does not come back, so every case needs a new world; in a shared one
    // A1 would already be out after the first change.
    open();
    const size_t boxVertices = renderer("A0")->mesh->positions.size();
    GameObject& object = *world_->engine().find("A1");
    MeshRenderer& changed = *renderer("A1");
    change(object, changed);
    world_->frame();
    EXPECT_EQ(batches().batchOf(&changed), -1);
    for (const char* name : {"A0", "A2", "A3"})
      EXPECT_EQ(batchOf(name), 0) << name;
    EXPECT_EQ(mergedVertices(0), 3 * boxVertices);
    // Undoes the two cases that switched something off and changes nothing in the others. The two
    // frames then give A1 the chance to be merged again, which must not happen.
    object.setActive(true);
    changed.setEnabled(true);
    world_->frame(2);
    EXPECT_EQ(batches().batchOf(&changed), -1) << "not merged again";
  }
}

TEST_F(Batches, PutBackWhereItWasAMemberStays) {
  Transform& t = world_->engine().find("A1")->transform();
  // Writes the position it already has, so the call alone must not take a member out; only a real
  // change of place does.
  t.setPosition(t.position());
  world_->frame();
  EXPECT_EQ(batchOf("A1"), 0);
}

TEST_F(Batches, DestroyedMembersLeaveAndTheLastOneDrawsAlone) {
  for (const char* name : {"A0", "A1", "A2"})
    world_->engine().destroy(world_->engine().find(name));
  // Three of the four are gone, and a single mesh is not worth a batch: the count drops to 0 and
  // A3 goes back to -1 rather than staying in a batch of one.
  world_->frame(2);
  EXPECT_EQ(batches().size(), 0);
  EXPECT_EQ(batchOf("A3"), -1);
  const FrameDesc f = world_->engine().system<RenderModule>()->buildFrame(world_->engine());
  EXPECT_TRUE(f.batches.empty());
}

TEST_F(Batches, ANewSceneMakesItsOwnBatches) {
  // Loads the same scene over itself. One batch at index 0 shows that the old scene's batch was
  // dropped and not kept beside the new one.
  world_->engine().loadSceneNow(1);
  world_->frame();
  ASSERT_EQ(batches().size(), 1);
  EXPECT_EQ(batchOf("A0"), 0);
}

// Stand-ins of the members are merged into the batch's mesh after the members' meshes, level by
// level; a member without one stands in for itself by its nearer stand-in, else its mesh, so
// nothing is merged twice.
TEST_F(Batches, FarStandInsAreMergedAfterTheMembers) {
  const size_t box = renderer("A0")->mesh->positions.size();
  EXPECT_EQ(mergedVertices(0), 4 * box) << "no stand-ins, nothing more";
  const MeshPtr coarse = makeSphere(0.5f, 6, 4), coarser = makeSphere(0.5f, 4, 3);
  world_->engine().loadSceneNow(1);  // the batches are made at the first render after a load
  renderer("A1")->farMesh = coarse;
  renderer("A2")->farMesh = coarse;
  renderer("A2")->fartherMesh = coarser;
  world_->frame();
  ASSERT_EQ(batches().size(), 1);
  EXPECT_EQ(mergedVertices(0), 4 * box + 2 * coarse->positions.size() + coarser->positions.size());
  const size_t boxIndices = renderer("A0")->mesh->indices.size();
  const size_t farStart = 4 * boxIndices, coarseIndices = coarse->indices.size();
  // The range of indices, first and count, that a member should draw from the merged mesh at one
  // level: standIn 0 is farMesh and 1 is fartherMesh.
  struct Part {
    const char* name;
    int standIn;
    size_t first, count;
  };
  const Part parts[] = {
      {"A0", 0, 0, boxIndices},  // its own mesh
      {"A1", 0, farStart, coarseIndices},
      {"A1", 1, farStart, coarseIndices},  // its only stand-in
      {"A2", 0, farStart + coarseIndices, coarseIndices},
      {"A2", 1, farStart + 2 * coarseIndices, coarser->indices.size()},
      {"A3", 1, 3 * boxIndices, boxIndices},
  };
  for (const Part& p : parts) {
    SCOPED_TRACE(std::string(p.name) + " stand-in " + std::to_string(p.standIn));
    DrawItem item;
    batches().place(renderer(p.name), item);
    EXPECT_EQ(item.far[p.standIn].batchFirst, p.first);
    EXPECT_EQ(item.far[p.standIn].batchCount, p.count);
  }
}

// Round primitives take a detail; a malformed one is refused with the scene file, not drawn as
// something else.
// A renderer that draws nothing culls only when asked, and must still answer for the scene as it
// stood at the last render, not as it stands when asked.
TEST(UndrawnVisibility, AnswersForTheLastRenderWhateverMovedSince) {
  test::TestWorld world;
  registerRenderComponents(world.registry());
  registerRenderAssets(world.engine().assets());
  auto* module =
      world.engine().addSystem(std::make_unique<RenderModule>(std::make_unique<NullRenderer>()));
  world.write("materials/a.json", R"({"shader": "lit"})");
  auto box = [](const char* name, int z) {
    return std::string(R"({"name": ")") + name + R"(", "position": [0, 0, )" + std::to_string(z) +
           R"(], "components": [{"type": "MeshRenderer", "mesh": "box",
           "material": "materials/a.json"}]})";
  };
  world.scene(1, R"({"name": "view", "objects": [{"name": "Cam", "components": [
      {"type": "Camera"}]}, )" +
                     box("Ahead", 10) + ", " + box("Behind", -10) + "]}");
  world.engine().loadSceneNow(1);
  world.frame();
  GameObject& ahead = *world.engine().find("Ahead");
  GameObject& behind = *world.engine().find("Behind");
  auto seen = [](GameObject& o) { return o.getComponent<MeshRenderer>()->isVisible(); };

  // The two trade places with no frame in between. Culling against the present positions would
  // turn both answers round.
  ahead.transform().setPosition({0, 0, -10});
  behind.transform().setPosition({0, 0, 10});
  EXPECT_TRUE(seen(ahead)) << "seen at the render, though behind the camera now";
  EXPECT_FALSE(seen(behind));
  world.frame();
  EXPECT_FALSE(seen(ahead));
  EXPECT_TRUE(seen(behind));

  // Gone before anyone asked: a later renderer at the same address must not inherit it.
  const auto id = reinterpret_cast<std::uintptr_t>(behind.getComponent<MeshRenderer>());
  // Behind was visible at the last render, so a leftover entry would answer true. The id was taken
  // as a plain number before the destroy, as the renderer can't be touched after it.
  world.engine().destroy(&behind);
  world.frame();
  EXPECT_FALSE(module->renderer().wasVisible(id));
}

TEST(MeshField, RoundPrimitivesTakeFewerSegmentsAndBandsAndRefuseMalformedDetail) {
  struct Case {
    const char* mesh;
    MeshPtr expected;  // null: refused
  };
  // Bands are counted from 1 in the text but from 0 in makeSphereBands, both ends included: 2-7
  // becomes 1 to 6, and 1-8 of 8 is the whole sphere. Leaving out the bands after the segments
  // keeps 16. Refused are ranges that start at 0, pass the last band, run backwards or lack an
  // end, as well as trailing characters and details on a shape that takes none.
  const Case cases[] = {
      {"sphere", makeSphere(0.5f, 24, 16)},
      {"sphere:12x8", makeSphere(0.5f, 12, 8)},
      {"cylinder:12", makeCylinder(0.5f, 1.0f, 12)},
      {"capsule:10x4", makeCapsule(0.5f, 2.0f, 10, 4)},
      {"sphere:12", makeSphere(0.5f, 12, 16)},
      {"sphere:12x8:2-7", makeSphereBands(0.5f, 12, 8, 1, 6)},
      {"sphere:12x8:1-8", makeSphere(0.5f, 12, 8)},
      {"sphere:12:16-16", makeSphereBands(0.5f, 12, 16, 15, 15)},
      {"sphere:12x8:0-3", nullptr},
      {"sphere:12x8:3-9", nullptr},
      {"sphere:12x8:5-4", nullptr},
      {"sphere:12x8:2", nullptr},
      {"sphere:12x8:2-7x", nullptr},
      {"cylinder:12:1-2", nullptr},
      {"sphere:2x8", nullptr},
      {"sphere:12y8", nullptr},
      {"sphere:12x8x", nullptr},
      {"sphere:", nullptr},
      {"box:4", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mesh);
    test::TestWorld world;
    registerRenderComponents(world.registry());
    registerRenderAssets(world.engine().assets());
    world.engine().addSystem(std::make_unique<RenderModule>(std::make_unique<NullRenderer>()));
    world.scene(1, std::string(R"({"name": "round", "objects": [{"name": "Round", "components": [
        {"type": "MeshRenderer", "mesh": ")") +
                       c.mesh + R"("}]}]})");
    // A bad detail has to stop the load itself, so there is no object to look at afterwards.
    if (!c.expected) {
      EXPECT_THROW(world.engine().loadSceneNow(1), std::exception);
      continue;
    }
    world.engine().loadSceneNow(1);
    // Compares the numbers of vertices and indices, which follow from the detail; the positions
    // themselves are not compared.
    const MeshData& m = *world.engine().find("Round")->getComponent<MeshRenderer>()->mesh;
    EXPECT_EQ(m.positions.size(), c.expected->positions.size());
    EXPECT_EQ(m.indices.size(), c.expected->indices.size());
  }
}

}  // namespace
}  // namespace eng
