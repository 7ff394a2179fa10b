// Behaviour that every backend shares. Time-dependent cases run on NullAudio (time passes through
// update) and on the OpenAL loopback device (time passes by rendering), and must agree: NullAudio
// stands in for real sound in headless runs.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/audio/null_audio.h"
#include "engine/audio/openal_audio.h"
#include "test_sounds.h"

namespace eng {
namespace {

using test::sineClip;

// These tests must never sound on a developer's speakers: unless the caller chose a driver, the
// default device is OpenAL's null driver. Set before the first OpenAL call, which reads it.
const bool kNullDriver = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

enum class Backend { Null, Loopback, Device };

std::string backendLabel(const testing::TestParamInfo<Backend>& info) {
  switch (info.param) {
    case Backend::Null:
      return "Null";
    case Backend::Loopback:
      return "Loopback";
    case Backend::Device:
      return "Device";
  }
  return "?";
}

// Fixture whose cases run once for each backend it is instantiated with. Test bodies reach the
// backend through the AudioSystem interface, so the same expectations hold for them all. gtest
// builds a new fixture for each case, so no source carries over.
class AudioBackend : public testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    switch (GetParam()) {
      case Backend::Null:
        audio_ = std::make_unique<NullAudio>();
        break;
      case Backend::Loopback:
        audio_ = OpenAlAudio::openLoopback();
        break;
      case Backend::Device:
        audio_ = OpenAlAudio::openDevice();
        break;  // the null driver in ctest
    }
  }

  // Lets `seconds` of sound go by, with an update every 10 ms as a frame loop would.
  void pass(double seconds) {
    // Null for NullAudio, where update alone moves time on. Only TimedBackend cases call pass, so
    // the cast never meets the Device backend.
    auto* loopback = dynamic_cast<OpenAlAudio*>(audio_.get());
    constexpr int kStep = kOutputRate / 100;
    std::vector<float> out(2 * kStep);
    // Time passes in whole steps, rounded up. At an output rate of 44100 a step is 441 frames and
    // 0.2 s is 8820 frames, so 20 steps run; without lround a product a hair above 8820 would add
    // a 21st.
    for (long done = 0; done < std::lround(seconds * kOutputRate); done += kStep) {
      if (loopback) loopback->render(out);
      audio_->update(double(kStep) / kOutputRate);
    }
  }

  SourceId sourceWith(ClipPtr clip) {
    SourceId id = audio_->createSource();
    audio_->setClip(id, std::move(clip));
    return id;
  }

  std::unique_ptr<AudioSystem> audio_;
};

INSTANTIATE_TEST_SUITE_P(All, AudioBackend,
                         testing::Values(Backend::Null, Backend::Loopback, Backend::Device),
                         backendLabel);

// Time runs by the wall clock on a playback device, so timed cases leave it out.
class TimedBackend : public AudioBackend {};

INSTANTIATE_TEST_SUITE_P(All, TimedBackend, testing::Values(Backend::Null, Backend::Loopback),
                         backendLabel);

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST_P(AudioBackend, VolumesAreHeldWithinZeroToOne) {
  // NaN must come out as 0. A plain std::clamp would hand it back unchanged, and the comparison
  // below would then fail, since NaN equals nothing.
  const std::pair<float, float> cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f},
                                           {1.0f, 1.0f},  {1.5f, 1.0f}, {kNaN, 0.0f},
                                           {kInf, 1.0f},  {-kInf, 0.0f}};
  SourceId id = audio_->createSource();
  for (auto [set, held] : cases) {
    SCOPED_TRACE(set);
    audio_->setVolume(id, set);
    EXPECT_EQ(audio_->volume(id), held);
    audio_->setMasterVolume(set);
    EXPECT_EQ(audio_->masterVolume(), held);
  }
}

TEST_P(AudioBackend, PitchIsHeldWithinZeroToMaximum) {
  const std::pair<float, float> cases[] = {{0.7f, 0.7f},  {1.2f, 1.2f}, {0.0f, 0.0f},
                                           {-2.0f, 0.0f}, {kNaN, 0.0f}, {100.0f, kMaxPitch}};
  // This case never calls update, so on the Null and Loopback backends the clip can't run out
  // while the pitches are tried. The last pitch follows three that are held at 0, so the sound
  // must also survive leaving the hold.
  SourceId id = sourceWith(sineClip(44100, 0.5));
  audio_->play(id);
  for (auto [set, held] : cases) {
    SCOPED_TRACE(set);
    audio_->setPitch(id, set);
    EXPECT_EQ(audio_->pitch(id), held);
    EXPECT_TRUE(audio_->isPlaying(id)) << "pitch 0 holds the sound, it does not stop it";
  }
}

TEST_P(AudioBackend, StaleAndEmptyHandlesDoNothing) {
  SourceId id = sourceWith(sineClip(44100, 0.5));
  audio_->destroySource(id);
  audio_->destroySource(id);
  // Made after the destroy so that a backend which reuses freed slots may give this source the old
  // one. The stale handle must still not reach it: a leaked setVolume would show as 0.3 in the
  // last check.
  SourceId reused = audio_->createSource();
  for (SourceId stale : {id, SourceId{}}) {
    EXPECT_FALSE(audio_->isValid(stale));
    audio_->setVolume(stale, 0.3f);
    audio_->play(stale);
    audio_->playOneShot(stale, sineClip(44100, 0.1));
    EXPECT_FALSE(audio_->isPlaying(stale));
    // Reads through a stale handle give defaults, full volume and no clip, not the values the
    // destroyed source had.
    EXPECT_EQ(audio_->volume(stale), 1.0f);
    EXPECT_EQ(audio_->clip(stale), nullptr);
  }
  EXPECT_TRUE(audio_->isValid(reused));
  EXPECT_EQ(audio_->volume(reused), 1.0f);
}

TEST_P(AudioBackend, PlayStopAndOneShotsKeepTheirOwnState) {
  ClipPtr music = sineClip(44100, 1.0);
  SourceId id = audio_->createSource();
  audio_->play(id);
  EXPECT_FALSE(audio_->isPlaying(id)) << "no clip, nothing to play";

  audio_->setClip(id, music);
  audio_->play(id);
  EXPECT_TRUE(audio_->isPlaying(id));
  // One-shots overlap: the second joins the first instead of replacing it, hence the count of 2.
  audio_->playOneShot(id, sineClip(44100, 1.0), 0.5f);
  audio_->playOneShot(id, sineClip(44100, 1.0));
  EXPECT_EQ(audio_->playingOneShots(id), 2);
  EXPECT_EQ(audio_->clip(id), music) << "a one-shot leaves the clip alone";
  EXPECT_TRUE(audio_->isPlaying(id));

  audio_->play(id);  // restart: the one-shots play on
  EXPECT_EQ(audio_->playingOneShots(id), 2);
  // Unlike a restart, stop ends the one-shots along with the clip.
  audio_->stop(id);
  EXPECT_FALSE(audio_->isPlaying(id));
  EXPECT_EQ(audio_->playingOneShots(id), 0);

  audio_->play(id);
  audio_->setClip(id, music);
  EXPECT_TRUE(audio_->isPlaying(id)) << "the same clip again changes nothing";
  // This clip has the same rate, length and samples as music, so what counts is which clip it is,
  // not what it contains.
  audio_->setClip(id, sineClip(44100, 1.0));
  EXPECT_FALSE(audio_->isPlaying(id)) << "another clip stops the old one";
}

TEST_P(TimedBackend, SoundsEndAfterTheirClip) {
  SourceId once = sourceWith(sineClip(44100, 0.5));
  SourceId looped = sourceWith(sineClip(44100, 0.5));
  // 0.5 s at 22050 Hz is 11025 frames. Pitch 2 makes them last 0.25 s, between the checks at 0.2 s
  // and 0.3 s, so a backend that ignored the clip's own rate or its pitch would fail one of them.
  SourceId fast = sourceWith(sineClip(22050, 0.5));
  audio_->setLoop(looped, true);
  audio_->setPitch(fast, 2.0f);
  for (SourceId id : {once, looped, fast})
    audio_->play(id);
  audio_->playOneShot(once, sineClip(44100, 0.1));

  pass(0.2);
  EXPECT_TRUE(audio_->isPlaying(fast));
  // The tolerance is one 10 ms step plus a little for rounding. The one-shot lasted 0.1 s and is
  // gone, while the clip on the same source plays on.
  EXPECT_NEAR(audio_->time(once), 0.2, 0.011);
  EXPECT_EQ(audio_->playingOneShots(once), 0);
  pass(0.1);
  EXPECT_FALSE(audio_->isPlaying(fast)) << "pitch 2 plays the clip in half the time";
  // 0.6 s have now passed: the 0.5 s clip is over, and the looped one has wrapped round to 0.6 -
  // 0.5 = 0.1 s.
  pass(0.3);
  EXPECT_FALSE(audio_->isPlaying(once));
  EXPECT_TRUE(audio_->isPlaying(looped));
  EXPECT_NEAR(audio_->time(looped), 0.1, 0.011);
}

TEST_P(TimedBackend, DelayedStartWaitsInOutputSamples) {
  SourceId plain = sourceWith(sineClip(44100, 0.1));
  SourceId late = sourceWith(sineClip(44100, 0.1));
  // At half the rate of the other clips, this one shows that the wait doesn't depend on the clip:
  // 4410 output samples are 0.1 s for both delayed sources.
  SourceId lateLoop = sourceWith(sineClip(22050, 0.1));
  audio_->setLoop(lateLoop, true);
  audio_->play(plain);
  audio_->playDelayed(late, 4410);
  audio_->playDelayed(lateLoop, 4410);
  pass(0.05);
  EXPECT_TRUE(audio_->isPlaying(late)) << "waiting counts as playing";
  EXPECT_EQ(audio_->time(late), 0.0);
  // At 0.15 s plain has ended at 0.1 s, and late is 0.05 s into its clip because time leaves out
  // the wait. It ends at 0.2 s, before the check at 0.25 s.
  pass(0.1);
  EXPECT_FALSE(audio_->isPlaying(plain));
  EXPECT_TRUE(audio_->isPlaying(late));
  EXPECT_NEAR(audio_->time(late), 0.05, 0.011);
  pass(0.1);
  EXPECT_FALSE(audio_->isPlaying(late));
  pass(0.5);
  EXPECT_TRUE(audio_->isPlaying(lateLoop)) << "a delayed loop loops the clip, not the wait";
}

TEST_P(TimedBackend, PitchZeroHoldsTheSoundInPlace) {
  SourceId id = sourceWith(sineClip(44100, 0.3));
  audio_->play(id);
  pass(0.1);
  audio_->setPitch(id, 0.0f);
  pass(1.0);
  EXPECT_TRUE(audio_->isPlaying(id));
  EXPECT_NEAR(audio_->time(id), 0.1, 0.011);
  audio_->setPitch(id, 1.0f);
  // The held second doesn't count: 0.1 + 0.15 = 0.25 s of the 0.3 s clip are played here, and the
  // next 0.1 s takes it past the end.
  pass(0.15);
  EXPECT_TRUE(audio_->isPlaying(id));
  pass(0.1);
  EXPECT_FALSE(audio_->isPlaying(id));
}

}  // namespace
}  // namespace eng
