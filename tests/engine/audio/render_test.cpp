// What the OpenAL backend really outputs, rendered on the loopback device.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/open_audio.h"
#include "engine/audio/openal_audio.h"
#include "test_sounds.h"

namespace eng {
namespace {

using test::clickClip;
using test::firstSoundingFrame;
using test::rms;
using test::sineClip;

// Each test gets a loopback device of its own, which outputs only when asked to render. No sound
// hardware or real time is involved, so frame positions can be checked exactly.
class LoopbackRender : public testing::Test {
 protected:
  // Renders that many stereo frames, two interleaved floats each, then moves the system's clock on
  // by the same length of time. Doing both keeps its bookkeeping in step with what was output.
  // Zero frames is allowed and gives an empty buffer.
  std::vector<float> render(long frames) {
    std::vector<float> out(std::size_t(2 * frames));
    audio_->render(out);
    audio_->update(double(frames) / kOutputRate);
    return out;
  }

  // The handle belongs to the device that audio_ holds now. A test that replaces audio_ has to
  // make its sources again.
  SourceId sourceWith(ClipPtr clip) {
    SourceId id = audio_->createSource();
    audio_->setClip(id, std::move(clip));
    return id;
  }

  std::unique_ptr<OpenAlAudio> audio_ = OpenAlAudio::openLoopback();
};

// A 0.5-amplitude sine, centred, at source and master volume 1: the level every gain is compared
// to.
double fullLevel() {
  auto audio = OpenAlAudio::openLoopback();
  SourceId id = audio->createSource();
  audio->setClip(id, sineClip(44100, 0.5));
  audio->play(id);
  std::vector<float> out(2 * 8820);
  audio->render(out);
  return rms(out, 0);
}

TEST_F(LoopbackRender, MasterAndSourceVolumesScaleTheOutput) {
  double full = fullLevel();
  // The levels below are divided by this one, so a silent reference has to stop the test here.
  ASSERT_GT(full, 0.1);
  struct Case {
    float master, volume;
    double level;  // relative to full
  };
  const Case cases[] = {{1, 1, 1.0}, {0, 1, 0.0}, {0.5f, 1, 0.5}, {1, 0.25f, 0.25}, {1, 0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "master " << c.master << ", volume " << c.volume);
    // A new device for each case, so no volume or sound carries over from the one before.
    auto audio = OpenAlAudio::openLoopback();
    SourceId id = audio->createSource();
    audio->setClip(id, sineClip(44100, 0.5));
    audio->setMasterVolume(c.master);
    audio->setVolume(id, c.volume);
    audio->play(id);
    std::vector<float> out(2 * 8820);
    audio->render(out);
    if (c.level == 0.0)
      EXPECT_EQ(firstSoundingFrame(out), -1) << "silence means exactly zero";
    else
      EXPECT_NEAR(rms(out, 0) / full, c.level, 0.01);
  }
}

TEST_F(LoopbackRender, DelayedStartIsSampleExact) {
  // Delays across one silence block (65536 frames) and several, with and without output before.
  const std::pair<long, long> cases[] = {
      {0, 0}, {0, 1}, {0, 4410}, {1000, 4410}, {0, 65536}, {333, 65536 + 3}, {0, 2 * 65536 + 17}};
  for (auto [before, delay] : cases) {
    SCOPED_TRACE(testing::Message() << before << " frames rendered, then a delay of " << delay);
    // Starting afresh puts the device at frame 0, so the frames rendered before the delay are
    // exactly those of the case.
    audio_ = OpenAlAudio::openLoopback();
    SourceId id = sourceWith(clickClip(44100));
    render(before);
    audio_->playDelayed(id, delay);
    std::vector<float> out = render(delay + 500);
    // The buffer begins at the moment of the playDelayed call, so the click is at index delay
    // however much was rendered earlier. The 500 extra frames leave room for it to show up after
    // the silence.
    EXPECT_EQ(firstSoundingFrame(out), delay);
  }
}

TEST_F(LoopbackRender, DelayedStartOfResampledClipIsWithinTwoSamples) {
  // A 22050 Hz click is interpolated, so its edge reaches up to two output samples early.
  SourceId id = sourceWith(clickClip(22050));
  audio_->playDelayed(id, 4410);
  long first = firstSoundingFrame(render(6000));
  // The edge may come up to two frames early but never late: 4408 to 4410.
  EXPECT_GE(first, 4408);
  EXPECT_LE(first, 4410);
}

TEST_F(LoopbackRender, OneShotMixesOverTheMainSoundUntilStopped) {
  SourceId id = sourceWith(sineClip(44100, 1.0, 2));  // left channel only
  audio_->setLoop(id, true);
  audio_->play(id);
  std::vector<std::int16_t> right;
  // The right channel flips between -8000 and 8000, so its RMS is exactly 8000. With the left at
  // zero, each output channel measures one of the two sounds by itself.
  for (int i = 0; i < 4410; ++i)
    right.insert(right.end(), {0, std::int16_t(i % 2 ? 8000 : -8000)});
  audio_->playOneShot(id, makeClip("right", 44100, 2, right), 0.5f);

  std::vector<float> both = render(4410);
  EXPECT_GT(rms(both, 0), 0.3);
  // The one-shot's own volume of 0.5 applies: 0.5 * 8000 / 32768 is about 0.122.
  EXPECT_NEAR(rms(both, 1), 0.5 * 8000 / 32768.0, 0.005);
  // The one-shot was 4410 frames long and filled the first buffer, so the right channel must be
  // exactly silent from here on while the loop continues on the left.
  std::vector<float> after = render(4410);
  EXPECT_GT(rms(after, 0), 0.3) << "the main sound outlasts the one-shot";
  EXPECT_EQ(rms(after, 1), 0.0);

  audio_->playOneShot(id, makeClip("right", 44100, 2, right));
  // Both sounds are still due to play at this point, so total silence shows that stop ends the
  // one-shots of a source as well as its main sound.
  audio_->stop(id);
  EXPECT_EQ(firstSoundingFrame(render(4410)), -1);
}

TEST_F(LoopbackRender, PitchZeroIsSilentAndResumesWhereItStopped) {
  SourceId id = sourceWith(sineClip(44100, 0.5));
  audio_->play(id);
  // The unbroken run serves as the reference for the paused one.
  std::vector<float> straight = render(4000);

  audio_ = OpenAlAudio::openLoopback();
  id = sourceWith(sineClip(44100, 0.5));
  audio_->play(id);
  render(2000);
  audio_->setPitch(id, 0.0f);
  // Pitch 0 holds the sound in place: 4410 frames go by without using up any of the clip.
  EXPECT_EQ(firstSoundingFrame(render(4410)), -1);
  audio_->setPitch(id, 1.0f);
  std::vector<float> resumed = render(2000);
  // 2000 frames were heard before the pause, which is 4000 interleaved floats, so the resumed part
  // must match the reference from index 4000 on.
  for (std::size_t i = 0; i < resumed.size(); ++i)
    ASSERT_NEAR(resumed[i], straight[4000 + i], 1e-4) << "frame " << i / 2 << " after resuming";
}

// The scene is built twice from nothing and mixes resampling, a changed pitch, a delay and a
// one-shot. The buffers are compared for exact equality, so state left over from the first run or
// any dependence on timing would show.
TEST_F(LoopbackRender, SameCallsRenderTheSameSamples) {
  auto scene = [] {
    auto audio = OpenAlAudio::openLoopback();
    SourceId a = audio->createSource();
    SourceId b = audio->createSource();
    audio->setClip(a, sineClip(22050, 0.3));
    audio->setClip(b, clickClip(44100));
    audio->setPitch(a, 0.83f);
    audio->play(a);
    audio->playDelayed(b, 4410);
    audio->playOneShot(b, sineClip(44100, 0.1), 0.3f);
    std::vector<float> out(2 * 22050);
    audio->render(out);
    return out;
  };
  EXPECT_EQ(scene(), scene());
}

TEST(LoopbackLimits, RunningOutOfSourcesIsAClearErrorAndCostsNoOneShotCrash) {
  auto audio = OpenAlAudio::openLoopback();
  std::vector<SourceId> ids;
  std::string error;
  try {
    // The count only has to exceed what the device can provide. If it did not, no error would be
    // thrown and the check of the message below would fail.
    for (int i = 0; i < 2000; ++i)
      ids.push_back(audio->createSource());
  } catch (const AudioError& e) {
    error = e.what();
  }
  EXPECT_THAT(error, testing::StartsWith("OpenAL failed to create a sound source"));
  ASSERT_FALSE(ids.empty());
  audio->setClip(ids[0], sineClip(44100, 0.2));
  audio->play(ids[0]);
  // A one-shot needs a further source, and none is left. Losing a brief sound is preferred to an
  // exception in the middle of play, unlike createSource, which does throw.
  EXPECT_NO_THROW(audio->playOneShot(ids[0], sineClip(44100, 0.1)));
  EXPECT_EQ(audio->playingOneShots(ids[0]), 0) << "no source left: the one-shot is dropped";
  EXPECT_TRUE(audio->isPlaying(ids[0]));

  // Giving one back has to make room at once, or a game that hit the limit could never make a
  // source again.
  audio->destroySource(ids.back());
  EXPECT_TRUE(audio->isValid(audio->createSource())) << "a freed source can be made again";
}

TEST(LoopbackInt16, RendersSixteenBitSamples) {
  auto audio = OpenAlAudio::openLoopback(OpenAlAudio::SampleType::Int16);
  SourceId id = audio->createSource();
  audio->setClip(id, sineClip(44100, 0.5));
  audio->play(id);
  std::vector<std::int16_t> out(2 * 4410);
  audio->render(out);
  auto peak = *std::max_element(out.begin(), out.end());
  // Half of full scale is about 16384, so this tells real 16-bit output from silence or near
  // silence without fixing the exact gain.
  EXPECT_GT(peak, 8000);
  std::vector<float> wrongType(2 * 10);
  // The sample type is chosen when the device is opened, and a buffer of the other type is refused
  // rather than converted.
  EXPECT_THROW(audio->render(wrongType), AudioError);
}

TEST(AudioOpening, OpensTheDeviceOrFallsBackWithTheReason) {
  // ctest sets ALSOFT_DRIVERS=null: the default device opens on the null driver.
  OpenedAudio opened = openAudioOrNull();
  EXPECT_EQ(opened.problem, "");
  EXPECT_THAT(opened.system->backendName(), testing::StartsWith("OpenAL: "));
  // The cast gives null if the silent fallback was returned, so the test stops before using it.
  auto* device = dynamic_cast<OpenAlAudio*>(opened.system.get());
  ASSERT_TRUE(device);
  EXPECT_FALSE(device->isLoopback());
  std::vector<float> out(2);
  // Only a loopback device can be rendered by hand; one opened for playback throws.
  EXPECT_THROW(device->render(out), AudioError);

  // Failing to open still yields a system that can be used, together with a sentence for the
  // player.
  OpenedAudio fallback = openAudioOrNull("no such device");
  EXPECT_EQ(fallback.system->backendName(), "none");
  EXPECT_EQ(fallback.problem,
            "OpenAL could not open the sound device 'no such device'. Sound is off.");
}

}  // namespace
}  // namespace eng
