/*
 * Drops a ball or a crate into the hazard templates and checks what the hit leaves behind: stored
 * counters, effect clones, a hidden ball, a reloaded scene. Two tables drive the first two tests,
 * and each row builds its own DeathWorld, so keys and clones do not carry over between rows. Any
 * counter is stored before the load, and frames are stepped after it. A reload is seen through an
 * eng::Ref to the first ball, which turns false once that ball is gone.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/particle_components.h"
#include "game/level/deaths/deaths.h"
#include "tests/game/deaths/death_world.h"

namespace game {
namespace {

using test::ball;
using test::DeathWorld;

// True only when drawing, collision and physics are all off, so a half-hidden ball reads as not
// hidden. The object must carry all three components; the crate below has no renderer and cannot
// be passed.
bool hidden(eng::GameObject* b) {
  return !b->getComponent<eng::MeshRenderer>()->enabled() &&
         !b->getComponent<eng::Collider>()->enabled() &&
         b->getComponent<eng::Rigidbody>()->isKinematic;
}

// ---------------------------------------------------------------- death counts

struct CountCase {
  const char* what;
  const char* hazard;  // template under deaths/
  const char* klass;
  // Written over the template's tag. The tag decides whether the counter moves, while the fields
  // decide whether an effect can spawn, so the rows vary the two separately.
  const char* tag;
  const char* fields;  // set on the hazard's behaviour
  const char* key;
  int before;
  bool crate;  // a pushed crate enters instead of the ball
  int after;
  bool spawns;
};

// An effect depends on the count as it stands after the hit, not on the count having moved. An
// untagged flame at 20 stays at 20 and still spawns; a tagged one at 19 goes to 20 and spawns. The
// match is exact, so a flame at 21 or 51 gives nothing. Flames and mines spawn at 20 and at 50,
// guil at 20 but not at 50.
const CountCase kCountCases[] = {
    {"flame 19 -> 20 spawns", "FlameVolume", "TriggerDeath", "flame", "{}", keys::FlameCounter, 19,
     false, 20, true},
    {"flame 20 -> 21 nothing", "FlameVolume", "TriggerDeath", "flame", "{}", keys::FlameCounter, 20,
     false, 21, false},
    {"flame 48 -> 49 nothing", "FlameVolume", "TriggerDeath", "flame", "{}", keys::FlameCounter, 48,
     false, 49, false},
    {"flame 49 -> 50 spawns", "FlameVolume", "TriggerDeath", "flame", "{}", keys::FlameCounter, 49,
     false, 50, true},
    {"flame 50 -> 51 nothing", "FlameVolume", "TriggerDeath", "flame", "{}", keys::FlameCounter, 50,
     false, 51, false},
    {"a crate counts like the ball", "FlameVolume", "TriggerDeath", "flame", "{}",
     keys::FlameCounter, 19, true, 20, true},
    {"fired but untagged: no count, spawns at 20", "FlameVolume", "TriggerDeath", "Untagged", "{}",
     keys::FlameCounter, 20, false, 20, true},
    {"fired but untagged: no count, nothing at 19", "FlameVolume", "TriggerDeath", "Untagged", "{}",
     keys::FlameCounter, 19, false, 19, false},
    {"tagged flame, not fired: counts, never spawns", "FlameVolume", "TriggerDeath", "flame",
     R"({"fired": false})", keys::FlameCounter, 19, false, 20, false},
    {"guil 19 -> 20 spawns", "GuilVolume", "TriggerDeath", "guil", "{}", keys::GuilCounter, 19,
     false, 20, true},
    {"guil 49 -> 50 nothing", "GuilVolume", "TriggerDeath", "guil", "{}", keys::GuilCounter, 49,
     false, 50, false},
    {"tagged guil, not guiled", "GuilVolume", "TriggerDeath", "guil", R"({"guiled": false})",
     keys::GuilCounter, 19, false, 20, false},
    {"plain volume counts nothing", "DeathVolume", "TriggerDeath", "Untagged", "{}",
     keys::FlameCounter, 19, false, 19, false},
    {"mine 19 -> 20 spawns", "Miny", "Miny", "mine", "{}", keys::MineCounter, 19, false, 20, true},
    {"mine 20 -> 21 nothing", "Miny", "Miny", "mine", "{}", keys::MineCounter, 20, false, 21,
     false},
    {"mine 49 -> 50 spawns", "Miny", "Miny", "mine", "{}", keys::MineCounter, 49, false, 50, true},
    {"crate into a mine counts", "Miny", "Miny", "mine", "{}", keys::MineCounter, 19, true, 20,
     true},
    {"untagged mine: no count, spawns at 20", "Miny", "Miny", "Untagged", "{}", keys::MineCounter,
     20, false, 20, true},
};

TEST(DeathCounts, ThresholdsSpawnTheEffectAtExactlyTheirCounts) {
  for (const CountCase& c : kCountCases) {
    SCOPED_TRACE(c.what);
    DeathWorld w;
    const std::string crate = R"({"name": "Crate", "position": [0, 0.5, 0], "components": [
        {"type": "Rigidbody"}, {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]})";
    // In a crate row the ball still exists but stands at x = 10, clear of the hazard, so that the
    // last check can ask whether it was hidden.
    w.scene(210, std::string(R"({"template": "deaths/)") + c.hazard +
                     R"(", "name": "Hazard", "position": [0, 0.5, 0], "tag": ")" + c.tag +
                     R"(", "set": {":)" + c.klass + "\": " + c.fields + "}},\n" +
                     (c.crate ? crate + ",\n" + ball(10, 0.5, 0) : ball(0, 0.5, 0)));
    w.setKey(c.key, c.before);
    w.load(210);
    w.frame(3);
    EXPECT_EQ(w.key(c.key), c.after);
    // Flame volumes spawn their own copy of the effect, which also carries the fire achievement.
    const std::string hazard = c.hazard;
    // GuilVolume takes the last branch. DeathVolume lands there too, but its row expects no clone.
    const char* effect = hazard == "Miny"          ? "unlockMine"
                         : hazard == "FlameVolume" ? "unlockFire"
                                                   : "unlockFlame";
    EXPECT_EQ(w.clones(effect), c.spawns ? 1 : 0);
    if (c.spawns) {
      const glm::vec3 at =
          w.find((std::string(effect) + "(Clone)").c_str())->transform().position();
      EXPECT_LT(glm::distance(at, glm::vec3(0, 0.5f, 0)), 1e-4f) << "at the hazard";
    }
    // Sums the two counters this row is not about. Nothing set them in this fresh world, so 0
    // means the hazard wrote to neither.
    int others = 0;
    for (const char* k : {keys::FlameCounter, keys::GuilCounter, keys::MineCounter})
      others += std::string(k) == c.key ? 0 : w.key(k);
    EXPECT_EQ(others, 0) << "only its own count moves";
    EXPECT_EQ(hidden(w.find("Sphere")), !c.crate) << "only the ball dies";
  }
}

// ---------------------------------------------------------------- each hazard end to end

struct DeathCase {
  const char* what;
  std::string hazard;
  double wait;          // seconds of game time from the death to the reload
  bool shatters;        // the shattered ball is brought to the ball and blasts
  const char* emitter;  // switched on by the death, or null
  glm::vec3 emitterAt;  // where the emitter is then
};

// Pieces the deaths draw on, parked away from the hazard: finding one at the hazard later proves
// it was moved there. The text ends in a comma, so another object has to follow it.
const std::string kKit = R"({"template": "deaths/SphereDestroyed", "position": [20, -5, 0]},
    {"template": "deaths/Explosion", "position": [5, 0, 5]},
    {"template": "deaths/FireBurst", "position": [5, 0, 5]},
)";

// The mines stand at x = 0.3 and the ball at x = 0, near enough to touch but far enough apart to
// tell that the emitter goes to the mine and not to the ball.
const DeathCase kDeathCases[] = {
    {"ordinary death volume",
     R"({"template": "deaths/DeathVolume", "position": [0, 0.5, 0]})",
     1.8,
     true,
     nullptr,
     {}},
    {"fire death",
     R"({"template": "deaths/FlameVolume", "position": [0, 0.5, 0], "tag": "flame",
        "set": {":TriggerDeath": {"explode": "FireBurst"}}})",
     1.8,
     false,
     "FireBurst",
     {0, 0.5f, 0}},
    {"counting mine",
     R"({"template": "deaths/Miny", "position": [0.3, 0.5, 0]})",
     1.5,
     false,
     "Explosion",
     {0.3f, 0.5f, 0}},
    {"simple mine",
     R"({"template": "deaths/Mine", "position": [0.3, 0.5, 0],
        "set": {":Mine": {"sphere": "Sphere", "sec": 1.2}}})",
     1.2,
     false,
     "Sparks",
     {0.3f, 0.5f, 0}},
    {"oyster", R"({"template": "deaths/Oyster", "position": [0, 0.5, 0]})", 1.8, true, nullptr, {}},
};

TEST(Deaths, EachHazardHidesTheBallAndReloadsAfterItsWait) {
  for (const DeathCase& c : kDeathCases) {
    SCOPED_TRACE(c.what);
    DeathWorld w;
    w.scene(211, kKit + c.hazard + ",\n" + ball(0, 0.5, 0));
    w.load(211);
    // Bound to this one ball, not to its name. After the reload a new object is called Sphere, so
    // a lookup by name could not tell that the first is gone.
    eng::Ref<eng::GameObject> first(w.find("Sphere"));
    w.frame(2);
    ASSERT_TRUE(hidden(first.get()));
    const glm::vec3 ballAt = first->transform().position();
    EXPECT_EQ(TriggerDeath::destro, c.shatters);
    if (c.shatters) {
      EXPECT_LT(glm::distance(w.find("SphereDestroyed")->transform().position(), ballAt), 1e-4f);
    }
    if (c.emitter) {
      eng::GameObject* e = w.find(c.emitter);
      EXPECT_TRUE(e->getComponent<eng::ParticleEmitter>()->emitting());
      EXPECT_LT(glm::distance(e->transform().position(), c.emitterAt), 1e-3f);
    }
    // A frame is 1/45 s, so the two above took about 0.04 s. With a wait of 1.8 s this reaches
    // about 1.74 s, short of the reload, and the next 0.2 s reach about 1.94 s, past it.
    w.run(c.wait - 0.1);
    EXPECT_TRUE(first) << "still waiting";
    w.run(0.2);
    EXPECT_FALSE(first) << "the scene was loaded again";
    ASSERT_NE(w.find("Sphere"), nullptr);
    EXPECT_EQ(w.engine().sceneIndex(), 211);
    EXPECT_LT(w.engine().time().timeSinceLevelLoad(), 0.2) << "the level starts over";
  }
}

TEST(Deaths, CountingMineSwitchesOffItsVisibleParts) {
  DeathWorld w;
  w.scene(212,
          kKit + R"({"template": "deaths/Miny", "position": [0.3, 0.5, 0]},)" + ball(0, 0.5, 0));
  w.load(212);
  w.frame(2);
  for (eng::Transform* part : w.find("Miny")->transform().children())
    EXPECT_FALSE(part->gameObject().getComponent<eng::MeshRenderer>()->enabled());
  // Only the look of the mine goes: its own collider is expected to stay on.
  EXPECT_TRUE(w.find("Miny")->getComponent<eng::Collider>()->enabled());
}

TEST(Deaths, APausedWaitHoldsAndResumes) {
  DeathWorld w;
  w.scene(213, kKit + R"({"template": "deaths/DeathVolume", "position": [0, 0.5, 0]},)" +
                   ball(0, 0.5, 0));
  w.load(213);
  eng::Ref<eng::GameObject> first(w.find("Sphere"));
  w.run(0.5);
  w.engine().setTimeScale(0.0f);
  // Longer than the whole 1.8 s wait, so a wait that ignored the time scale would end here.
  // Afterwards 0.5 + 1.15 = 1.65 s of game time is still too short, and another 0.2 s makes 1.85
  // s.
  w.run(5.0);
  EXPECT_TRUE(first) << "no game time passes while paused";
  w.engine().setTimeScale(1.0f);
  w.run(1.15);
  EXPECT_TRUE(first);
  w.run(0.2);
  EXPECT_FALSE(first);
}

TEST(Deaths, TheHiddenBallOfAMineSetsOffNothingElse) {
  // The ball falls through a mine towards a flame volume on the floor. Hidden by the mine, it
  // must stop there: no second death, no count.
  DeathWorld w;
  // The 3 s wait outlasts the 2 s run. With a shorter one the scene could reload and put the ball
  // back at 4.2, where the height check would pass without the ball having stopped.
  w.scene(214, kKit + R"({"template": "deaths/Mine", "position": [0, 3, 0],
        "set": {":Mine": {"sphere": "Sphere", "sec": 3}}},
      {"template": "deaths/FlameVolume", "position": [0, 0.5, 0], "tag": "flame"},)" +
                   ball(0, 4.2, 0));
  w.load(214);
  w.run(2.0);
  EXPECT_EQ(w.key(keys::FlameCounter), 0);
  EXPECT_GT(w.find("Sphere")->transform().position().y, 2.0f);
}

TEST(Deaths, ShellTrapClosesThenTheOysterKills) {
  DeathWorld w;
  w.scene(215, kKit + R"({"template": "deaths/Shell", "position": [0, 0, 0],
        "set": {":Shells": {"cols": "Wall"}}},
      {"name": "Wall", "active": false, "position": [3, 0.5, 0],
       "components": [{"type": "BoxCollider"}]},)" +
                   ball(0, 0.5, 0));
  w.load(215);
  eng::Ref<eng::GameObject> first(w.find("Sphere"));
  // The ball starts inside the shell, so time counts from the load: 0.2 s is past the closing, and
  // the next 1.8 s bring the total to 2.0 s, past the oyster's 1.9 s.
  w.run(0.2);
  EXPECT_FALSE(w.find("Shell")->getComponent<eng::Collider>()->enabled()) << "closed after 0.1 s";
  EXPECT_EQ(w.clones("Oyster"), 0);
  w.run(1.8);
  ASSERT_EQ(w.clones("Oyster"), 1) << "the oyster comes 1.9 s after the entry";
  EXPECT_LT(
      glm::distance(w.find("Oyster(Clone)")->transform().position(), first->transform().position()),
      1e-3f);
  EXPECT_NE(w.find("Wall"), nullptr) << "the wall is switched on";
  w.frame(2);
  EXPECT_TRUE(hidden(first.get())) << "the oyster closes on the ball";
  // The oyster has its own 1.8 s wait, counted from its closing on the ball and not from the entry
  // into the shell.
  w.run(1.9);
  EXPECT_FALSE(first);
}

TEST(Deaths, TouchingTheShellReloadsTwoSecondsAfterTheFirstContact) {
  DeathWorld w;
  // The box top is at 0.5 and the ball of radius 0.5 starts at 1.0, so they touch from the start.
  // The ball then rests there, and the reload must still fall between the checks at 1.9 s and 2.2
  // s.
  w.scene(216, R"({"name": "Shell", "position": [0, 0.25, 0],
        "components": [{"type": "BoxCollider", "size": [2, 0.5, 2]}, {"type": "ShellDeath"}]},)" +
                   ball(0, 1.0, 0));
  w.load(216);
  eng::Ref<eng::GameObject> first(w.find("Sphere"));
  w.run(0.3);
  EXPECT_TRUE(w.find("Shell")->getComponent<ShellDeath>()->dead);
  EXPECT_FALSE(hidden(first.get())) << "this death leaves the ball as it is";
  w.run(1.6);
  EXPECT_TRUE(first);
  w.run(0.3);
  EXPECT_FALSE(first);
}

}  // namespace
}  // namespace game
