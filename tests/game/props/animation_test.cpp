// The animation component: sampling of tracks, clip speed by name, looping and one-shot clips, the
// resting pose, game time, and the errors of bad clip data.

#include <gtest/gtest.h>

#include "engine/core/data_error.h"
#include "engine/render/animation.h"
#include "tests/game/props/props_world.h"

namespace game::test {
namespace {

using eng::AnimationKey;

// Between two keys the value moves in proportion to the time passed. Before the first key and
// after the last, the nearest key's value holds, so -1 s gives the first and 9 s the last.
TEST(AnimationTrack, SamplesLinearlyAndHoldsOutsideTheKeys) {
  // The two gaps differ in length, so the share has to be taken over the gap itself: 2.0 s is (2 -
  // 1) / (3 - 1) = half way to the last key, giving y = 2.
  const std::vector<AnimationKey> keys = {{0.0f, {0, 0, 0}}, {1.0f, {2, 0, 0}}, {3.0f, {2, 4, 0}}};
  struct Case {
    float time;
    glm::vec3 want;
  } cases[] = {
      {-1.0f, {0, 0, 0}}, {0.0f, {0, 0, 0}}, {0.25f, {0.5f, 0, 0}}, {1.0f, {2, 0, 0}},
      {2.0f, {2, 2, 0}},  {3.0f, {2, 4, 0}}, {9.0f, {2, 4, 0}},
  };
  for (const Case& c : cases) {
    // The fallback of 7 occurs in no key, so it would show at once if it leaked into a track that
    // has keys.
    const glm::vec3 got = eng::sampleTrack(keys, c.time, glm::vec3(7.0f));
    EXPECT_NEAR(got.x, c.want.x, 1e-6) << c.time;
    EXPECT_NEAR(got.y, c.want.y, 1e-6) << c.time;
  }
  // An empty track yields the fallback unchanged, which lets a clip leave out tracks it does not
  // animate.
  EXPECT_EQ(eng::sampleTrack({}, 0.5f, glm::vec3(7.0f)), glm::vec3(7.0f));
}

// An object at x = 10 whose clip moves it 1 unit along x over 1 s.
std::string slider(bool loop) {
  // The second clip sits at a constant y of 5, so a pose taken from the wrong clip shows up on
  // another axis than the slide along x.
  return R"({"name": "Slider", "position": [10, 0, 0], "components": [{"type": "Animation",
      "clips": [{"name": "Take 001", "loop": )" +
         std::string(loop ? "true" : "false") + R"(, "position": [[0, 0, 0, 0], [1, 1, 0, 0]]},
                {"name": "Other", "position": [[0, 0, 5, 0], [1, 0, 5, 0]]}]}]})";
}

// Speed multiplies the game time fed to the clip: 0.4 s at speed 2 reaches 0.8. At -1 the clip
// starts from its end and gives 1 - 0.4 = 0.6, and at 5 it would need 2 s of a 1 s clip, so it
// stops on its last pose.
TEST(AnimationClips, SpeedByNameScalesTheClipInGameTime) {
  // 18 frames of 1/45 s: 0.4 s of game time.
  struct Case {
    const char* what;
    float speed;
    const char* speedFor;  // the clip whose speed is set
    float wantX;           // offset from the resting x
    bool wantPlaying;
  } cases[] = {
      {"default speed", 1.0f, "", 0.4f, true},
      {"twice as fast", 2.0f, "Take 001", 0.8f, true},
      {"speed 0 holds", 0.0f, "Take 001", 0.0f, true},
      {"backwards from the end", -1.0f, "Take 001", 0.6f, true},
      {"another clip's speed", 0.0f, "Other", 0.4f, true},
      {"fast enough to end", 5.0f, "Take 001", 1.0f, false},
  };
  for (const Case& c : cases) {
    PropsWorld w;
    w.loadObjects(slider(false), false);
    auto* a = w.get<eng::Animation>("Slider");
    // An empty name leaves the speeds untouched, which is the default case.
    if (*c.speedFor) a->setSpeed(c.speedFor, c.speed);
    // With no name given, play() takes "Take 001", the first in the list; the case that freezes
    // "Other" relies on this.
    ASSERT_TRUE(a->play());
    w.frame(18);
    // Clip positions are added to the resting place, so the resting 10 is taken off before
    // comparing.
    EXPECT_NEAR(w.find("Slider")->transform().position().x - 10.0f, c.wantX, 1e-3) << c.what;
    EXPECT_EQ(a->isPlaying(), c.wantPlaying) << c.what;
  }
}

// 56 frames are 1.2444 s, past the end of the 1 s clip. A looping clip carries the excess 0.2444 s
// into its next round, while a one-shot clip keeps x = 1 and no longer counts as playing.
TEST(AnimationClips, LoopWrapsAndOnceEndsOnItsLastPose) {
  for (bool loop : {true, false}) {
    PropsWorld w;
    w.loadObjects(slider(loop), false);
    auto* a = w.get<eng::Animation>("Slider");
    a->play("Take 001");
    w.frame(45 + 11);  // 1.244 s
    const float x = w.find("Slider")->transform().position().x - 10.0f;
    if (loop) {
      EXPECT_NEAR(x, 0.2444f, 1e-3);
      EXPECT_TRUE(a->isPlaying("Take 001"));
    } else {
      EXPECT_NEAR(x, 1.0f, 1e-6);
      EXPECT_FALSE(a->isPlaying());
    }
  }
}

TEST(AnimationClips, PlayRunsOnStopRestsAndPauseHolds) {
  PropsWorld w;
  w.loadObjects(slider(true), false);
  auto* a = w.get<eng::Animation>("Slider");
  eng::Transform& t = w.find("Slider")->transform();
  a->play();
  w.frame(9);
  a->play();  // asked again each frame by the props: must not rewind
  w.frame(9);
  // 18 frames give 0.4 s in all; had the second play() rewound the clip, x would be 10.2.
  EXPECT_NEAR(t.position().x, 10.4f, 1e-3);

  // A time scale of 0 stops game time while frames still run, so the pose must hold without the
  // clip being stopped.
  w.engine().setTimeScale(0.0f);
  w.frame(20);
  EXPECT_NEAR(t.position().x, 10.4f, 1e-3);
  w.engine().setTimeScale(1.0f);

  a->play("Other");  // another clip ends this one and starts from its own first key
  EXPECT_TRUE(a->isPlaying("Other"));
  // No frame has run since play("Other"), so the new clip's first pose must be applied within the
  // call itself.
  EXPECT_NEAR(t.position().x, 10.0f, 1e-6);
  EXPECT_NEAR(t.position().y, 5.0f, 1e-6);

  a->stop();
  EXPECT_FALSE(a->isPlaying());
  // stop() restores the resting position at once, again without a frame in between.
  EXPECT_EQ(t.position(), glm::vec3(10, 0, 0));
  // An unknown clip name is no error here: play() returns false and speed() returns 0.
  EXPECT_FALSE(a->play("Missing"));
  EXPECT_EQ(a->speed("Missing"), 0.0f);
}

TEST(AnimationClips, RotationAndScaleTracksWorkOnTheRestingPose) {
  PropsWorld w;
  w.loadObjects(R"({"name": "Spinner", "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "components": [{"type": "Animation", "playAutomatically": true, "clips": [{"name": "Spin",
        "loop": false, "rotation": [[0, 0, 0, 0], [1, 0, 0, 90]],
        "scale": [[0, 1, 1, 1], [1, 1, 3, 1]]}]}]})",
                false);
  w.frame(1 + 45);  // started at the end of the first frame, then a second
  eng::Transform& t = w.find("Spinner")->transform();
  // Scale keys multiply the resting scale, 2 * 3 = 6, whereas position keys are added.
  EXPECT_NEAR(t.localScale().y, 6.0f, 1e-4);
  // Yawed 90° at rest, then rolled 90° about its own forward axis: its up now lies along world +z.
  EXPECT_NEAR(t.up().z, 1.0f, 1e-4);
  EXPECT_NEAR(t.forward().x, 1.0f, 1e-4);  // the yaw is kept
}

TEST(AnimationClips, ClipFilesLoadAndBadClipsNameTheFileObjectAndField) {
  {
    PropsWorld w;
    w.write("clips/bounce.json",
            R"({"name": "Take 001", "position": [[0, 0, 0, 0], [2, 0, 1, 0]]})");
    w.loadObjects(R"({"name": "Pad", "components": [{"type": "Animation",
                      "clips": ["clips/bounce.json"]}]})",
                  false);
    const eng::AnimationClip* c = w.get<eng::Animation>("Pad")->findClip("Take 001");
    ASSERT_NE(c, nullptr);
    // The length is not given in the file; it comes from the time of the last key.
    EXPECT_FLOAT_EQ(c->length, 2.0f);
    // The file has no 'loop' field, so this also pins the default: clips loop unless told
    // otherwise.
    EXPECT_TRUE(c->loop);
  }
  struct Case {
    const char* clip;
    const char* fileText;  // written to clips/bad.json
    const char* want;
  } cases[] = {
      {R"({"position": [[0, 0, 0, 0]]})", "", "needs a 'name'"},
      {R"({"name": "A", "position": [[0, 0, 0]]})", "", "key 0: expected [time, x, y, z]"},
      {R"({"name": "A", "scale": [[1, 1, 1, 1], [0.5, 1, 1, 1]]})", "", "key 1: times must rise"},
      {R"({"name": "A", "colour": []})", "", "unknown key 'colour'"},
      {R"({"name": "A", "loop": 1})", "", "'loop' must be true or false"},
      {R"("clips/none.json")", "", "clips/none.json"},
      {R"("clips/bad.json")", "{ not json", "clip file 'clips/bad.json' is not valid JSON"},
      {R"("clips/bad.json")", R"({"name": "A", "rotation": 3})", "clip file 'clips/bad.json'"},
  };
  for (const Case& c : cases) {
    PropsWorld w;
    // Cases without text write no file, which is how clips/none.json stays absent.
    if (*c.fileText) w.write("clips/bad.json", c.fileText);
    w.scene(1,
            std::string(R"({"name": "Pad", "components": [{"type": "Animation", "clips": [)") +
                c.clip + "]}]}",
            false);
    try {
      w.load(1);
      // Reached only when the bad clip loads without an exception, which is itself the failure.
      ADD_FAILURE() << "loaded: " << c.clip;
    } catch (const eng::DataError& e) {
      const std::string m = e.what();
      // The message has to lead from the scene file to the object, then to the field, and last to
      // the particular fault in the clip.
      EXPECT_NE(m.find("scenes/1.json"), std::string::npos) << m;
      EXPECT_NE(m.find("'Pad'"), std::string::npos) << m;
      EXPECT_NE(m.find("'clips'"), std::string::npos) << m;
      EXPECT_NE(m.find(c.want), std::string::npos) << m;
    }
  }
}

}  // namespace
}  // namespace game::test
