/*
 * Runs the physics components inside a real engine: a scene written as JSON goes to disk, is
 * loaded, and is stepped frame by frame. Behaviours in the scene append what they are told to one
 * global list of strings, and the tests count exact strings there or read transforms and
 * velocities back. A World must be built first, since it registers the types, loads the scene and
 * empties the list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/codecs.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_components.h"

namespace eng {
namespace {

// Shared by the whole process. An entry reads receiver, event, other object, as in "Zone trigger
// enter Ball", so the two sides of one contact give different strings.
std::vector<std::string> gEvents;

class ContactLog : public Behaviour {
 public:
  void onTriggerEnter(Collider& o) override { log("trigger enter", o); }
  void onTriggerStay(Collider& o) override { log("trigger stay", o); }
  void onTriggerExit(Collider& o) override { log("trigger exit", o); }
  void onCollisionEnter(const Collision& c) override { log("hit enter", *c.collider); }
  void onCollisionExit(const Collision& c) override { log("hit exit", *c.collider); }

 private:
  void log(const char* what, Collider& other) {
    gEvents.push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
};

struct World {
  // The process id keeps parallel test processes apart. Worlds within one process share the path,
  // so only one may be alive at a time.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("qm-physc-" + std::to_string(::getpid()));
  Registry registry;
  std::unique_ptr<Engine> engine;

  // Order matters: the folder must exist before the stream opens, the temporary stream closes the
  // file at the end of its statement, and types are registered before the scene that names them
  // loads.
  explicit World(const std::string& scene) {
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes/1.json") << scene;
    registerPhysicsComponents(registry);
    registry.add<ContactLog>("ContactLog");
    engine = std::make_unique<Engine>(registry, EngineSettings{dir.string(), nullptr});
    engine->addSystem(std::make_unique<PhysicsSystem>());
    engine->loadSceneNow(1);
    // Drops whatever was logged during loading, and by earlier tests.
    gEvents.clear();
  }
  ~World() {
    // The engine goes first, while its registry and scene folder still exist.
    engine.reset();
    std::filesystem::remove_all(dir);
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i)
      engine->runFrame(20'000'000);  // one physics step a frame
  }
  int count(const std::string& e) const {
    return static_cast<int>(std::count(gEvents.begin(), gEvents.end(), e));
  }
};

// The floor's top is at y = 0 (-0.5 + 1/2) and the zone fills y 0 to 1 above it. The ball comes to
// rest inside the zone, centre at its radius, 0.25. Floor has no ContactLog, so it appears only as
// the other object.
const char* kDropIntoVolume = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
  {"name": "Zone", "position": [0, 0.5, 0], "components": [
     {"type": "BoxCollider", "size": [2, 1, 2], "isTrigger": true}, {"type": "ContactLog"}]},
  {"name": "Ball", "position": [0, 3, 0], "components": [
     {"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.25}, {"type": "ContactLog"}]}
]})";

TEST(PhysicsComponents, TriggersAndHitsReachTheBehavioursOfBothObjects) {
  World w(kDropIntoVolume);
  w.steps(60);
  EXPECT_EQ(w.count("Zone trigger enter Ball"), 1);
  EXPECT_EQ(w.count("Ball trigger enter Zone"), 1);
  EXPECT_GT(w.count("Zone trigger stay Ball"), 10) << "stay comes every step while inside";
  EXPECT_EQ(w.count("Ball hit enter Floor"), 1);
  EXPECT_NEAR(w.engine->find("Ball")->transform().position().y, 0.25f, 0.02f)
      << "the transform follows the body";

  // A switched-off collider ends its contacts with an exit.
  w.engine->find("Zone")->getComponent<BoxCollider>()->setEnabled(false);
  // The exit is reported from a step, so the count is read only after stepping again.
  w.steps(2);
  EXPECT_EQ(w.count("Zone trigger exit Ball"), 1);
}

TEST(PhysicsComponents, DestroyedObjectsLeaveQuietly) {
  World w(kDropIntoVolume);
  w.steps(60);
  w.engine->destroy(w.engine->find("Zone"));
  w.steps(3);
  EXPECT_EQ(w.count("Ball trigger exit Zone"), 0) << "no callback names a destroyed collider";
  w.engine->destroy(w.engine->find("Ball"));
  // Nothing is asserted here: the steps just have to run after a body has gone.
  w.steps(3);
}

TEST(PhysicsComponents, ATransformMovedPlatformCarriesTheBall) {
  World w(R"({"objects": [
    {"name": "Platform", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [4, 1, 4]}]},
    {"name": "Crate", "position": [0, 0.26, 0], "components": [
       {"type": "Rigidbody"}, {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]}]})");
  // The crate's underside starts 0.01 above the platform (0.26 - 0.25), so it settles before the
  // platform moves.
  w.steps(20);
  Transform& p = w.engine->find("Platform")->transform();
  for (int i = 0; i < 100; ++i) {
    p.translate({0.01f, 0, 0}, Space::World);  // 0.5 m/s
    w.steps(1);
  }
  // The platform travels 100 x 0.01 = 1 m. The bound leaves room for the crate to lag behind.
  EXPECT_GT(w.engine->find("Crate")->transform().position().x, 0.6f);
}

TEST(PhysicsComponents, FieldsAndForcesReachTheBody) {
  World w(R"({"objects": [
    {"name": "Ball", "components": [{"type": "Rigidbody", "useGravity": false, "drag": 0},
                                    {"type": "SphereCollider"},
                                    {"type": "ConstantForce", "force": [0, 0, 2]}]}]})");
  auto* body = w.engine->find("Ball")->getComponent<Rigidbody>();
  w.steps(50);  // 1 s at 2 N on 1 kg
  EXPECT_NEAR(body->velocity().z, 2.0f, 0.05f);
  body->setKinematic(true);
  w.steps(1);
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f)) << "a kinematic body stops";
  body->setKinematic(false);
  // Starting from rest, the constant force adds only 2 x 0.02 = 0.04 in the next step, so passing
  // 2.5 takes the pull.
  body->addExplosionForce(-3.0f, {0, 0, 10}, 0.0f, 0.0f, ForceMode::VelocityChange);
  w.steps(1);
  EXPECT_GT(body->velocity().z, 2.5f) << "a negative strength pulls toward the point";
}

TEST(PhysicsComponents, RaycastNamesTheCollider) {
  World w(kDropIntoVolume);
  auto* physics = w.engine->system<PhysicsSystem>();
  // At x = z = 5 the ray misses the zone (-1 to 1) and the ball but meets the floor (-10 to 10).
  // No frame has run yet, so colliders must be found straight after loading.
  auto hit = physics->raycast({5, 5, 5}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Floor");
  EXPECT_NEAR(hit->point.y, 0.0f, 1e-3);
}

}  // namespace
}  // namespace eng
