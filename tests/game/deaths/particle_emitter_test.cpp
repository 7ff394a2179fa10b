/*
 * Steps emitters placed in small scenes and checks their particle counts, the frame built for
 * drawing and the error for bad data. Frames are 1/45 s long, so a count can be worked out from
 * burst, rate and game time. The particles are read straight from the component, without drawing.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_components.h"
#include "tests/game/deaths/death_world.h"

namespace game {
namespace {

using test::DeathWorld;

eng::ParticleEmitter* emitterOf(DeathWorld& w, const char* name) {
  return w.find(name)->getComponent<eng::ParticleEmitter>();
}

TEST(ParticleEmitter, SwitchedOnItBurstsThenRunsOnGameTime) {
  DeathWorld w;
  // Particles live 10 s, longer than the whole test, so none dies and the count shows emission
  // alone.
  w.scene(230, R"({"name": "Sparks", "components": [{"type": "ParticleEmitter", "emit": false,
      "burst": 30, "emitRate": 45, "lifetimeMin": 10, "lifetimeMax": 10, "speedMin": 1,
      "speedMax": 1}]})");
  w.load(230);
  eng::ParticleEmitter* e = emitterOf(w, "Sparks");
  w.frame(5);
  EXPECT_EQ(e->particles().count(), 0) << "off until switched on";
  e->setEmit(true);
  EXPECT_EQ(e->particles().count(), 30) << "the burst comes at once";
  e->setEmit(true);
  EXPECT_EQ(e->particles().count(), 30) << "no second burst while it stays on";
  // One second of game time: the burst of 30 plus 45 a second gives 75, with one either way for
  // rounding at a frame's edge.
  w.frame(45);
  EXPECT_NEAR(e->particles().count(), 75, 1) << "then 45 a second";
  // A copy, so it can be held against the position after the pause; at speed 1 the particle would
  // have moved.
  const glm::vec3 p = e->particles().particles()[0].position;
  w.engine().setTimeScale(0.0f);
  w.frame(20);
  EXPECT_NEAR(e->particles().count(), 75, 1) << "a paused game freezes its particles";
  EXPECT_EQ(e->particles().particles()[0].position, p);
  w.engine().setTimeScale(1.0f);
  e->setEmit(false);
  w.frame(45);
  EXPECT_NEAR(e->particles().count(), 75, 1) << "switched off it keeps what it has";
}

TEST(ParticleEmitter, AnEffectPlacedSwitchedOnBurstsOnItsFirstFrame) {
  DeathWorld w;
  w.scene(231, R"({"template": "deaths/unlockMine", "position": [1, 2, 3]})");
  w.load(231);
  w.frame(1);
  eng::ParticleEmitter* e = emitterOf(w, "unlockMine");
  EXPECT_GT(e->particles().count(), 0);
  w.run(3.0);
  EXPECT_EQ(e->particles().count(), 0) << "a burst without a rate dies out";
}

TEST(ParticleEmitter, TheRenderModuleDrawsActiveEmittersOnly) {
  DeathWorld w;
  w.scene(232, R"({"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "On", "components": [{"type": "ParticleEmitter", "emitRate": 100}]},
      {"name": "Off", "active": false, "components": [{"type": "ParticleEmitter"}]})");
  w.load(232);
  w.frame(10);
  auto* module = w.engine().system<eng::RenderModule>();
  const eng::FrameDesc f = module->buildFrame(w.engine());
  ASSERT_EQ(f.particles.size(), 1u);
  // The frame points at the emitter's own particles and holds no copy, so it is valid only while
  // that emitter lives.
  EXPECT_EQ(f.particles[0].system, &emitterOf(w, "On")->particles());
  EXPECT_NE(f.particles[0].material, nullptr) << "an emitter without a material still draws";
  EXPECT_TRUE(module->renderer().wasVisible(reinterpret_cast<std::uintptr_t>(emitterOf(w, "On"))));
}

TEST(ParticleEmitter, BadColourKeysNameTheFileObjectAndField) {
  DeathWorld w;
  // The second key has no time. Items count from 0, so the message must say item 1.
  w.scene(233, R"({"name": "Smoke", "components": [{"type": "ParticleEmitter",
      "colorOverLife": [{"time": 0, "color": [1, 1, 1, 1]}, {"color": [0, 0, 0, 0]}]}]})");
  try {
    w.load(233);
    // FAIL returns from the test and does not throw, so the handler below sees only the load's
    // error.
    FAIL() << "loaded";
  } catch (const std::exception& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("233.json"), std::string::npos) << m;
    EXPECT_NE(m.find("Smoke"), std::string::npos) << m;
    EXPECT_NE(m.find("colorOverLife"), std::string::npos) << m;
    EXPECT_NE(m.find("item 1"), std::string::npos) << m;
  }
}

}  // namespace
}  // namespace game
