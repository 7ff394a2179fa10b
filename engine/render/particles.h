#pragma once
// Particle emitters and line renderers as CPU data. The simulation needs no GL, so headless runs
// simulate exactly what a window would show; the GL backend draws the particles as camera-facing
// quads and the lines as camera-facing ribbons.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/mesh.h"

namespace eng {

struct ColorKey {
  float time = 0.0f;  // 0 = birth, 1 = death
  glm::vec4 color{1.0f};
};

// Colour at t in 0..1 through keys sorted by time (white without keys).
glm::vec4 sampleGradient(const std::vector<ColorKey>& keys, float t);

struct ParticleSettings {
  float emitRate = 10.0f;  // particles a second while emitting
  int maxParticles = 1000;
  float lifetimeMin = 1.0f, lifetimeMax = 1.0f;  // seconds
  float speedMin = 1.0f, speedMax = 1.0f;        // along `direction`
  glm::vec3 direction{0.0f, 1.0f, 0.0f};         // emitter space
  float spread = 0.0f;             // cone half-angle in degrees; 180 = every direction
  glm::vec3 randomVelocity{0.0f};  // plus up to this much per axis, either sign
  glm::vec3 shapeRadius{0.0f};     // born at a random point of this ellipsoid (emitter space)
  float sizeMin = 0.1f, sizeMax = 0.1f;
  float sizeGrow = 0.0f;  // size gained a second, as a fraction of the start size
  glm::vec4 startColor{1.0f};
  std::vector<ColorKey> colorOverLife;  // multiplies the start colour; empty = constant
  glm::vec3 gravity{0.0f};              // world acceleration
  float damping = 0.0f;                 // fraction of velocity lost a second
  float velocityStretch = 0.0f;  // quads lengthen along motion by speed x this (rain, sparks)
  bool worldSpace = true;        // particles stay where they were born when the emitter moves
};

struct Particle {
  glm::vec3 position{0.0f};  // world space, or emitter space when !worldSpace
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float startSize = 0.1f;
  float size = 0.1f;
  glm::vec4 color{1.0f};
};

class ParticleSystem {
 public:
  explicit ParticleSystem(ParticleSettings initial = {}, std::uint32_t seed = 1)
      : settings(std::move(initial)), rng_(seed) {}

  ParticleSettings settings;
  bool emitting = true;

  // Spawns `count` particles at once (a burst), honouring maxParticles.
  void emit(int count, const glm::mat4& emitterToWorld);
  // Ages, moves and removes particles, then emits for `dt` seconds at the emit rate.
  void simulate(float dt, const glm::mat4& emitterToWorld);
  void clear();

  // Colours over life are only for drawing: they are brought up to date here, when first read
  // after a simulation step, not in every step.
  const std::vector<Particle>& particles() const;
  int count() const { return static_cast<int>(particles_.size()); }
  // Box around all particles (their sizes included), in the space they are stored in. Kept up to
  // date as the particles move and are born.
  Bounds bounds() const;

 private:
  Particle spawn(const glm::mat4& emitterToWorld);
  float random(float lo, float hi);
  void addToBounds(const Particle& p, bool first) const;
  void colourSimulated() const;

  // `mutable`: the colours and the box are caches, filled in when read.
  mutable std::vector<Particle> particles_;
  std::mt19937 rng_;
  float emitDebt_ = 0.0f;
  // The first `simulated_` particles have aged since they were born; the rest still have their
  // colour at birth.
  size_t simulated_ = 0;
  mutable bool coloursDue_ = false;
  mutable Bounds bounds_;
  mutable float boundsStretch_ = 0.0f;  // the velocityStretch bounds_ was made with
};

struct LineDesc {
  std::vector<glm::vec3> points;  // world space, or model space when !worldSpace
  float startWidth = 0.1f, endWidth = 0.1f;
  glm::vec4 startColor{1.0f}, endColor{1.0f};
  bool worldSpace = true;
  Bounds bounds() const;  // widths included
};

}  // namespace eng
