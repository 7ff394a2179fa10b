// Sound that waits to open its device until it is to be heard.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/deferred_audio.h"
#include "engine/audio/null_audio.h"
#include "test_sounds.h"

namespace eng {
namespace {

struct Opens {
  int count = 0;
  std::vector<std::string> reports;
  bool fail = false;

  std::unique_ptr<DeferredAudio> system() {
    return std::make_unique<DeferredAudio>(
        [this] {
          ++count;
          if (fail) return OpenedAudio{std::make_unique<NullAudio>(), "no device. Sound is off."};
          return OpenedAudio{std::make_unique<NullAudio>(), ""};
        },
        [this](const std::string& p) { reports.push_back(p); });
  }
};

// The device opens at once when the volume is switched on, and at the frame's update when a
// sound was started at a volume above 0 that is still above 0 then: a level whose sounds start
// as it is made, before the saved volume of 0 is applied, opens nothing.
TEST(DeferredAudio, OpensOnlyWhenASoundIsToBeHeard) {
  struct Case {
    const char* name;
    std::function<void(AudioSystem&, SourceId)> act;
    int opensAtOnce, opensByUpdate;
  };
  const ClipPtr clip = test::sineClip(44100, 0.5);
  const std::vector<Case> cases = {
      {"silent: the volume set to 0, then a sound plays",
       [&](AudioSystem& a, SourceId s) {
         a.setMasterVolume(0.0f);
         a.setClip(s, clip);
         a.play(s);
         a.playOneShot(s, clip);
       },
       0, 0},
      {"a sound plays, then the saved volume of 0 is applied",
       [&](AudioSystem& a, SourceId s) {
         a.setClip(s, clip);
         a.play(s);
         a.playOneShot(s, clip);
         a.setMasterVolume(0.0f);
       },
       0, 0},
      {"sources made and changed, nothing played",
       [&](AudioSystem& a, SourceId s) {
         a.setClip(s, clip);
         a.setVolume(s, 0.3f);
       },
       0, 0},
      {"sound switched on", [](AudioSystem& a, SourceId) { a.setMasterVolume(1.0f); }, 1, 1},
      {"a sound plays at the starting volume",
       [&](AudioSystem& a, SourceId s) {
         a.setClip(s, clip);
         a.play(s);
       },
       0, 1},
      {"a one-shot plays", [&](AudioSystem& a, SourceId s) { a.playOneShot(s, clip); }, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Opens opens;
    auto audio = opens.system();
    const SourceId s = audio->createSource();
    c.act(*audio, s);
    EXPECT_EQ(opens.count, c.opensAtOnce);
    audio->update(1.0 / 45);
    EXPECT_EQ(opens.count, c.opensByUpdate);
    audio->setMasterVolume(0.5f);  // later changes never open it twice
    audio->play(s);
    audio->update(1.0 / 45);
    EXPECT_EQ(opens.count, 1);
  }
}

// The one-shots of the frame that opens the device are heard on it; a source destroyed before
// the update takes its one-shot with it.
TEST(DeferredAudio, OneShotsOfTheOpeningFramePlayOnTheDevice) {
  Opens opens;
  auto audio = opens.system();
  const ClipPtr click = test::clickClip(44100);
  const SourceId kept = audio->createSource(), gone = audio->createSource();
  audio->playOneShot(kept, click);
  audio->playOneShot(kept, click, 0.5f);
  audio->playOneShot(gone, click);
  audio->destroySource(gone);
  audio->update(0.0);
  ASSERT_EQ(opens.count, 1);
  EXPECT_EQ(audio->playingOneShots(kept), 2);
}

// Switching sound on mid-game: every live source keeps its handle and settings, and what was
// playing goes on playing (from the start of its clip) on the device.
TEST(DeferredAudio, CarriesEverySourceOverToTheDevice) {
  Opens opens;
  auto audio = opens.system();
  audio->setMasterVolume(0.0f);
  const ClipPtr music = test::sineClip(44100, 2.0), click = test::clickClip(44100);
  const SourceId playing = audio->createSource(), quiet = audio->createSource(),
                 gone = audio->createSource();
  audio->setClip(playing, music);
  audio->setLoop(playing, true);
  audio->setPitch(playing, 1.5f);
  audio->play(playing);
  audio->setClip(quiet, click);
  audio->setVolume(quiet, 0.25f);
  audio->destroySource(gone);
  audio->update(0.5);
  EXPECT_EQ(opens.count, 0);

  audio->setMasterVolume(1.0f);
  EXPECT_EQ(opens.count, 1);
  EXPECT_TRUE(audio->isPlaying(playing));
  EXPECT_EQ(audio->clip(playing), music);
  EXPECT_TRUE(audio->loop(playing));
  EXPECT_FLOAT_EQ(audio->pitch(playing), 1.5f);
  EXPECT_NEAR(audio->time(playing), 0.0, 1e-9) << "starts again on the device";
  audio->update(0.5);
  EXPECT_NEAR(audio->time(playing), 0.75, 1e-3) << "the device answers now, at its pitch";
  EXPECT_FALSE(audio->isPlaying(quiet));
  EXPECT_FLOAT_EQ(audio->volume(quiet), 0.25f);
  EXPECT_EQ(audio->clip(quiet), click);
  EXPECT_FALSE(audio->isValid(gone));
  audio->play(quiet);
  EXPECT_TRUE(audio->isPlaying(quiet));
}

// No device: said once, and the game goes on silent with the same state, never trying again.
TEST(DeferredAudio, ADeviceThatDoesNotOpenIsReportedOnce) {
  Opens opens;
  opens.fail = true;
  auto audio = opens.system();
  const SourceId s = audio->createSource();
  audio->setClip(s, test::sineClip(44100, 1.0));
  audio->play(s);
  audio->setMasterVolume(1.0f);
  audio->play(s);
  EXPECT_EQ(opens.count, 1);
  ASSERT_EQ(opens.reports.size(), 1u);
  EXPECT_EQ(opens.reports[0], "no device. Sound is off.");
  EXPECT_TRUE(audio->isPlaying(s));
  audio->update(0.25);
  EXPECT_NEAR(audio->time(s), 0.25, 1e-3);
}

}  // namespace
}  // namespace eng
