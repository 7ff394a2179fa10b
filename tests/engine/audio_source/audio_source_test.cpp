/*
 * Runs AudioSource components inside a real engine, from a scene file and a WAV on disk down to
 * the null backend. Each test builds its own AudioWorld, whose constructor writes the files,
 * registers the audio types and loads the scene, so sources already play or wait when the test
 * body starts. From there runFrame moves the sound on by the real time it is given, and the tests
 * read the result back through the components.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio.h"
#include "engine/core/engine.h"

namespace eng {
namespace {

// A scene with a looping source that starts by itself and a silent one, over the null backend.
struct AudioWorld {
  // The process id keeps test processes that run side by side out of each other's files. Tests
  // within one process share the path, so each world removes it when it ends.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("qm-audio-src-" + std::to_string(::getpid()));
  Registry registry;
  std::unique_ptr<Engine> engine;
  AudioModule* audio = nullptr;

  AudioWorld() {
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "sounds");
    writeWav(dir / "sounds/tone.wav", 44100);
    std::ofstream(dir / "scenes/1.json") << R"({"objects": [
      {"name": "Music", "components": [{"type": "AudioSource", "clip": "sounds/tone.wav",
                                        "loop": true, "volume": 0.5}]},
      {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "sounds/tone.wav",
                                        "playOnAwake": false}]}]})";
    // Components, asset loaders and the audio module must all be in place before the scene loads,
    // since Music starts playing during the load, before any frame runs.
    registerAudioComponents(registry);
    engine = std::make_unique<Engine>(registry, EngineSettings{dir.string(), nullptr});
    registerAudioAssets(engine->assets());
    audio = engine->addSystem(std::make_unique<AudioModule>(std::make_unique<NullAudio>()));
    engine->loadSceneNow(1);
  }
  ~AudioWorld() {
    // The engine goes first, so that nothing still runs on the data folder when it is deleted.
    engine.reset();
    std::filesystem::remove_all(dir);
  }
  static void writeWav(const std::filesystem::path& p, int frames) {
    std::ofstream f(p, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size counts everything after its own 8 bytes: 36 bytes of remaining header plus 2
    // per mono 16-bit frame, so 88236 for 44100 frames. Integers go out in the host's byte order,
    // which must be little-endian for WAV.
    u32(36 + frames * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(88200);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(frames * 2);
    for (int i = 0; i < frames; ++i)
      u16(static_cast<std::uint16_t>((i % 100) * 300));
  }
  AudioSource* source(const char* name) { return engine->find(name)->getComponent<AudioSource>(); }
};

TEST(AudioSource, PlaysOnAwakeUnlessToldNotToAndStopsWhenSwitchedOff) {
  AudioWorld w;
  EXPECT_TRUE(w.source("Music")->isPlaying());
  EXPECT_FALSE(w.source("Quiet")->isPlaying());
  w.engine->runFrame(Time::fromSeconds(2.0));  // longer than the clip: the loop keeps it going
  EXPECT_TRUE(w.source("Music")->isPlaying());
  w.source("Quiet")->play();
  w.engine->runFrame(Time::fromSeconds(1.5));
  EXPECT_FALSE(w.source("Quiet")->isPlaying()) << "a one-second clip ends";
  // Fetched before the switch-off, because find doesn't return inactive objects.
  AudioSource* music = w.source("Music");
  w.engine->find("Music")->setActive(false);
  EXPECT_FALSE(music->isPlaying());
}

TEST(AudioSource, VolumeIsHeldWithinZeroAndOne) {
  AudioWorld w;
  AudioSource* s = w.source("Music");
  const std::pair<float, float> cases[] = {{-1, 0}, {0.25f, 0.25f}, {3, 1}};
  for (auto [set, held] : cases) {
    s->setVolume(set);
    EXPECT_FLOAT_EQ(s->getVolume(), held) << set;
  }
}

TEST(AudioSource, SoundKeepsPlayingWhileGameTimeIsFrozen) {
  AudioWorld w;
  w.source("Quiet")->play();
  w.engine->setTimeScale(0);
  w.engine->runFrame(Time::fromSeconds(1.5));
  EXPECT_FALSE(w.source("Quiet")->isPlaying()) << "audio follows real time, not game time";
}

}  // namespace
}  // namespace eng
