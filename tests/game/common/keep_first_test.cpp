/*
 * Loads small scenes from a temporary folder into a real engine to check that the first copy of a
 * keep-first object outlives scene loads while later copies remove themselves. One test claims
 * through a class of its own, the other through the game's registered classes, where each class
 * must keep its copy apart from the others. Both ask for a load and then run two frames: the load
 * happens at the end of the first, and the surplus copy is gone after the second.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "game/common/keep_first.h"

namespace game {
namespace {

class Keeper : public eng::Behaviour {
 public:
  // Shared by all copies and outliving the engine, so the test clears it before its first load.
  static inline eng::Ref<eng::GameObject> instance;
  bool kept = false;
  void awake() override { kept = claimKeepFirst(*this, instance); }
};

TEST(KeepFirst, FirstCopySurvivesLoadsLaterCopiesRemoveThemselves) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("qm-keep-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes/1.json") << R"({"objects": [
      {"name": "Music", "components": [{"type": "Keeper"}]}]})";
  std::ofstream(dir / "scenes/2.json") << R"({"objects": []})";
  eng::Registry registry;
  registry.add<Keeper>("Keeper");
  eng::Engine engine(registry, eng::EngineSettings{dir.string(), nullptr});
  Keeper::instance.reset();

  // Loads at once, so the object can be looked up without running a frame.
  engine.loadSceneNow(1);
  eng::GameObject* first = engine.find("Music");
  ASSERT_TRUE(first->getComponent<Keeper>()->kept);
  engine.loadScene(1);  // a reload brings a second copy
  engine.runFrame(1);
  ASSERT_EQ(engine.find("Music"), first) << "the first stays, the copy goes at the frame's end";
  engine.runFrame(1);
  int copies = 0;
  for (auto& o : engine.objects())
    copies += o->name() == "Music";
  EXPECT_EQ(copies, 1);

  engine.destroy(first);  // destroyed by a level where it doesn't belong
  engine.loadScene(1);    // in the same frame's end, then the next copy takes its place
  engine.runFrame(1);
  engine.runFrame(1);
  // Looked up afresh, because the object behind first has been destroyed.
  ASSERT_NE(engine.find("Music"), nullptr);
  EXPECT_TRUE(engine.find("Music")->getComponent<Keeper>()->kept);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game

#include "game/common/keep_first_family.h"

namespace game {
namespace {

TEST(KeepFirstFamily, EachClassKeepsItsOwnFirstCopy) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("qm-keepfam-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "scenes");
  // Two winter copies in one scene and a canyon copy; then a scene with only a winter copy.
  std::ofstream(dir / "scenes/1.json") << R"({"objects": [
      {"name": "Music_winter", "components": [{"type": "MusicSingletonWinter"}]},
      {"name": "Music_winter", "components": [{"type": "MusicSingletonWinter"}]},
      {"name": "Music_canyon", "components": [{"type": "MusicSingletonCanyon"}]}]})";
  std::ofstream(dir / "scenes/2.json") << R"({"objects": [
      {"name": "Music_winter", "components": [{"type": "MusicSingletonWinter"}]}]})";
  eng::Registry registry;
  registerKeepFirstClasses(registry);
  eng::Engine engine(registry, eng::EngineSettings{dir.string(), nullptr});
  auto count = [&](const char* name) {
    int n = 0;
    // An object that removed itself may still be in the list, so only live ones count.
    for (auto& o : engine.objects())
      n += o->alive() && o->name() == name;
    return n;
  };
  engine.loadSceneNow(1);
  engine.runFrame(1);
  EXPECT_EQ(count("Music_winter"), 1) << "the second copy of the same load removed itself";
  EXPECT_EQ(count("Music_canyon"), 1) << "another class is not affected";
  eng::GameObject* winter = KeepFirstObject<0>::GetInstance();
  ASSERT_NE(winter, nullptr);
  // Scene 2 holds no canyon copy, so a canyon count of 1 afterwards can only be the one from scene
  // 1.
  engine.loadScene(2);
  engine.runFrame(1);
  engine.runFrame(1);
  EXPECT_EQ(count("Music_winter"), 1);
  EXPECT_EQ(KeepFirstObject<0>::GetInstance(), winter) << "the first copy lives on";
  EXPECT_EQ(count("Music_canyon"), 1) << "kept across the load too";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
