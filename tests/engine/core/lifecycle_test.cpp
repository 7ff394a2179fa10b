#include <gtest/gtest.h>

#include "tests/engine/core/test_world.h"

namespace eng::test {
namespace {

const char* kTwoObjects = R"({"objects": [
  {"name": "A", "components": [{"type": "Recorder"}]},
  {"name": "B", "components": [{"type": "Recorder"}],
   "children": [{"name": "B1", "active": false, "components": [{"type": "Recorder"}]}]}
]})";

TEST(Lifecycle, EveryAwakeBeforeAnyStartAndStartBeforeFirstCallbacks) {
  TestWorld w;
  w.scene(1, kTwoObjects);
  w.engine().loadScene(1);
  w.frame();
  const int lastAwake = std::max(indexOf("A.awake"), indexOf("B.awake"));
  EXPECT_GE(indexOf("A.awake"), 0);
  EXPECT_LT(lastAwake, indexOf("A.loaded1"));
  EXPECT_LT(indexOf("B.loaded1"), indexOf("A.start"));
  EXPECT_LT(indexOf("A.start"), indexOf("A.fixed"));
  EXPECT_LT(indexOf("A.fixed"), indexOf("A.update"));
  EXPECT_LT(indexOf("A.update"), indexOf("A.late"));
  // An inactive object is not awake until it is switched on.
  EXPECT_EQ(indexOf("B1.awake"), -1);
  w.engine().find("B")->transform().find("B1")->gameObject().setActive(true);
  EXPECT_EQ(countOf("B1.awake"), 1);
}

// Its start gives an older object its first behaviour and makes a new object with one.
class Adder : public Behaviour {
 public:
  void start() override {
    events().push_back("Host.start");
    engine().find("Middle")->addComponent<Recorder>();
    engine().createObject("Fresh")->addComponent<Recorder>();
  }
  // The first one gives an object made before this one its first behaviour.
  void update() override {
    events().push_back("Host.update");
    if (!gaveEarly_) engine().find("Early")->addComponent<Recorder>();
    gaveEarly_ = true;
  }

 private:
  bool gaveEarly_ = false;
};

// The passes over behaviours visit objects in creation order, as they stand when reached: an
// object that gains its first behaviour during a pass is reached in it if it comes later, one made
// during the pass is not, and one that comes earlier neither, nor does it make the pass see the
// current object twice.
TEST(Lifecycle, APassReachesBehavioursAddedAheadOfItButNotObjectsMadeDuringIt) {
  TestWorld w;
  events().clear();
  w.engine().createObject("Early");
  w.engine().createObject("Host")->addComponent<Adder>();
  w.engine().createObject("Middle");
  w.engine().createObject("Late")->addComponent<Recorder>();
  w.engine().runPendingStarts();
  std::vector<std::string> starts;
  for (const std::string& e : events()) {
    if (e.ends_with(".start")) starts.push_back(e);
  }
  EXPECT_EQ(starts,
            (std::vector<std::string>{"Host.start", "Middle.start", "Late.start", "Fresh.start"}));
  w.engine().updatePhase();
  EXPECT_EQ(countOf("Host.update"), 1);
  EXPECT_EQ(countOf("Early.update"), 0) << "not started before the pass";
}

TEST(Lifecycle, SceneLoadReplacesObjectsButKeepsThoseKeptAcrossLoads) {
  TestWorld w;
  w.scene(1, kTwoObjects);
  w.scene(2, R"({"objects": [{"name": "C", "components": [{"type": "Recorder"}]}]})");
  w.engine().loadSceneNow(1);
  w.engine().keepAcrossLoads(w.engine().find("A"));
  w.frame();
  events().clear();

  w.engine().loadScene(2);
  EXPECT_EQ(w.engine().sceneIndex(), 1) << "a load waits for the next frame";
  EXPECT_NE(w.engine().find("B"), nullptr);
  w.frame();
  EXPECT_EQ(w.engine().sceneIndex(), 2);
  EXPECT_EQ(w.engine().find("B"), nullptr);
  EXPECT_NE(w.engine().find("A"), nullptr);
  EXPECT_NE(w.engine().find("C"), nullptr);
  EXPECT_EQ(countOf("B.disable"), 1);
  EXPECT_EQ(countOf("A.start"), 0) << "a kept object starts only once";
  EXPECT_EQ(countOf("A.loaded2"), 1);
  EXPECT_LT(indexOf("B.disable"), indexOf("C.awake"));
}

TEST(Lifecycle, TimeSinceLoadRestartsAtEachLoad) {
  TestWorld w;
  w.scene(1, kTwoObjects);
  w.engine().loadSceneNow(1);
  w.frame(45);
  EXPECT_NEAR(w.engine().time().timeSinceLevelLoad(), 1.0, 1e-6);
  w.engine().loadScene(1);
  w.frame();
  EXPECT_NEAR(w.engine().time().timeSinceLevelLoad(), 1.0 / 45, 1e-6);
  EXPECT_NEAR(w.engine().time().time(), 46.0 / 45, 1e-6);
}

TEST(Lifecycle, DestroyIsDeferredSafeAndReadsAsNone) {
  TestWorld w;
  w.scene(1, kTwoObjects);
  w.engine().loadSceneNow(1);
  w.frame();
  GameObject* b = w.engine().find("B");
  Ref<GameObject> ref(b);
  Ref<Recorder> child(
      w.engine().find("B")->transform().child(0)->gameObject().getComponent<Recorder>());
  w.engine().destroy(b);
  w.engine().destroy(b);  // twice is fine
  w.engine().destroy(static_cast<GameObject*>(nullptr));
  EXPECT_TRUE(ref) << "still there until the frame ends";
  w.engine().endFrame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(child) << "children go with their parent";
  w.engine().destroy(ref);  // destroyed reference: nothing happens
  w.frame();
}

TEST(Lifecycle, LookupsFindActiveObjectsOnly) {
  TestWorld w;
  w.scene(1, R"({"objects": [
    {"name": "Ball", "tag": "Player", "active": false},
    {"name": "Ball", "tag": "Player"},
    {"name": "Parent", "active": false, "children": [{"name": "Kid", "tag": "Hidden"}]}
  ]})");
  w.engine().loadSceneNow(1);
  GameObject* ball = w.engine().find("Ball");
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(ball->activeSelf());
  EXPECT_EQ(w.engine().findWithTag("Player"), ball);
  EXPECT_EQ(w.engine().findAllWithTag("Player").size(), 1u);
  EXPECT_EQ(w.engine().find("Kid"), nullptr) << "inactive through its parent";
  EXPECT_EQ(w.engine().findWithTag("Hidden"), nullptr);
}

TEST(Lifecycle, SpawnedCopiesAreNamedCloneAndAwakeAtOnce) {
  TestWorld w;
  w.write("templates/spark.json",
          R"({"name": "Spark", "components": [{"type": "Recorder"}],
              "children": [{"name": "Glow"}]})");
  w.scene(1, R"({"objects": [{"name": "Spawner"}]})");
  w.engine().loadSceneNow(1);
  auto templ = w.engine().loader().loadTemplate("spark");
  GameObject* a = w.engine().spawn(templ, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  GameObject* b = w.engine().spawn(templ);
  EXPECT_EQ(a->name(), "Spark(Clone)");
  EXPECT_EQ(b->name(), "Spark(Clone)");
  EXPECT_EQ(a->transform().child(0)->gameObject().name(), "Glow");
  EXPECT_EQ(a->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(countOf("Spark(Clone).awake"), 2) << "the creation callback sees the copy's name";
  w.frame();
  EXPECT_EQ(countOf("Spark(Clone).start"), 2);
}

// A behaviour may log every frame for a whole session: the kept log stays bounded and ends with
// the newest line.
TEST(Lifecycle, TheKeptLogHoldsTheNewestLinesOnly) {
  TestWorld w;
  const std::size_t n = 5 * Engine::kLogLinesKept + 7;
  for (std::size_t i = 0; i < n; ++i)
    w.engine().log("line " + std::to_string(i));
  const auto& lines = w.engine().logLines();
  EXPECT_GE(lines.size(), Engine::kLogLinesKept);
  EXPECT_LE(lines.size(), 2 * Engine::kLogLinesKept);
  EXPECT_EQ(lines.back(), "line " + std::to_string(n - 1));
  EXPECT_EQ(lines.front(), "line " + std::to_string(n - lines.size()));
}

// Developer lines stay in the kept log and reach stderr only in a verbose run; warnings and errors
// always reach it.
TEST(Lifecycle, OnlyWarningsAndErrorsReachStderrUnlessTheRunIsVerbose) {
  for (bool verbose : {false, true}) {
    TestWorld w;
    w.engine().setVerboseLog(verbose);
    ::testing::internal::CaptureStderr();
    w.engine().log("Rain Level 2");
    w.engine().warn("a warning");
    w.engine().log(Engine::LogLevel::Error, "an error");
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, verbose ? "Rain Level 2\na warning\nan error\n" : "a warning\nan error\n");
    EXPECT_EQ(w.engine().logLines(),
              (std::vector<std::string>{"Rain Level 2", "a warning", "an error"}));
  }
}

}  // namespace
}  // namespace eng::test
