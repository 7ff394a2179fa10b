/*
 * Loads scenes and templates from JSON and checks the objects, fields and references that come
 * out, or the error when a file is wrong. Each test writes its files into a TestWorld, loads scene
 * 1 and looks objects up by name. Templates must be written before the scene that names them is
 * loaded. The error cases run from one table of bad scenes, each tried while a good scene is
 * loaded, which must survive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/core/test_world.h"

namespace eng::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

TEST(SceneFile, FieldsOfEveryKindAreRead) {
  TestWorld w;
  w.write("templates/spark.json", R"({"name": "Spark"})");
  w.scene(1, R"({"objects": [
    {"name": "Target", "components": [{"type": "Recorder"}]},
    {"name": "Holder", "position": [1, 2, 3], "rotation": [0, 90, 0], "components": [
      {"type": "Fields", "count": 7, "speed": 2.5, "flag": true, "text": "hi",
       "offset": [1, 0, -1], "tint": "#ff000080", "target": "Target", "recorder": "Target",
       "prefab": "spark", "list": ["Target", ".", null]}]}
  ]})");
  w.engine().loadSceneNow(1);
  // Fields has one member for each kind of value. The same name, Target, gives the object itself
  // in target but its Recorder component in recorder: the type of the field decides.
  auto* f = w.engine().find("Holder")->getComponent<Fields>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->count, 7);
  EXPECT_FLOAT_EQ(f->speed, 2.5f);
  EXPECT_TRUE(f->flag);
  EXPECT_EQ(f->text, "hi");
  EXPECT_EQ(f->offset, glm::vec3(1, 0, -1));
  EXPECT_FLOAT_EQ(f->tint.r, 1.0f);
  // Colours are written as red, green, blue and alpha in hex: 80 is 128 of 255.
  EXPECT_NEAR(f->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(f->target.get(), w.engine().find("Target"));
  EXPECT_EQ(f->recorder.get(), w.engine().find("Target")->getComponent<Recorder>());
  ASSERT_TRUE(f->prefab);
  EXPECT_EQ(f->prefab->root.name, "Spark");
  // The null item keeps its place as an empty reference, so the list has three entries, and "."
  // stands for the object that holds the component.
  ASSERT_EQ(f->list.size(), 3u);
  EXPECT_EQ(f->list[1].get(), w.engine().find("Holder"));
  EXPECT_FALSE(f->list[2]);
  // The rotation is in degrees: 90 about y is a quarter turn that leaves forward pointing along x.
  EXPECT_NEAR(f->gameObject().transform().forward().x, 1.0f, 1e-5);
}

TEST(SceneFile, TemplateCopiesResolveInsideThemselvesAndTakeOverrides) {
  TestWorld w;
  w.write("templates/gate.json", R"({"name": "Gate", "children": [
      {"name": "Bar", "components": [{"type": "Recorder"}]},
      {"name": "Logic", "components": [{"type": "Fields", "target": "Bar", "count": 1}]}]})");
  // The key in set names a child and its component, Logic:Fields. The override belongs to GateA
  // alone, so GateB still has the template's count of 1. Lamp lies outside the template, so a
  // reference given in an override must be able to reach the scene's own objects.
  w.scene(1, R"({"objects": [
    {"name": "Lamp"},
    {"template": "gate", "name": "GateA", "set": {"Logic:Fields": {"count": 5, "list": ["Lamp"]}}},
    {"template": "gate", "name": "GateB", "position": [0, 0, 10]}
  ]})");
  w.engine().loadSceneNow(1);
  // Both gates have a child called Logic, so the lookup starts from the gate and not from the
  // engine.
  auto logic = [&](const char* gate) {
    return w.engine().find(gate)->transform().find("Logic")->gameObject().getComponent<Fields>();
  };
  EXPECT_EQ(logic("GateA")->count, 5);
  EXPECT_EQ(logic("GateB")->count, 1);
  // Each copy also has its own Bar. A lookup by name across the scene could tie both gates to the
  // same one.
  EXPECT_EQ(logic("GateA")->target.get(),
            &w.engine().find("GateA")->transform().find("Bar")->gameObject());
  EXPECT_EQ(logic("GateB")->target.get(),
            &w.engine().find("GateB")->transform().find("Bar")->gameObject());
  EXPECT_EQ(logic("GateA")->list.at(0).get(), w.engine().find("Lamp"));
  EXPECT_EQ(w.engine().find("GateB")->transform().position().z, 10.0f);
}

// A template's root component naming a child that is a template copy itself, in a template that
// another one builds on: the reference still resolves from the root that wrote it.
TEST(SceneFile, ARootNamesAChildThatIsATemplateCopyThroughALayerOfTemplates) {
  TestWorld w;
  w.write("templates/burst.json", R"({"name": "Burst", "components": [{"type": "Recorder"}]})");
  // The child gives no name of its own and takes Burst from its template, so the target can only
  // be found once that copy has its name. Jet then renames the root and adds Nozzle, and Burst
  // must still be there beside it.
  w.write("templates/volume.json", R"({"name": "Volume",
      "components": [{"type": "Fields", "target": "Burst"}],
      "children": [{"template": "burst"}]})");
  w.write("templates/jet.json", R"({"template": "volume", "name": "Jet",
      "children": [{"name": "Nozzle"}]})");
  w.scene(1, R"({"objects": [{"template": "jet"}]})");
  w.engine().loadSceneNow(1);
  eng::GameObject* jet = w.engine().find("Jet");
  ASSERT_NE(jet, nullptr);
  EXPECT_EQ(jet->getComponent<Fields>()->target.get(),
            &jet->transform().find("Burst")->gameObject());
}

// One scene that must be refused. A null scene means that no file is written, and the error has to
// contain every string in mustMention. gtest finds PrintTo and shows the case's name instead of
// the raw bytes of the struct.
struct BadFile {
  const char* name;
  const char* scene;
  std::vector<const char*> mustMention;
  friend void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }
};

class SceneFileErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(SceneFileErrors, NameTheFileObjectAndFieldAndChangeNothing) {
  TestWorld w;
  w.write("templates/ok.json", R"({"name": "Ok"})");
  w.scene(1, R"({"objects": [{"name": "Before"}]})");
  w.engine().loadSceneNow(1);
  if (GetParam().scene) w.scene(2, GetParam().scene);
  w.engine().loadScene(2);
  // loadScene only asks for the load. It happens in this frame, so the error can't be read
  // earlier.
  w.frame();
  EXPECT_EQ(w.engine().sceneIndex(), 1) << "a bad scene keeps the current one";
  EXPECT_NE(w.engine().find("Before"), nullptr);
  const std::string error = w.engine().lastLoadError();
  // The scene's path is expected in every case, also when the fault lies in a template it uses.
  EXPECT_THAT(error, HasSubstr("scenes/2.json"));
  for (const char* word : GetParam().mustMention)
    EXPECT_THAT(error, HasSubstr(word));
}

// The misspelt keys are deliberate: an unknown key is an error, not something to skip. Likewise
// 1.5 for a whole number is refused, not cut to 1. List items count from 0, so the 3 in ["Ball",
// 3] is item 1. The object in badOverride has no name in the scene, so the error calls it Ok,
// after its template.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileErrors,
    ::testing::Values(
        BadFile{"syntax", R"({"objects": [)", {"not valid JSON"}},
        BadFile{"unknownClass",
                R"({"objects": [{"name": "Ball", "components": [{"type": "Nope"}]}]})",
                {"'Ball'", "'Nope'", "unknown class"}},
        BadFile{
            "unknownField",
            R"({"objects": [{"name": "Ball", "components": [{"type": "Fields", "cuont": 1}]}]})",
            {"'Ball'", "'Fields'", "'cuont'", "no such field"}},
        BadFile{
            "wrongType",
            R"({"objects": [{"name": "Ball", "components": [{"type": "Fields", "count": "x"}]}]})",
            {"'Ball'", "'count'", "expected a number"}},
        BadFile{
            "fractionForInt",
            R"({"objects": [{"name": "Ball", "components": [{"type": "Fields", "count": 1.5}]}]})",
            {"'count'", "whole number"}},
        BadFile{
            "danglingRef",
            R"({"objects": [{"name": "Ball", "components": [{"type": "Fields", "target": "Gone"}]}]})",
            {"'Ball'", "'target'", "'Gone'"}},
        BadFile{"refWithoutComponent",
                R"({"objects": [{"name": "Plain"}, {"name": "Ball", "components":
                    [{"type": "Fields", "recorder": "Plain"}]}]})",
                {"'recorder'", "no component"}},
        BadFile{"badListItem",
                R"({"objects": [{"name": "Ball", "components":
                    [{"type": "Fields", "list": ["Ball", 3]}]}]})",
                {"'list'", "item 1"}},
        BadFile{"missingTemplate",
                R"({"objects": [{"template": "nothing", "name": "X"}]})",
                {"'X'", "templates/nothing.json"}},
        BadFile{"badOverride",
                R"({"objects": [{"template": "ok", "set": {"Missing:Fields": {"count": 1}}}]})",
                {"'Ok'", "Missing:Fields"}},
        BadFile{"unknownObjectField",
                R"({"objects": [{"name": "Ball", "posiiton": [0, 0, 0]}]})",
                {"'Ball'", "'posiiton'"}},
        BadFile{"badVector",
                R"({"objects": [{"name": "Ball", "position": [0, 0]}]})",
                {"'Ball'", "'position'"}},
        BadFile{"missingFile", nullptr, {"cannot read"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SceneFile, AssetPathsCannotLeaveTheDataFolder) {
  TestWorld w;
  std::string error;
  // A refused path comes back as an empty string, with the reason in error. Both climbing out with
  // .. and starting from the root are refused.
  EXPECT_EQ(w.engine().assets().resolve("../secret", &error), "");
  EXPECT_THAT(error, HasSubstr("may not leave"));
  EXPECT_EQ(w.engine().assets().resolve("/etc/passwd", &error), "");
  // This test writes no such texture, so resolve judges the path alone and leaves a missing file
  // to whoever reads it.
  EXPECT_NE(w.engine().assets().resolve("textures/a.png", &error), "");
}

}  // namespace
}  // namespace eng::test
