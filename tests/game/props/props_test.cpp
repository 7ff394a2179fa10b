// Decoration, sound props, the animations set off by a hit or an entry, and timed removal.

#include <gtest/gtest.h>

#include "game/level/props/props.h"
#include "tests/game/props/props_world.h"

namespace game::test {
namespace {

// The text lives in a static string so that the pointer outlasts the call, but the next call
// overwrites it. Copy the result first, as the callers do by appending it to a std::string.
const char* kLoopSource(const char* clip) {
  static std::string s;
  s = std::string(R"({"type": "AudioSource", "clip": ")") + clip +
      R"(", "loop": true, "playOnAwake": false})";
  return s.c_str();
}

// ---------------------------------------------------------------- decoration

TEST(Offset, ScrollsItsOwnMaterialByGameTimeSinceStartAcrossReloads) {
  PropsWorld w;
  w.loadObjects(R"({"name": "Water", "components": [
      {"type": "MeshRenderer", "mesh": "plane", "material": "materials/props/blob_shadow.json"},
      {"type": "Offset"}]})",
                false);
  // The second pass runs on a newly loaded scene: about 2 s on the clock must give an offset near
  // 1, not the 0.5 of a restarted count.
  for (int reload = 0; reload < 2; ++reload) {
    w.run(1.0);
    auto* r = w.get<eng::MeshRenderer>("Water");
    const float t = static_cast<float>(w.now());
    EXPECT_NEAR(r->material().textureOffset("_MainTex").x, t / 2, 1e-5);
    EXPECT_NEAR(r->material().textureOffset("_MainTex").y, t / 2, 1e-5);
    // The shared material stays at zero because the scroll goes to the renderer's own material;
    // other users of the same asset must not scroll along.
    EXPECT_EQ(r->sharedMaterial->textureOffset("_MainTex"), glm::vec2(0.0f));
    w.load(1);  // the clock goes on from the application's start
  }
  // Guards the loop above: if the clock restarted on each load, the offsets would still match it,
  // but it would stand near 1 s here.
  EXPECT_GT(w.now(), 1.9);
}

// The frame counts add up. After 31 frames (0.689 s) the lamp is still red, after 33 (0.733 s) it
// is blue and after 63 (1.4 s) still blue. The 40 paused frames last longer than 0.7 s and must
// not flip it; two more running frames then do.
TEST(SwapColor, BlinksTheSharedMaterialEvery07Seconds) {
  PropsWorld w;
  w.loadObjects(R"({"name": "Lamp", "components": [
      {"type": "MeshRenderer", "mesh": "box", "material": "materials/props/blob_shadow.json"},
      {"type": "SwapColor", "colly1": [1, 0, 0, 1], "colly2": [0, 0, 1, 1]}]},
      {"name": "Twin", "components": [
      {"type": "MeshRenderer", "mesh": "box", "material": "materials/props/blob_shadow.json"}]})",
                false);
  struct Check {
    int frames;  // run before the check
    float wantRed;
    bool paused = false;
  } checks[] = {{1, 1}, {30, 1}, {2, 0}, {30, 0}, {40, 0, true}, {2, 1}};
  for (const Check& c : checks) {
    w.engine().setTimeScale(c.paused ? 0.0f : 1.0f);
    w.frame(c.frames);
    // Twin has no SwapColor of its own, so seeing the colour there proves that the shared asset
    // changed. The fallback of -1 matches neither colour, so a property that was never set fails
    // the check.
    const glm::vec4 got =
        w.get<eng::MeshRenderer>("Twin")->sharedMaterial->colorOr("_Illumi", glm::vec4(-1));
    EXPECT_EQ(got.r, c.wantRed) << "at " << w.now();
    EXPECT_EQ(got.b, 1 - c.wantRed) << "at " << w.now();
  }
}

// ---------------------------------------------------------------- sound props

TEST(OneShot, OnlyTheBallsHitSounds) {
  struct Case {
    const char* hitter;
    bool wantPlaying;
  } cases[] = {{"Sphere", true}, {"Rock", false}};
  for (const Case& c : cases) {
    PropsWorld w;
    w.loadObjects(ball({0, 3, 0}) + R"(,
        {"name": "Rock", "position": [0, 3, 0], "components": [{"type": "SphereCollider"}]},
        {"name": "Bell", "components": [{"type": "BoxCollider"},
          {"type": "AudioSource", "playOnAwake": false},
          {"type": "OneShot", "clips": "sounds/sfx/hit.wav"}]})",
                  false);
    eng::Collision hit;
    hit.gameObject = w.find(c.hitter);
    w.get<OneShot>("Bell")->onCollisionEnter(hit);
    auto* source = w.get<eng::AudioSource>("Bell");
    EXPECT_EQ(source->isPlaying(), c.wantPlaying) << c.hitter;
    // The source is loaded without a clip; OneShot gives it one on an accepted hit, so a rejected
    // hit must leave it empty.
    EXPECT_EQ(bool(source->clip), c.wantPlaying) << c.hitter;
  }
}

// The ball's underside starts 1.5 m above the bell's top at y = 0, and sqrt(2 * 1.5 / 9.81) is
// about 0.55 s. The 90 frames last 2 s, long enough for a wrong second ring to be counted.
TEST(OneShot, TheBallLandingOnItPlaysTheHit) {
  PropsWorld w;
  w.loadObjects(ball({0, 2, 0}) + R"(,
      {"name": "Bell", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "size": [4, 1, 4]},
        {"type": "AudioSource", "playOnAwake": false},
        {"type": "OneShot", "clips": "sounds/sfx/hit.wav"}]})",
                false);
  // It falls 1.5 m: it lands after about 0.55 s. The hit rings once; resting on it is silent.
  auto* source = w.get<eng::AudioSource>("Bell");
  double rang = -1;
  int playingFrames = 0;
  for (int i = 0; i < 90; ++i) {
    w.frame();
    // Keeps the time of the first sounding frame; -1 means it has not rung yet, and would fail the
    // check below.
    if (source->isPlaying() && rang < 0) rang = w.now();
    // Adds one for each sounding frame: a single ring of 0.4 s gives 18, a repeated one about 36.
    playingFrames += source->isPlaying();
  }
  EXPECT_NEAR(rang, 0.55, 0.06);
  EXPECT_NEAR(playingFrames, 0.4 * 45, 2);  // the 0.4 s clip, once
}

// The volume is 1 - distance / coef, held at 0 from below: 3 of 10 leaves 0.7, and 15 of 10 is
// silent. A coef of 0 must give silence too, not the result of a division by zero.
TEST(MovingSound, FadesWithTheDistanceToTheBall) {
  struct Case {
    float x, coef, wantVolume;
  } cases[] = {
      {0, 10, 1}, {3, 10, 0.7f}, {10, 10, 0}, {15, 10, 0}, {3, 0, 0},
  };
  for (const Case& c : cases) {
    PropsWorld w;
    w.loadObjects(ball({c.x, 0, 4}) + R"(,
        {"name": "Hum", "position": [0, 0, 4], "components": [)" +
                      kLoopSource("sounds/sfx/wind.wav") + R"(,
          {"type": "MovingSound", "sphere": "Sphere", "coef": )" +
                      std::to_string(c.coef) + "}]}",
                  false);
    // There is no floor, so a free ball would start to fall and change the distance; a kinematic
    // one stays put. Both objects share y and z, which makes the distance equal to x.
    w.get<eng::Rigidbody>("Sphere")->setKinematic(true);
    w.frame();
    EXPECT_NEAR(w.get<MovingSound>("Hum")->distance, c.x, 1e-4);
    EXPECT_NEAR(w.get<eng::AudioSource>("Hum")->getVolume(), c.wantVolume, 1e-5)
        << c.x << " / " << c.coef;
  }
}

TEST(SpikeVolume, SwellsAndEbbsWithGameTime) {
  struct Case {
    double x;
    float want;
  } cases[] = {{0, 0}, {0.25, 0.25}, {1, 1}, {1.5, 0.5}, {2, 0}, {2.5, 0.5}, {-0.5, 0.5}, {101, 1}};
  for (const Case& c : cases)
    EXPECT_NEAR(pingPong(c.x, 1.0f), c.want, 1e-6) << c.x;

  PropsWorld w;
  w.loadObjects(std::string(R"({"name": "Wind", "components": [)") +
                    kLoopSource("sounds/sfx/wind.wav") +
                    R"(, {"type": "SpikeVolume", "speed": 0.5}]})",
                false);
  // speed 0.5: silent at every multiple of 4 s, full at 2 s past one.
  struct Check {
    double seconds;
    float want;
  } checks[] = {{2.0, 1.0f}, {4.0, 0.0f}, {5.0, 0.5f}, {6.0, 1.0f}};
  for (const Check& c : checks) {
    // The small slack keeps rounding in the summed frame times from costing an extra frame when
    // the clock is already at the mark.
    while (w.now() + 1e-9 < c.seconds)
      w.frame();
    // The volume moves by 0.5 / 45 = 0.011 a frame, so the tolerance lets the check land one frame
    // off.
    EXPECT_NEAR(w.get<eng::AudioSource>("Wind")->getVolume(), c.want, 0.02) << w.now();
  }
}

TEST(Dlayy, StartsItsSoundATenthOfASecondLate) {
  PropsWorld w;
  w.loadObjects(std::string(R"({"name": "Late", "components": [)") +
                    kLoopSource("sounds/sfx/wind.wav") + R"(, {"type": "Dlayy"}]})",
                false);
  w.frame();
  auto* source = w.get<eng::AudioSource>("Late");
  auto& backend = w.engine().system<eng::AudioModule>()->backend();
  EXPECT_TRUE(source->isPlaying());  // waiting counts as playing
  // The backend's play position tells a waiting sound from a running one, since isPlaying() is
  // true for both.
  EXPECT_EQ(backend.time(source->sourceId()), 0.0);
  w.frame(8);  // 9 frames: 0.2 s since the start
  // 0.2 s less the 0.1 s delay leaves 0.1 s played; the tolerance is just over one frame of 0.022
  // s.
  EXPECT_NEAR(backend.time(source->sourceId()), 0.1, 0.025);
}

// ---------------------------------------------------------------- animations

std::string animationOf(const char* clip = "Take 001") {
  return std::string(R"({"type": "Animation", "clips": [{"name": ")") + clip +
         R"(", "position": [[0, 0, 0, 0], [1, 0, 1, 0]]}]})";
}

// Each hit starts its own timed routine, and the first to end clears jumpy for both. A later hit
// therefore does not prolong the animation.
TEST(AnimationRubber, RunsFromTheFirstHitForSecSeconds) {
  PropsWorld w;
  w.loadObjects(R"({"name": "Rubber", "components": [{"type": "BoxCollider"}, )" + animationOf() +
                    R"(, {"type": "AnimationRubber", "spid": 3, "sec": 2}]})",
                false);
  auto* rubber = w.get<AnimationRubber>("Rubber");
  auto* animation = w.get<eng::Animation>("Rubber");
  w.frame();
  EXPECT_FALSE(animation->isPlaying());
  // An empty collision will do, as the rubber reacts without looking at what hit it.
  rubber->onCollisionEnter({});
  w.run(1.0);
  rubber->onCollisionEnter({});  // the second hit, a second later
  w.frame();
  EXPECT_TRUE(rubber->jumpy);
  EXPECT_TRUE(animation->isPlaying("Take 001"));
  EXPECT_EQ(animation->speed("Take 001"), 3.0f);
  // The first hit's routine clears jumpy 2 s after it, although the second asked for 2 s more.
  const double firstHit = 1 / 45.0;
  // The limit of 5 s ends the loop should jumpy never clear; the time check below then fails.
  while (rubber->jumpy && w.now() < 5)
    w.frame();
  EXPECT_NEAR(w.now() - firstHit, 2.0, 1.5 / 45);
  // The animation is stopped in the frame after jumpy clears, so one more has to run before it is
  // checked.
  w.frame();
  EXPECT_FALSE(animation->isPlaying());
  // Stopping puts the object back to rest rather than leaving it somewhere along the clip.
  EXPECT_EQ(w.find("Rubber")->transform().position(), glm::vec3(0.0f));
  // The second hit came a second after the first, so its routine ends about 3 s after the first
  // hit, within this wait.
  w.run(1.5);  // the second routine's end changes nothing
  EXPECT_FALSE(rubber->jumpy);
  EXPECT_FALSE(animation->isPlaying());
}

// While rotato is set, thick shrinks by the game time passed and is copied to the cords' width.
// The width is held at 0 but thick runs on below it, so after the full second 0.5 has become -0.5.
TEST(Animat, ThinsTheCordsForASecondThenMakesTheBodyKinematic) {
  PropsWorld w;
  w.loadObjects(ball({0, 0.5f, 0}) + R"(,
      {"name": "Cord0", "scale": [0.5, 0.5, 6]}, {"name": "Cord1", "scale": [0.5, 0.5, 6]},
      {"name": "Cord2", "scale": [0.5, 0.5, 6]}, {"name": "Cord3", "scale": [0.5, 0.5, 6]},
      {"name": "Gate", "position": [0, 3, 8], "components": [
        {"type": "BoxCollider", "isTrigger": true}, )" +
                animationOf() + R"(, {"type": "Animat", "spid": 2, "sphr": "Sphere", "thick": 0.5,
        "cili": ["Cord0", "Cord1", "Cord2", "Cord3"]}]})");
  auto* animat = w.get<Animat>("Gate");
  w.frame();
  // The gate stands at z = 8, away from the resting ball, so this direct call is what sets it off.
  animat->onTriggerEnter(*w.get<eng::Collider>("Sphere"));
  w.frame(11);  // 0.244 s
  EXPECT_TRUE(animat->rotato);
  EXPECT_NEAR(animat->thick, 0.5f - 11 / 45.0f, 1e-4);
  EXPECT_NEAR(w.find("Cord3")->transform().localScale().x, animat->thick, 1e-6);
  // The length along z has to survive; only the cord's thickness may change.
  EXPECT_EQ(w.find("Cord3")->transform().localScale().z, 6.0f);
  EXPECT_TRUE(w.get<eng::Animation>("Gate")->isPlaying());
  EXPECT_EQ(w.get<eng::Animation>("Gate")->speed("Take 001"), 2.0f);
  // 23 frames are 0.511 s, so thick is about -0.011 while the cord's scale must stay at 0 and not
  // turn negative.
  w.frame(12);  // past half a second: no width left
  EXPECT_EQ(w.find("Cord0")->transform().localScale().x, 0.0f);
  // The body becomes kinematic when the second is over, not when the cords have vanished.
  EXPECT_FALSE(w.get<eng::Rigidbody>("Sphere")->isKinematic);
  w.run(0.6);
  EXPECT_FALSE(animat->rotato);
  EXPECT_NEAR(animat->thick, -0.5f, 0.03f);
  EXPECT_TRUE(w.get<eng::Rigidbody>("Sphere")->isKinematic);
  EXPECT_FALSE(w.get<eng::Animation>("Gate")->isPlaying());
}

TEST(Animat, FewerThanFourCordsAreReportedNotFatal) {
  PropsWorld w;
  w.loadObjects(R"({"name": "Cord0"}, {"name": "Gate", "components": [
      {"type": "BoxCollider", "isTrigger": true}, {"type": "Animat", "thick": 1, "cili": ["Cord0"]}]})");
  auto* animat = w.get<Animat>("Gate");
  w.frame();
  // The gate's own collider stands in for the visitor, since this scene has no ball.
  animat->onTriggerEnter(*w.get<eng::Collider>("Gate"));
  w.frame(3);
  // The single cord still thins from its default scale of 1: a short list is logged, but the work
  // goes on with what it holds.
  EXPECT_LT(w.find("Cord0")->transform().localScale().x, 1.0f);
  EXPECT_TRUE(w.logged("field 'cili' holds fewer than four cords"));
}

TEST(Glowworms, TheWormRingsAndEasesTowardItsPlaceFor35Seconds) {
  PropsWorld w;
  w.loadObjects(R"({"name": "Worm", "components": [{"type": "AudioSource", "playOnAwake": false}]},
      {"name": "Nest", "position": [10, 0, 0]},
      {"name": "Glade", "components": [{"type": "BoxCollider", "isTrigger": true},
        {"type": "Glowworms", "to": "Nest", "worm": "Worm", "bells": "sounds/sfx/glowworm_bells.wav"}]})",
                false);
  auto* glow = w.get<Glowworms>("Glade");
  w.frame();
  glow->onTriggerEnter(*w.get<eng::Collider>("Glade"));
  // Checked before a frame runs: the bells start within the entry call, while the movement waits
  // for the next frame.
  EXPECT_TRUE(w.get<eng::AudioSource>("Worm")->isPlaying());
  w.frame();
  const float dt = 1 / 45.0f;
  // In each frame the worm covers the fraction dt of what is left: 10 / 45 = 0.222 first.
  EXPECT_NEAR(w.find("Worm")->transform().position().x, 10 * dt, 1e-4);
  w.frame();
  // The second step applies to the remainder, so the gap is 10 * (44/45)^2 = 9.56 and x is 0.44,
  // slightly less than two equal steps.
  EXPECT_NEAR(w.find("Worm")->transform().position().x, 10 * (1 - (1 - dt) * (1 - dt)), 1e-4);
  w.run(3.5);
  EXPECT_FALSE(glow->moving());
  const float stopped = w.find("Worm")->transform().position().x;
  // About 157 such steps leave roughly 3% of the way, so the worm stops near 9.7.
  EXPECT_GT(stopped, 9.0f);
  EXPECT_LT(stopped, 10.0f);  // it slows as it nears and never quite arrives
  w.run(1.0);
  // Exact equality is meant: once the time is up, the position must no longer be written with even
  // a tiny step.
  EXPECT_EQ(w.find("Worm")->transform().position().x, stopped);
}

// The kit's glow-worm rig, the ball rolling into it along the floor.
TEST(Glowworms, TheTemplateRingsWhenTheBallRollsIn) {
  PropsWorld w;
  w.loadObjects(ball({0, 0.5f, -5}) + R"(,
      {"template": "props/Glowworms", "position": [0, 0, 0]})");
  eng::GameObject* worm = w.find("Worm");
  ASSERT_NE(worm, nullptr);
  const glm::vec3 nest = w.find("Nest")->transform().position();
  const glm::vec3 from = worm->transform().position();
  w.frame();
  // From z = -5 at 5 m/s the ball is still about 4 m away after 0.2 s and near the centre after 1
  // s, which is what the two sound checks rely on.
  w.get<eng::Rigidbody>("Sphere")->setVelocity({0, 0, 5});
  auto* source = worm->getComponent<eng::AudioSource>();
  w.run(0.2);
  EXPECT_FALSE(source->isPlaying());  // not there yet
  w.run(0.8);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NE(source->clip->name.find("glowworm_bells.wav"), std::string::npos);
  w.run(4.0);
  const glm::vec3 at = worm->transform().position();
  // Most of the way in 3.5 s (a fraction dt of what is left each frame), never quite there.
  EXPECT_GT(glm::length(at - from), 0.9f * glm::length(nest - from));
  EXPECT_GT(glm::length(nest - at), 0.01f);
}

// A larger speed turns more slowly: it divides the time, and the share done is about 1 - exp(-t /
// speed). After 3 s that is 0.95 for speed 1 and 0.777 for speed 2, while 0 completes the turn in
// one frame.
TEST(FinishRotate, TheEntrySetsBothTurnersEasingTowardTheirTargets) {
  const char* scene = R"({"name": "Left"}, {"name": "Right"},
      {"name": "Finish", "components": [{"type": "BoxCollider", "isTrigger": true},
        {"type": "FinishRotate", "toRotate": ["Left", "Right"], "chosen": [80, -40], "speed": %d}]})";
  struct Case {
    int speed;
    double seconds;
    float wantShare;  // of the turn done
  } cases[] = {{0, 0.0, 1.0f}, {1, 3.0, 0.95f}, {2, 3.0, 0.777f}};
  for (const Case& c : cases) {
    PropsWorld w;
    char text[600];
    // The scene text holds one %d for the speed, so it goes through snprintf, which also bounds it
    // to the buffer.
    std::snprintf(text, sizeof text, scene, c.speed);
    w.loadObjects(text, false);
    w.frame(5);
    EXPECT_EQ(w.find("Left")->transform().rotation(), glm::quat(1, 0, 0, 0));
    w.get<FinishRotate>("Finish")->onTriggerEnter(*w.get<eng::Collider>("Finish"));
    // The extra frame gives the instant case, with its 0 seconds, one update in which to turn.
    w.frame(1 + static_cast<int>(c.seconds * 45));
    // The chosen angles are rolls about z. The second turner's target also contains a yaw of 90°,
    // although the object starts unrotated.
    const glm::quat targets[2] = {eng::quatFromEuler({0, 0, 80}), eng::quatFromEuler({0, 90, -40})};
    const char* names[2] = {"Left", "Right"};
    for (int i = 0; i < 2; ++i) {
      const glm::quat q = w.find(names[i])->transform().rotation();
      // The angle of the rotation between target and current pose is the part still to do. Divided
      // by the whole turn from the identity, it makes 80° and -40° comparable as shares.
      const float left = glm::angle(q * glm::inverse(targets[i]));
      const float whole = glm::angle(targets[i]);
      EXPECT_NEAR(1 - left / whole, c.wantShare, 0.02) << names[i] << " speed " << c.speed;
    }
  }
}

TEST(FinishRotate, MissingTargetsAreReportedNotFatal) {
  PropsWorld w;
  w.loadObjects(R"({"name": "Left"}, {"name": "Finish", "components": [
      {"type": "BoxCollider", "isTrigger": true},
      {"type": "FinishRotate", "toRotate": ["Left", "Left"], "chosen": [80]}]})",
                false);
  // With two objects but one angle, the entry must log the field and let the following frames run
  // on.
  w.get<FinishRotate>("Finish")->onTriggerEnter(*w.get<eng::Collider>("Finish"));
  w.frame(3);
  EXPECT_TRUE(w.logged("field 'chosen' needs two angles"));
}

// ---------------------------------------------------------------- timed removal

TEST(TimedRemoval, DestroysItsObjectAfterItsTimeOfPlay) {
  struct Case {
    const char* cls;
    double seconds;
  } cases[] = {{"DestroySaw", 2.0}, {"DestroyUseless", 0.4}};
  for (const Case& c : cases) {
    PropsWorld w;
    w.loadObjects(std::string(R"({"name": "Gone", "components": [{"type": ")") + c.cls + "\"}]}",
                  false);
    w.engine().setTimeScale(0.0f);
    // 200 frames are 4.4 s, longer than both lifetimes, so a removal timed by real time would
    // already have happened.
    w.frame(200);  // behind the start banner nothing counts
    w.engine().setTimeScale(1.0f);
    const int frames = static_cast<int>(c.seconds * 45);
    // One frame short of the lifetime, for example 89 frames or 1.978 s of 2 s, the object must
    // still exist.
    w.frame(frames - 1);
    EXPECT_NE(w.find("Gone"), nullptr) << c.cls;
    // Passes the deadline by two frames, which leaves room for rounding and for a removal carried
    // out at the end of a frame.
    w.frame(3);
    EXPECT_EQ(w.find("Gone"), nullptr) << c.cls;
  }
}

}  // namespace
}  // namespace game::test
