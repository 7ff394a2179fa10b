// Cost of mixing: one second of 44100 Hz stereo output from the loopback device with a number of
// looping sources, half of them at the output rate and half resampled (22050 Hz clips at odd
// pitches). The "audio_s_per_s" counter is how many seconds of sound are mixed per second of CPU
// time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/null_audio.h"
#include "engine/audio/openal_audio.h"

namespace {

eng::ClipPtr tone(int rate, double hz) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(rate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = std::int16_t(8000 * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
  return eng::makeClip("tone", rate, 1, std::move(samples));
}

void startSources(eng::AudioSystem& audio, int count) {
  for (int i = 0; i < count; ++i) {
    eng::SourceId id = audio.createSource();
    bool resampled = i % 2 == 1;
    audio.setClip(id, tone(resampled ? 22050 : 44100, 220.0 + 20 * i));
    audio.setLoop(id, true);
    audio.setVolume(id, 0.5f);
    if (resampled) audio.setPitch(id, 0.7f + 0.05f * float(i));
    audio.play(id);
  }
}

void BM_LoopbackOneSecond(benchmark::State& state) {
  auto audio = eng::OpenAlAudio::openLoopback();
  startSources(*audio, int(state.range(0)));
  constexpr int kChunk = 1024;
  std::vector<float> out(2 * kChunk);
  for (auto _ : state) {
    for (int done = 0; done < eng::kOutputRate; done += kChunk) {
      audio->render(
          std::span(out).first(2 * std::size_t(std::min(kChunk, eng::kOutputRate - done))));
      benchmark::DoNotOptimize(out.data());
    }
    audio->update(1.0);
  }
  float peak = 0;
  for (float v : out)
    peak = std::max(peak, std::abs(v));
  if (peak == 0) state.SkipWithError("the sources rendered silence");
  state.counters["audio_s_per_s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoopbackOneSecond)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

// The headless stand-in: one frame's update with the same sources.
void BM_NullUpdateFrame(benchmark::State& state) {
  eng::NullAudio audio;
  startSources(audio, int(state.range(0)));
  for (auto _ : state)
    audio.update(1.0 / 45);
}
BENCHMARK(BM_NullUpdateFrame)->Arg(16);

}  // namespace
