/*
 * Ties a ParticleSystem to a game object: it decides when bursts and steady emission happen, picks
 * the material and exposes the settings as named fields. Both simulate() and emitNow() go through
 * reseed() first, so the generator has its seed before the first particle. The flag ran_ is shared
 * by firstRun() and setEmit(), so the starting burst is given once.
 */
#include "engine/render/particle_components.h"

#include "engine/core/engine.h"

namespace eng {

void FieldCodec<ColorKey>::read(ColorKey& out, const nlohmann::json& v, FieldContext& ctx) {
  // Checked first because reading a missing key of a const json object is not allowed.
  if (!v.is_object() || !v.contains("time") || !v.contains("color")) {
    throw FieldError("expected {\"time\": 0..1, \"color\": [r, g, b, a]}");
  }
  FieldCodec<float>::read(out.time, v["time"], ctx);
  // Four numbers are tried first, then three with alpha 1. If those are refused too, the second
  // error goes on to the caller.
  try {
    FieldCodec<glm::vec4>::read(out.color, v["color"], ctx);
  } catch (const FieldError&) {
    glm::vec3 rgb;
    FieldCodec<glm::vec3>::read(rgb, v["color"], ctx);
    out.color = glm::vec4(rgb, 1.0f);
  }
}

// Replaces the whole system, particles included, so it must run before anything is emitted. It
// works once; a later change of seed has no effect.
void ParticleEmitter::reseed() {
  if (seeded_) return;
  seeded_ = true;
  // The generator is seeded once the editor's seed is known; settings carry over.
  system_ = ParticleSystem(system_.settings, static_cast<std::uint32_t>(seed));
}

void ParticleEmitter::firstRun() {
  if (ran_) return;
  ran_ = true;
  // An emitter placed switched on bursts as one switched on by code does: a spawned effect is a
  // burst without anything to switch it.
  if (emit && burst > 0) emitNow(burst);
}

void ParticleEmitter::setEmit(bool on) {
  // Before its first frame an emitter placed switched on still owes its burst.
  const bool burstNow = on && (!emit || !ran_) && burst > 0;
  ran_ = true;
  emit = on;
  if (burstNow) emitNow(burst);
}

// Works with emission off too, and leaves ran_ alone, so an emitter that has not run yet still
// gives its starting burst.
void ParticleEmitter::emitNow(int count) {
  reseed();
  system_.emit(count, transform().localToWorld());
}

void ParticleEmitter::simulate(float dt) {
  firstRun();
  reseed();
  // Set after reseed(), which may just have replaced the system and this flag with it.
  system_.emitting = emit;
  system_.simulate(dt, transform().localToWorld());
}

// Once the copy exists drawnMaterial() prefers it, so assigning another `material` later no longer
// changes what is drawn.
Material& ParticleEmitter::ownMaterial() {
  if (!own_) own_ = material ? material->clone() : std::make_shared<Material>(ShaderKind::Additive);
  return *own_;
}

const Material* ParticleEmitter::drawnMaterial() const {
  // One object for all emitters without a material, hence const; ownMaterial() makes a separate
  // one for changes.
  static const Material fallback(ShaderKind::Additive);
  if (own_) return own_.get();
  return material ? material.get() : &fallback;
}

void registerParticleComponents(Registry& r) {
  using PE = ParticleEmitter;
  // The settings live inside the particle system, not in the emitter, so their fields are reached
  // through functions returning a reference. Values set before the first frame survive reseed(),
  // which passes the settings on.
  r.add<PE>("ParticleEmitter")
      .QM_FIELD(PE, emit)
      .QM_FIELD(PE, burst)
      .QM_FIELD(PE, seed)
      .QM_FIELD(PE, material)
      .fieldAt<float>("emitRate", [](PE& e) -> float& { return e.settings().emitRate; })
      .fieldAt<int>("maxParticles", [](PE& e) -> int& { return e.settings().maxParticles; })
      .fieldAt<float>("lifetimeMin", [](PE& e) -> float& { return e.settings().lifetimeMin; })
      .fieldAt<float>("lifetimeMax", [](PE& e) -> float& { return e.settings().lifetimeMax; })
      .fieldAt<float>("speedMin", [](PE& e) -> float& { return e.settings().speedMin; })
      .fieldAt<float>("speedMax", [](PE& e) -> float& { return e.settings().speedMax; })
      .fieldAt<glm::vec3>("direction", [](PE& e) -> glm::vec3& { return e.settings().direction; })
      .fieldAt<float>("spread", [](PE& e) -> float& { return e.settings().spread; })
      .fieldAt<glm::vec3>("randomVelocity",
                          [](PE& e) -> glm::vec3& { return e.settings().randomVelocity; })
      .fieldAt<glm::vec3>("shapeRadius",
                          [](PE& e) -> glm::vec3& { return e.settings().shapeRadius; })
      .fieldAt<float>("sizeMin", [](PE& e) -> float& { return e.settings().sizeMin; })
      .fieldAt<float>("sizeMax", [](PE& e) -> float& { return e.settings().sizeMax; })
      .fieldAt<float>("sizeGrow", [](PE& e) -> float& { return e.settings().sizeGrow; })
      .fieldAt<glm::vec4>("startColor", [](PE& e) -> glm::vec4& { return e.settings().startColor; })
      .fieldAt<std::vector<ColorKey>>(
          "colorOverLife",
          [](PE& e) -> std::vector<ColorKey>& { return e.settings().colorOverLife; })
      .fieldAt<glm::vec3>("gravity", [](PE& e) -> glm::vec3& { return e.settings().gravity; })
      .fieldAt<float>("damping", [](PE& e) -> float& { return e.settings().damping; })
      .fieldAt<float>("velocityStretch",
                      [](PE& e) -> float& { return e.settings().velocityStretch; })
      .fieldAt<bool>("worldSpace", [](PE& e) -> bool& { return e.settings().worldSpace; });
}

}  // namespace eng
