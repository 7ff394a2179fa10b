#pragma once
// The particle emitter as a scene component: a CPU ParticleSystem on a game object, switched on and
// off like the old-style emitters the levels use (`emit`), with an optional burst each time it is
// switched on. The render module simulates every emitter once a frame on game time, so a paused
// game freezes its sparks, and draws them with the emitter's material.

#include <cstdint>

#include "engine/core/codecs.h"
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"

namespace eng {

// A colour key of a particle's life: {"time": 0..1, "color": [r, g, b, a]}.
template <>
struct FieldCodec<ColorKey> {
  static const char* kind() { return "colour key {time, color}"; }
  static void read(ColorKey& out, const nlohmann::json& v, FieldContext& ctx);
};

class ParticleEmitter : public Component {
 public:
  // Editor fields. `emit` is the switch; `burst` particles come at once whenever it turns on, and
  // at the first frame of an emitter that starts switched on.
  bool emit = true;
  int burst = 0;
  int seed = 1;
  MaterialPtr material;

  ParticleSettings& settings() { return system_.settings; }
  const ParticleSystem& particles() const { return system_; }

  // Switches emission on or off; switching on from off emits the burst.
  void setEmit(bool on);
  bool emitting() const { return emit; }
  // Emits `count` particles now, from where the emitter stands.
  void emitNow(int count);
  void clearParticles() { system_.clear(); }
  // Advances the particles by `dt` seconds of game time (the render module calls this).
  void simulate(float dt);
  // The emitter's own material: a copy of `material` made on first use, so changes stay here.
  Material& ownMaterial();
  // The material particles are drawn with: the own copy, the editor's, else a shared additive
  // white.
  const Material* drawnMaterial() const;

 private:
  void reseed();
  void firstRun();

  ParticleSystem system_;
  MaterialPtr own_;
  bool seeded_ = false;
  bool ran_ = false;
};

void registerParticleComponents(Registry& registry);

}  // namespace eng
