// The rolling sound (volume and pitch from speed, caps, air and pause, the City stage's levels,
// the clip by surface), the movement sounds of crates and tumbling bodies, the shadow's followers
// and projector, and the volumes that take a roof out of the shadow's reach.

#include <gtest/gtest.h>

#include "game/level/props/rolling.h"
#include "tests/game/props/props_world.h"

namespace game::test {
namespace {

// The source does not start by itself, so when a test finds it playing, the test or the component
// started it.
const char* kSource =
    R"({"type": "AudioSource", "clip": "sounds/sfx/roll.wav", "loop": true, "playOnAwake": false})";

// Above a speed of 0.1 the volume is speed / 50 times the stage's modifier and the pitch is speed
// / 3, held to 1.2. At 3 that gives 0.06 and 1.0; in the city stage the modifier is 4 and gives
// 0.24. Below 0.1 the source stops and keeps its settings. Off the ground or paused it plays on at
// volume 0.
TEST(RollingSound, VolumeAndPitchFollowTheSpeedWithinTheirCaps) {
  struct Case {
    const char* what;
    float velo;
    int scene;
    bool grounded, paused;
    // The starting values matter where the speed sets nothing: at rest 0.1 must survive, and at
    // exactly 0.1 a volume of 0.5 must still be cut to 0.15.
    float startVolume, startPitch;
    bool startPlaying;
    float wantVolume, wantPitch;
    bool wantPlaying;
  } cases[] = {
      {"resting is silent", 0.05f, 1, true, false, 0.1f, 1.0f, true, 0.1f, 1.0f, false},
      {"slow roll", 3.0f, 1, true, false, 1.0f, 1.0f, false, 0.06f, 1.0f, true},
      {"volume cap at 7.5", 7.5f, 1, true, false, 1.0f, 1.0f, false, 0.15f, 1.2f, true},
      {"pitch cap at 3.6", 3.6f, 1, true, false, 1.0f, 1.0f, true, 0.072f, 1.2f, true},
      {"fast roll", 20.0f, 24, true, false, 1.0f, 1.0f, true, 0.15f, 1.2f, true},
      {"city: four times as loud", 3.0f, 25, true, false, 1.0f, 1.0f, true, 0.24f, 1.0f, true},
      {"city: cap 0.35 at 4.375", 4.375f, 32, true, false, 1.0f, 1.0f, true, 0.35f, 1.2f, true},
      {"city: fast roll", 20.0f, 25, true, false, 1.0f, 1.0f, true, 0.35f, 1.2f, true},
      {"in the air", 3.0f, 1, false, false, 1.0f, 1.0f, true, 0.0f, 1.0f, true},
      {"paused", 3.0f, 1, true, true, 1.0f, 1.0f, true, 0.0f, 1.0f, true},
      // At exactly 0.1 the speed sets nothing; the caps still hold what the source has.
      {"0.1 keeps a playing source", 0.1f, 1, true, false, 0.5f, 2.0f, true, 0.15f, 1.2f, true},
      {"0.1 keeps a stopped source", 0.1f, 1, true, false, 0.1f, 0.5f, false, 0.1f, 0.5f, false},
  };
  for (const Case& c : cases) {
    PropsWorld w;
    w.loadObjects(std::string(R"({"name": "Ball", "components": [)") + kSource + "]}", false);
    auto* source = w.get<eng::AudioSource>("Ball");
    source->setVolume(c.startVolume);
    source->setPitch(c.startPitch);
    // Some cases start with a running source, to tell starting a sound from keeping one and to
    // show that resting really stops it.
    if (c.startPlaying) source->play();
    // One call on a plain source, without a FootStep or a frame, so the results come from these
    // arguments and the starting state alone.
    updateRollingSound(*source, c.velo, rollingLevelsFor(c.scene), c.grounded, c.paused);
    EXPECT_NEAR(source->getVolume(), c.wantVolume, 1e-6) << c.what;
    EXPECT_NEAR(source->getPitch(), c.wantPitch, 1e-6) << c.what;
    EXPECT_EQ(source->isPlaying(), c.wantPlaying) << c.what;
  }
}

// Scenes 25 and 32 are the first and last of the louder stage; 24 and 33, just outside, must get
// the ordinary levels.
TEST(RollingSound, FootStepTakesItsStageLevelsWhenItStarts) {
  struct Case {
    int scene;
    float modifier, cap;
  } cases[] = {{1, 1, 0.15f}, {24, 1, 0.15f}, {25, 4, 0.35f}, {32, 4, 0.35f}, {33, 1, 0.15f}};
  for (const Case& c : cases) {
    PropsWorld w;
    // The scene is written and loaded under the number being tested, because the component picks
    // its levels from the number of the loaded scene.
    w.loadObjects(ball({0, 0.5f, 0}, std::string(", ") + kSource + R"(, {"type": "FootStep"})"),
                  true, c.scene);
    // The levels are taken when the component starts, so a frame has to run before they are read.
    w.frame();
    auto* step = w.get<FootStep>("Sphere");
    EXPECT_EQ(step->voulmeModifier, c.modifier) << c.scene;
    EXPECT_EQ(step->upperVolume, c.cap) << c.scene;
  }
}

// The order of 'Steps' carries meaning: snow is first and metal second. toPlay counts from one, so
// 1 and 2 stand for these entries and 0 for the source's own clip.
std::string footStepBall() {
  return ball({0, 0.5f, 0}, std::string(", ") + kSource + R"(, {"type": "FootStep",
      "Steps": ["sounds/sfx/roll_snow.wav", "sounds/sfx/roll_metal.wav"]})");
}

// Begins with a comma so that it can follow the ball in the scene's list. The objects have tags
// but no colliders, so they touch nothing unless a test hands them over as a contact.
std::string surfaces() {
  return R"(, {"name": "Snowy", "tag": "Snow"}, {"name": "Plate", "tag": "Metal"},
             {"name": "Plain"})";
}

// A contact with an untagged surface changes nothing, so the clip of the last snow or metal
// touched goes on. After snow, metal and plain it is still metal.
TEST(RollingSound, TheClipFollowsTheLastSnowOrMetalContact) {
  struct Case {
    std::vector<const char*> contacts;
    const char* wantClip;
    int wantToPlay;
  } cases[] = {
      {{"Plain"}, "roll.wav", 0},
      {{"Snowy"}, "roll_snow.wav", 1},
      {{"Snowy", "Plain"}, "roll_snow.wav", 1},
      {{"Snowy", "Plate", "Plain"}, "roll_metal.wav", 2},
      {{"Plate", "Plain", "Snowy"}, "roll_snow.wav", 1},
  };
  for (const Case& c : cases) {
    PropsWorld w;
    w.loadObjects(footStepBall() + surfaces());
    auto* step = w.get<FootStep>("Sphere");
    for (const char* name : c.contacts) {
      // No frame runs in this test, so these hand-made contacts are the only ones and their order
      // is exact.
      eng::Collision hit;
      hit.gameObject = w.find(name);
      step->onCollisionEnter(hit);
    }
    auto* source = w.get<eng::AudioSource>("Sphere");
    ASSERT_TRUE(source->clip);
    // The clip's name may carry its path, hence the search for a part of it. "roll.wav" does not
    // occur in "roll_snow.wav", so the default clip cannot be mistaken for a surface clip.
    EXPECT_NE(source->clip->name.find(c.wantClip), std::string::npos)
        << c.contacts.back() << ": " << source->clip->name;
    EXPECT_EQ(step->toPlay, c.wantToPlay);
  }
}

// The list holds the snow clip alone, so metal asks for an entry past its end. The source has to
// keep the clip it was loaded with, and the log names the field.
TEST(RollingSound, AMissingSurfaceClipIsReportedNotFatal) {
  PropsWorld w;
  w.loadObjects(
      ball({0, 0.5f, 0}, std::string(", ") + kSource +
                             R"(, {"type": "FootStep", "Steps": ["sounds/sfx/roll_snow.wav"]})") +
      surfaces());
  eng::Collision hit;
  hit.gameObject = w.find("Plate");
  w.get<FootStep>("Sphere")->onCollisionEnter(hit);
  EXPECT_NE(w.get<eng::AudioSource>("Sphere")->clip->name.find("roll.wav"), std::string::npos);
  EXPECT_TRUE(w.logged("field 'Steps' has no clip for this surface"));
}

TEST(RollingSound, RollingOnSnowSoundsAndLeavingTheGroundMutes) {
  PropsWorld w;
  // The scene brings its own floor tagged as snow, with its top at y = 0, so the usual floor is
  // left out; the surface now comes from a real contact.
  w.scene(1,
          R"({"name": "Floor", "tag": "Snow", "position": [0, -0.5, 0],
                 "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]}, )" +
              footStepBall(),
          false);
  w.load(1);
  auto* body = w.get<eng::Rigidbody>("Sphere");
  auto* source = w.get<eng::AudioSource>("Sphere");
  auto* step = w.get<FootStep>("Sphere");
  // Ten frames let the ball settle and the contact register before the checks at rest.
  w.frame(10);
  EXPECT_TRUE(step->grounded);
  EXPECT_FALSE(source->isPlaying());  // at rest
  body->setVelocity({2.0f, 0.0f, 0.0f});
  w.frame(2);
  EXPECT_NE(source->clip->name.find("roll_snow.wav"), std::string::npos);
  EXPECT_TRUE(source->isPlaying());
  // The volume is compared with the speed the component measured itself, since friction has
  // already changed the 2 m/s set above.
  EXPECT_NEAR(source->getVolume(), step->velo / 50.0f, 1e-6);
  // Without this a speed stuck at zero would satisfy the volume check as well.
  EXPECT_GT(step->velo, 1.0f);

  // Moving the body keeps its velocity, so the speed alone would still call for sound; losing the
  // ground has to mute it.
  body->setPosition({0.0f, 20.0f, 0.0f});  // in the air, still moving
  w.frame(3);
  EXPECT_FALSE(step->grounded);
  // The source is muted and not stopped, so the loop can swell again on landing without starting
  // over.
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->getVolume(), 0.0f);
}

TEST(KitBall, RollsWithItsSurfaceSoundAndCarriesItsShadow) {
  struct Case {
    int scene;
    const char* tag;
    const char* wantClip;
    float wantVolume;  // at a speed of 3
  } cases[] = {{1, "Snow", "roll_snow.wav", 0.06f}, {25, "Metal", "roll_metal.wav", 0.24f}};
  for (const Case& c : cases) {
    // The kit's ball uses classes beyond the prop classes, so the whole game has to be registered
    // for its template to load.
    PropsWorld w(true);
    w.scene(c.scene,
            std::string(R"({"name": "Deck", "tag": ")") + c.tag + R"(", "position": [0, -0.5, 0],
                "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]},
                {"template": "kit/ball", "position": [0, 0.5, 0]})",
            false);
    w.load(c.scene);
    auto* source = w.get<eng::AudioSource>("Sphere");
    w.frame(5);
    EXPECT_FALSE(source->isPlaying()) << c.scene;  // at rest
    auto* body = w.get<eng::Rigidbody>("Sphere");
    body->setVelocity({0, 0, 3});
    w.frame();
    // The floor changes the speed within the frame, so it is read back and the expected volume
    // scaled to it: 0.06 or 0.24 times speed / 3.
    const float speed = glm::length(body->velocity());
    EXPECT_TRUE(source->isPlaying()) << c.scene;
    EXPECT_NE(source->clip->name.find(c.wantClip), std::string::npos) << source->clip->name;
    EXPECT_NEAR(source->getVolume(), c.wantVolume * speed / 3, 1e-4) << c.scene;

    eng::GameObject* shadow = nullptr;
    // Goes through all objects because find() skips inactive ones. A hidden shadow would then fail
    // the active check below, not the null check.
    for (auto& o : w.engine().objects()) {
      if (o->name() == "Shadow") shadow = o.get();
    }
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(shadow->activeInHierarchy());
    const glm::vec3 ball = w.find("Sphere")->transform().position();
    EXPECT_NEAR(shadow->transform().position().x, ball.x, 1e-3);
    EXPECT_NEAR(shadow->transform().position().z, ball.z, 1e-3);
    // The deck's top is at y = 0 and the shadow is lifted 0.02 off it, which keeps the two
    // surfaces from coinciding.
    EXPECT_NEAR(shadow->transform().position().y, 0.02f, 2e-3);
  }
}

// Chest takes a tenth of its speed as volume, so 2 gives 0.2. Kachel takes five times its spin, so
// 0.06 gives 0.3. The start depends on the speed or spin and not on the volume: Kachel stays
// silent at 0.3 while Chest sounds at 0.2.
TEST(MovementSounds, VolumeFollowsSpeedOrSpinAndTheSoundStartsAbove04) {
  struct Case {
    const char* cls;
    glm::vec3 velocity, spin;
    float wantVolume;
    bool wantPlaying;
  } cases[] = {
      {"Chest", {2, 0, 0}, {0, 0, 0}, 0.2f, true},
      {"Chest", {0.3f, 0, 0}, {0, 0, 0}, 0.03f, false},
      {"Chest", {0, 0, 0}, {0, 3, 0}, 0.0f, false},  // a crate's spin makes no scrape
      {"Kachel", {0, 0, 0}, {0, 0.06f, 0}, 0.3f, false},
      {"Kachel", {0, 0, 0}, {0, 1, 0}, 1.0f, true},  // 5 is held to 1
      {"Kachel", {3, 0, 0}, {0, 0, 0}, 0.0f, false},
  };
  for (const Case& c : cases) {
    PropsWorld w;
    // Without gravity and angular drag the set velocities last through the frame, and the raised
    // spin limit keeps the physics from cutting them.
    w.loadObjects(std::string(R"({"name": "Box", "components": [
        {"type": "Rigidbody", "useGravity": false, "angularDrag": 0, "maxAngularVelocity": 50},
        {"type": "BoxCollider"},
        {"type": "AudioSource", "clip": "sounds/sfx/crate_slide.wav", "playOnAwake": false},
        {"type": ")") +
                      c.cls + R"("}]})",
                  false);
    w.frame();  // the body joins the physics world in its first step
    auto* body = w.get<eng::Rigidbody>("Box");
    body->setVelocity(c.velocity);
    body->setAngularVelocity(c.spin);
    w.frame();
    auto* source = w.get<eng::AudioSource>("Box");
    EXPECT_NEAR(source->getVolume(), c.wantVolume, 1e-3) << c.cls << " " << c.wantVolume;
    EXPECT_EQ(source->isPlaying(), c.wantPlaying) << c.cls << " " << c.wantVolume;
    // The rest of the body concerns sounds that have started, so the silent cases end here.
    if (!c.wantPlaying) continue;
    // Once going, the sound runs on when the body stops; only its volume follows.
    body->setVelocity({0, 0, 0});
    body->setAngularVelocity({0, 0, 0});
    w.frame();
    EXPECT_TRUE(source->isPlaying()) << c.cls;
    // The volume is written every frame, also while the clip runs, so it falls to 0 with the body
    // at rest.
    EXPECT_NEAR(source->getVolume(), 0.0f, 1e-6) << c.cls;
  }
}

// The ball rests at (3, 0.5, -2); the projector rides above it at `offset`.
std::string shadowRig(const std::string& extra, glm::vec3 offset = {0, 3, 0}) {
  return ball({3, 0.5f, -2}, R"(, {"type": "MeshRenderer", "mesh": "sphere"})") + R"(,
      {"name": "Projector", "components": [
        {"type": "BlobProj", "objectToFollow": "Sphere", "offset": )" +
         vec(offset) + R"(},
        {"type": "BlobShadow", "shadow": "Shadow", "caster": "Sphere"}]},
      {"name": "Shadow", "components": [{"type": "MeshRenderer", "mesh": "plane"}]})" +
         extra;
}

// Inactive objects are left out of find().
eng::GameObject* anyNamed(PropsWorld& w, const char* name) {
  for (auto& o : w.engine().objects()) {
    if (o->name() == name) return o.get();
  }
  return nullptr;
}

// The search runs straight down from the projector, passes triggers and the ignored layer, and
// stops at the first other surface. With nothing below, the shadow is deactivated and not left at
// its last place.
TEST(BlobShadow, LiesOnTheFirstSurfaceBelowTheBallThatItMayReach) {
  struct Case {
    const char* what;
    bool floor;
    std::string extra;
    bool wantShown;
    // The lift of 0.02 follows the surface normal. A roof with its top at 2.05 gives 2.07. On the
    // 30° ramp the surface below x = 3 is at y = -1 + 0.5 / cos 30° = -0.4226; adding 0.02 *
    // (-0.5, 0.866) gives (2.99, -0.4053).
    glm::vec3 want;  // where the shadow lies, lifted off the surface
    glm::vec3 wantUp;
    // Most cases keep the projector right above the ball; the shifted one shows that the shadow
    // falls below the projector and not below the ball's centre.
    glm::vec3 offset = {0, 3, 0};
  } cases[] = {
      {"on the floor", true, "", true, {3, 0.02f, -2}, {0, 1, 0}},
      {"off the ball's centre line",
       true,
       "",
       true,
       {3.3f, 0.02f, -1.8f},
       {0, 1, 0},
       {0.3f, 3, 0.2f}},
      {"on a roof",
       true,
       R"(, {"name": "Roof", "position": [3, 2, -2], "components": [
            {"type": "BoxCollider", "size": [4, 0.1, 4]}]})",
       true,
       {3, 2.07f, -2},
       {0, 1, 0}},
      {"through a roof on the ignored layer",
       true,
       R"(, {"name": "Roof", "layer": 11, "position": [3, 2, -2], "components": [
            {"type": "BoxCollider", "size": [4, 0.1, 4]}]})",
       true,
       {3, 0.02f, -2},
       {0, 1, 0}},
      // The chord through its centre falls short of its far side here: the next ray starts inside.
      {"through a thick tilted roof on the ignored layer",
       true,
       R"(, {"name": "Roof", "layer": 11, "position": [3.5, 2.3, -2], "rotation": [0, 0, 20],
            "components": [{"type": "BoxCollider", "size": [4, 0.6, 4]}]})",
       true,
       {3, 0.02f, -2},
       {0, 1, 0}},
      {"through a trigger",
       true,
       R"(, {"name": "Zone", "position": [3, 2, -2], "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [4, 0.1, 4]}]})",
       true,
       {3, 0.02f, -2},
       {0, 1, 0}},
      {"flat on a slope",
       false,
       R"(, {"name": "Ramp", "position": [3, -1, -2], "rotation": [0, 0, 30], "components": [
            {"type": "BoxCollider", "size": [8, 1, 8]}]})",
       true,
       {2.99f, -0.4053f, -2},
       {-0.5f, 0.8660f, 0}},
      {"over the void", false, "", false, {}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    PropsWorld w;
    w.loadObjects(shadowRig(c.extra, c.offset), c.floor);
    // Some cases have no floor to hold the ball. Kinematic, it stays at its place, so the expected
    // positions are exact.
    w.get<eng::Rigidbody>("Sphere")->setKinematic(true);
    w.frame();
    EXPECT_EQ(w.find("Projector")->transform().position(), glm::vec3(3, 0.5f, -2) + c.offset)
        << c.what;
    // find() would miss a deactivated shadow, and the case over the void expects just that state.
    eng::GameObject* shadow = anyNamed(w, "Shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->activeSelf(), c.wantShown) << c.what;
    // A hidden shadow has no position worth checking; the expected one is left empty in that case.
    if (!c.wantShown) continue;
    const eng::Transform& t = shadow->transform();
    EXPECT_NEAR(glm::length(t.position() - c.want), 0.0f, 2e-3) << c.what;
    // The physics ray test gives surface normals to a few thousandths.
    EXPECT_NEAR(glm::length(t.up() - c.wantUp), 0.0f, 5e-3) << c.what;
  }
}

// Hiding the ball's renderer is enough to take the shadow away, even though the floor is still in
// reach.
TEST(BlobShadow, AHiddenBallCastsNone) {
  PropsWorld w;
  w.loadObjects(shadowRig(""));
  w.get<eng::Rigidbody>("Sphere")->setKinematic(true);
  auto* renderer = w.get<eng::MeshRenderer>("Sphere");
  struct Step {
    bool ballShown;
    bool wantShadow;
  } steps[] = {{true, true}, {false, false}, {true, true}};
  // The steps share one world. The third shows that the component still runs while its shadow is
  // inactive and can bring it back.
  for (const Step& s : steps) {
    renderer->setEnabled(s.ballShown);
    w.frame();
    EXPECT_EQ(anyNamed(w, "Shadow")->activeSelf(), s.wantShadow) << s.ballShown;
  }
}

// The ball staying moves the roof to layer 11, which the shadow's search passes through. A rock
// staying changes nothing, but any collider leaving restores layer 0, even with the ball inside;
// the next stay call for the ball sets it again.
TEST(BlobIgnore, TheBallInsideTakesTheRoofOutAndAnyLeaverPutsItBack) {
  PropsWorld w;
  w.loadObjects(ball({0, 0.5f, 0}) + R"(,
      {"name": "Rock", "position": [5, 0.5, 0], "components": [{"type": "SphereCollider"}]},
      {"name": "Roof", "position": [0, 3, 0]},
      {"name": "Tunnel", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]},
        {"type": "BlobIgnore", "ignore": "Roof"}]})");
  auto* ignore = w.get<BlobIgnore>("Tunnel");
  eng::Collider& ball = *w.get<eng::Collider>("Sphere");
  eng::Collider& rock = *w.get<eng::Collider>("Rock");
  // The order counts, since the roof's layer carries over from step to step. The rock leaves right
  // after the ball has set the layer, and the rock's next stay must not set it.
  struct Step {
    const char* what;
    eng::Collider* who;
    bool stays;  // else leaves
    int wantLayer;
  } steps[] = {
      {"the rock stays", &rock, true, 0},   {"the ball stays", &ball, true, 11},
      {"the rock leaves", &rock, false, 0}, {"the rock stays", &rock, true, 0},
      {"the ball stays", &ball, true, 11},  {"the ball leaves", &ball, false, 0},
  };
  // The handlers are called directly and no frame runs, so the physics adds no stay or exit calls
  // of its own between the steps.
  for (const Step& s : steps) {
    if (s.stays) {
      ignore->onTriggerStay(*s.who);
    } else {
      ignore->onTriggerExit(*s.who);
    }
    EXPECT_EQ(w.find("Roof")->layer(), s.wantLayer) << s.what;
  }
}

// The kit's guard volume (6 m across) around a roof, the ball rolling through it.
TEST(BlobIgnore, ABallRollingThroughTheGuardTakesTheRoofOutOnlyWhileInside) {
  PropsWorld w;
  w.loadObjects(ball({-7, 0.5f, 0}) + R"(,
      {"name": "Roof", "position": [0, 3.5, 0]},
      {"template": "props/ShadowGuard", "position": [0, 1.5, 0],
       "set": {":BlobIgnore": {"ignore": "Roof"}}})");
  w.frame();
  w.get<eng::Rigidbody>("Sphere")->setVelocity({6, 0, 0});
  // Both start outside the possible range on the wrong side. If the roof were never taken out,
  // they would stay at 99 and -99 and fail both checks.
  float firstX = 99, lastX = -99;
  for (int i = 0; i < 180; ++i) {
    w.frame();
    // Records the ball's place only in frames where the roof is on the ignored layer, so the two
    // extremes bracket the stretch in which it was out.
    if (w.find("Roof")->layer() != kShadowIgnoreLayer) continue;
    const float x = w.find("Sphere")->transform().position().x;
    firstX = std::min(firstX, x);
    lastX = std::max(lastX, x);
  }
  // Inside from touching the volume (x −3.5) until leaving it (x 3.5), a frame's roll either way.
  EXPECT_NEAR(firstX, -3.5f, 0.2f);
  EXPECT_NEAR(lastX, 3.5f, 0.2f);
  // Makes sure the ball really came out on the far side; stuck inside, it would leave the last
  // check without meaning.
  EXPECT_GT(w.find("Sphere")->transform().position().x, 4.0f);
  // The roof is back on its own layer once the ball has gone, through a real exit event this time.
  EXPECT_EQ(w.find("Roof")->layer(), 0);
}

}  // namespace
}  // namespace game::test
