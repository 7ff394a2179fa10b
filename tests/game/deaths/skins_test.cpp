/*
 * Stores a skin number, loads a scene with a skin holder and checks what appears: the material on
 * the ball and its fragments, the themed prop, and how the fragments fly apart after a death. The
 * number has to be stored before the load, as the scene's objects act on it when they start. The
 * last test relies on a static flag, TriggerDeath::destro, outliving the level that set it.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <map>

#include "game/level/deaths/deaths.h"
#include "game/level/deaths/skins.h"
#include "tests/game/deaths/death_world.h"

namespace game {
namespace {

using test::ball;
using test::DeathWorld;

std::string skinPath(int n) {
  return "materials/balls/ball" + std::to_string(n) + ".json";
}

// The material's path under the data folder.
std::string materialOf(eng::GameObject* o) {
  const eng::Material* m = o->getComponent<eng::MeshRenderer>()->drawnMaterial();
  if (!m) return "";
  // A loaded name may carry a folder in front. Cutting it off makes the result comparable with
  // skinPath: a name ending in /materials/balls/ball3.json gives materials/balls/ball3.json.
  const size_t at = m->name.find("materials/");
  return at == std::string::npos ? m->name : m->name.substr(at);
}

// The fragments are set to red while the ball is white, so a kept material shows which of the two
// settings it came from. The text ends in a comma and needs another object after it.
const char* kSkinHolder = R"({"template": "deaths/BallSkin", "position": [4, 0, 4],
    "set": {":MatChanger": {"sphere": "Sphere"}}},
  {"template": "deaths/SphereDestroyed", "position": [20, -5, 0],
    "set": {":DestroingMat": {"mat": "materials/deaths/red.json"}}},
)";

TEST(Skins, TheStoredSkinDressesBallAndFragments) {
  // Out-of-range values leave the ball in the scene's material and the fragments in the editor's.
  const std::pair<int, const char*> cases[] = {{0, nullptr},  {1, nullptr}, {9, nullptr},
                                               {16, nullptr}, {17, "keep"}, {-1, "keep"}};
  // A null second value means the skin is applied; any text means the scene's materials stay. 0
  // and 16 are the ends of the valid range, 17 and -1 lie just outside it.
  for (auto [stored, keep] : cases) {
    SCOPED_TRACE(stored);
    DeathWorld w;
    w.scene(220, kSkinHolder + ball(0, 0.5, 0));
    w.setKey(keys::Ball, stored);
    w.load(220);
    w.frame(1);
    const std::string ballWant = keep ? "materials/deaths/white.json" : skinPath(stored);
    const std::string fragWant = keep ? "materials/deaths/red.json" : skinPath(stored);
    EXPECT_EQ(materialOf(w.find("Sphere")), ballWant);
    int fragments = 0;
    for (eng::Transform* f : w.find("SphereDestroyed")->transform().children()) {
      EXPECT_EQ(materialOf(&f->gameObject()), fragWant);
      ++fragments;
    }
    // Without this count, an object with no children would pass the loop above unchecked.
    EXPECT_EQ(fragments, 8);
  }
}

TEST(Skins, ShortSkinListsLeaveTheMaterialAlone) {
  DeathWorld w;
  // 5 is a valid skin number, but this list holds two materials, so the length of the list matters
  // as well as the number's range.
  w.scene(221, R"({"name": "Skins", "components": [{"type": "MatChanger", "sphere": "Sphere",
      "mats": ["materials/balls/ball0.json", "materials/balls/ball1.json"]}]},)" +
                   ball(0, 0.5, 0));
  w.setKey(keys::Ball, 5);
  w.load(221);
  w.frame(1);
  EXPECT_EQ(materialOf(w.find("Sphere")), "materials/deaths/white.json");
}

TEST(ThemedProps, OnePropForEachOfTheSixSceneAndSkinPairs) {
  const std::map<std::pair<int, int>, std::string> props = {
      {{33, 1}, "SilentLeague"}, {{35, 6}, "SpaceGolf"}, {{37, 7}, "VolleySwamp"},
      {{38, 1}, "NoirLeague"},   {{39, 2}, "Bowling"},   {{40, 3}, "AquaBasketball"}};
  // Each of the six is counted for every pair, so a wrong prop or a second one fails as well as a
  // missing one.
  const char* names[] = {"SilentLeague", "SpaceGolf",      "VolleySwamp",
                         "NoirLeague",   "AquaBasketball", "Bowling"};
  DeathWorld w;
  // The editor value of `selected` is never the stored skin: the notice of the fresh scene must
  // read the save itself.
  const std::string holder = R"({"template": "deaths/BallSkin", "position": [4, 0, 4],
      "set": {":MatChanger": {"sphere": "Sphere", "selected": 99}}},)";
  for (int scene : {1, 32, 33, 34, 35, 36, 37, 38, 39, 40})
    w.scene(scene, holder + ball(0, 0.5, 0));
  // One world serves all 180 loads, so this also shows that a prop is gone once the next scene is
  // loaded.
  for (int scene : {1, 32, 33, 34, 35, 36, 37, 38, 39, 40}) {
    for (int skin = 0; skin <= 17; ++skin) {
      SCOPED_TRACE("scene " + std::to_string(scene) + " skin " + std::to_string(skin));
      w.setKey(keys::Ball, skin);
      w.load(scene);
      w.frame(1);
      auto it = props.find({scene, skin});
      for (const char* n : names)
        EXPECT_EQ(w.clones(n), it != props.end() && it->second == n ? 1 : 0) << n;
      if (it != props.end()) {
        const glm::vec3 at = w.find((it->second + "(Clone)").c_str())->transform().position();
        EXPECT_EQ(at, glm::vec3(4, 0, 4)) << "where the skin holder stands";
      }
    }
  }
}

// ---------------------------------------------------------------- the blast

std::vector<glm::vec3> fragmentPositions(DeathWorld& w) {
  // The positions keep the order of the children, so entry i is the same fragment in two calls on
  // one scene.
  std::vector<glm::vec3> out;
  for (eng::Transform* f : w.find("SphereDestroyed")->transform().children())
    out.push_back(f->position());
  return out;
}

TEST(Fragments, AnOrdinaryDeathBlastsThemApartFromTheBall) {
  DeathWorld w;
  w.scene(222, kSkinHolder + std::string(R"({"template": "deaths/DeathVolume",
      "position": [0, 0.5, 0]},)") +
                   ball(0, 0.5, 0));
  w.load(222);
  w.frame(2);
  const glm::vec3 centre = w.find("SphereDestroyed")->transform().position();
  EXPECT_LT(glm::distance(centre, glm::vec3(0, 0.5f, 0)), 0.05f) << "brought to the ball";
  w.run(1.0);
  int spread = 0;
  for (eng::Transform* f : w.find("SphereDestroyed")->transform().children()) {
    // The blast has to free the fragments first, as a kinematic body does not respond to forces.
    EXPECT_FALSE(f->gameObject().getComponent<eng::Rigidbody>()->isKinematic);
    // They start 0.33 from the centre; the lower ones are held back by the floor.
    spread += glm::distance(f->position(), centre) > 0.45f;
  }
  EXPECT_EQ(spread, 8) << "every fragment moved out";
}

TEST(Fragments, ABlastLeftOverFromAQuitLevelStaysThere) {
  // Quit during a death's wait: the flag is still set when the next level, one without death
  // volumes, creates its shattered ball.
  DeathWorld w;
  w.scene(223, kSkinHolder + std::string(R"({"template": "deaths/DeathVolume",
      "position": [0, 0.5, 0]},)") +
                   ball(0, 0.5, 0));
  w.scene(224, kSkinHolder + ball(0, 0.5, 0));
  w.load(223);
  w.run(0.5);
  // The level is left 0.5 s into a 1.8 s wait, before any reload, so the flag is still set. Scene
  // 224 has no hazard that could set it again.
  ASSERT_TRUE(TriggerDeath::destro);
  w.engine().loadScene(224);
  w.frame(1);
  const std::vector<glm::vec3> before = fragmentPositions(w);
  w.run(1.0);
  const std::vector<glm::vec3> after = fragmentPositions(w);
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_LT(glm::distance(before[i], after[i]), 1e-4f);
  for (eng::Transform* f : w.find("SphereDestroyed")->transform().children())
    EXPECT_TRUE(f->gameObject().getComponent<eng::Rigidbody>()->isKinematic);
}

}  // namespace
}  // namespace game
