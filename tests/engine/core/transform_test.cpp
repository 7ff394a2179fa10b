/*
 * Checks poses, activity and parent links of transforms on objects made directly in an engine,
 * with no scene files. Expected values are worked out by hand or by a second, simpler computation.
 * Within a test the steps build on each other, so reordering them changes what later expectations
 * mean.
 */
#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

#include <functional>
#include <vector>

#include "tests/engine/core/test_world.h"

namespace eng::test {
namespace {

// The tolerance holds for each component, not for the distance, and a failure lets the test run
// on.
void expectNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Transform, ReparentingKeepsTheWorldPose) {
  TestWorld w;
  GameObject* parent = w.engine().createObject("P");
  GameObject* child = w.engine().createObject("C");
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setEulerAngles({0, 90, 0});
  parent->transform().setLocalScale({2, 2, 2});
  child->transform().setPosition({1, 2, 3});
  child->transform().setEulerAngles({0, 45, 0});
  // Keeping the world pose means new local values: the offset (-9, 2, 3) from the parent, turned
  // back by 90 degrees and halved for the scale, is (-1.5, 1, -4.5).
  child->transform().setParent(&parent->transform());
  expectNear(child->transform().position(), {1, 2, 3});
  expectNear(child->transform().forward(), quatFromEuler({0, 45, 0}) * glm::vec3(0, 0, 1));
  expectNear(child->transform().lossyScale(), {1, 1, 1});
  // Moves the parent along the world axis, so the child shifts by exactly 1 in z; the parent's
  // turn and scale don't alter the step.
  parent->transform().translate({0, 0, 1}, Space::World);
  expectNear(child->transform().position(), {1, 2, 4});
  child->transform().setParent(nullptr);
  expectNear(child->transform().position(), {1, 2, 4});
  EXPECT_EQ(parent->transform().childCount(), 0);
}

// Activity in the hierarchy is kept as flags and parents change; after each change every object
// must read what a walk up its parents says.
TEST(Transform, ActiveInHierarchyFollowsFlagsAndParents) {
  TestWorld w;
  Engine& e = w.engine();
  GameObject* a = e.createObject("A");
  GameObject* b = e.createObjectUnder("B", &a->transform());
  GameObject* c = e.createObjectUnder("C", &b->transform());
  GameObject* other = e.createObject("Other");
  const std::vector<GameObject*> all = {a, b, c, other};
  // The reference answer: an object is active only if its own flag and those of all its ancestors
  // are on.
  auto walked = [](const GameObject* o) {
    for (const Transform* t = &o->transform(); t; t = t->parent()) {
      if (!t->gameObject().activeSelf()) return false;
    }
    return true;
  };
  // Each step starts from the state the last one left. After "root on again", for example, A is
  // active but B and C are not, because B's own flag is still off.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"root off", [&] { a->setActive(false); }},
      {"middle off under an inactive root", [&] { b->setActive(false); }},
      {"root on again", [&] { a->setActive(true); }},
      {"leaf moved to an active root", [&] { c->transform().setParent(&other->transform()); }},
      {"that root off quietly", [&] { other->setActiveQuietly(false); }},
      {"leaf moved back under the inactive middle",
       [&] { c->transform().setParent(&b->transform()); }},
      {"middle on", [&] { b->setActive(true); }},
      {"middle detached", [&] { b->transform().setParent(nullptr); }},
      {"inactive root adopts the middle", [&] { b->transform().setParent(&other->transform()); }},
  };
  for (const auto& [what, step] : steps) {
    step();
    for (const GameObject* o : all)
      EXPECT_EQ(o->activeInHierarchy(), walked(o)) << "after " << what << ": " << o->name();
  }
}

TEST(Transform, OwnAxesAndRotationAboutAPoint) {
  TestWorld w;
  Transform& t = w.engine().createObject("T")->transform();
  t.setEulerAngles({0, 90, 0});  // facing +x
  expectNear(t.forward(), {1, 0, 0});
  expectNear(t.right(), {0, 0, -1});
  t.translate({0, 0, 2});  // along own forward
  expectNear(t.position(), {2, 0, 0});
  // A quarter turn about +y takes +x to -z, so the point (2, 0, 0) lands on (0, 0, -2) and the
  // facing turns with it.
  t.rotateAround({0, 0, 0}, {0, 1, 0}, 90);
  expectNear(t.position(), {0, 0, -2});
  expectNear(t.forward(), {0, 0, -1});
  t.rotate(glm::vec3(0, 180, 0));  // about own up
  expectNear(t.forward(), {0, 0, 1});
}

TEST(Transform, EulerAnglesRoundTrip) {
  const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 90.5f, 0}, {45, 270, 300}, {0, 359, 1}};
  for (const glm::vec3& e : cases) {
    const glm::quat q = quatFromEuler(e);
    const glm::quat back = quatFromEuler(eulerFromQuat(q));
    // Compares rotations, not angles, since different angles can describe the same turn. The
    // absolute value is needed because q and -q are one rotation, with a dot product of -1.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5) << e.x << " " << e.y << " " << e.z;
  }
  // Z first, then X, then Y: yaw 90 after pitch 90 still points forward down.
  expectNear(quatFromEuler({90, 90, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
}

TEST(Transform, FindsChildrenByPath) {
  TestWorld w;
  GameObject* a = w.engine().createObject("A");
  GameObject* b = w.engine().createObjectUnder("B", &a->transform());
  GameObject* c = w.engine().createObjectUnder("C", &b->transform());
  EXPECT_EQ(a->transform().find("B/C"), &c->transform());
  EXPECT_EQ(a->transform().find("B/X"), nullptr);
  EXPECT_TRUE(c->transform().isChildOf(&a->transform()));
  // C is a grandchild of A, so this link would close a loop in which a walk up the parents never
  // ends.
  a->transform().setParent(&c->transform());  // a cycle is refused
  EXPECT_EQ(a->transform().parent(), nullptr);
}

}  // namespace
}  // namespace eng::test
