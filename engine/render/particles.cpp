/*
 * Simulates particles on the CPU and keeps a box round them. A step moves the living, removes the
 * dead and then emits what the rate has built up. Colours wait until particles() is called, so
 * particles nobody reads cost no gradient lookups. Positions, velocities and the box are in world
 * space or emitter space, depending on the worldSpace setting.
 */
#include "engine/render/particles.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

// Keys must be in rising order of time; outside them the nearest end colour holds. With keys at
// 0.2 and 0.6, t = 0.3 mixes in a quarter of the second. Two keys at one time make a sharp change.
// No keys give white, which leaves the start colour as it is when multiplied.
glm::vec4 sampleGradient(const std::vector<ColorKey>& keys, float t) {
  if (keys.empty()) return glm::vec4(1.0f);
  if (t <= keys.front().time) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
      return glm::mix(keys[i - 1].color, keys[i].color, f);
    }
  }
  return keys.back().color;
}

float ParticleSystem::random(float lo, float hi) {
  // An empty or reversed range gives lo, as the distribution requires lo not to exceed hi.
  if (hi <= lo) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

Particle ParticleSystem::spawn(const glm::mat4& emitterToWorld) {
  const ParticleSettings& s = settings;
  Particle p;
  // A point in the unit ball by rejection, stretched into the ellipsoid.
  glm::vec3 u;
  // About half the points of the cube lie in the ball, so this takes two tries on average.
  do {
    u = {random(-1, 1), random(-1, 1), random(-1, 1)};
  } while (glm::dot(u, u) > 1.0f);
  glm::vec3 local = u * s.shapeRadius;

  glm::vec3 dir =
      glm::length(s.direction) > 0.0f ? glm::normalize(s.direction) : glm::vec3(0, 1, 0);
  if (s.spread > 0.0f) {
    // Uniform direction within the cone around `dir`.
    const float cosMax = std::cos(glm::radians(std::min(s.spread, 180.0f)));
    // Equal steps of z cover equal areas of a sphere, so directions do not crowd round the axis.
    // The spread is measured from the axis: 60 degrees give z from 0.5 to 1, and 180 the whole
    // sphere.
    const float z = random(cosMax, 1.0f), phi = random(0.0f, glm::two_pi<float>());
    // Rounding could bring z * z just above 1, hence the floor at 0.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    // The helper must not be parallel to dir, or the cross product would vanish; near the
    // vertical, X takes over from Y.
    const glm::vec3 helper = std::abs(dir.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 a = glm::normalize(glm::cross(helper, dir)), b = glm::cross(dir, a);
    dir = a * (r * std::cos(phi)) + b * (r * std::sin(phi)) + dir * z;
  }
  glm::vec3 vel = dir * random(s.speedMin, s.speedMax);
  vel += glm::vec3(random(-1, 1), random(-1, 1), random(-1, 1)) * s.randomVelocity;

  if (s.worldSpace) {
    p.position = glm::vec3(emitterToWorld * glm::vec4(local, 1.0f));
    // With w = 0 the velocity is turned and scaled by the emitter but not shifted by its position.
    p.velocity = glm::vec3(emitterToWorld * glm::vec4(vel, 0.0f));
  } else {
    p.position = local;
    p.velocity = vel;
  }
  p.lifetime = random(s.lifetimeMin, s.lifetimeMax);
  p.startSize = p.size = random(s.sizeMin, s.sizeMax);
  p.color = s.startColor * sampleGradient(s.colorOverLife, 0.0f);
  return p;
}

void ParticleSystem::emit(int count, const glm::mat4& emitterToWorld) {
  // Particles beyond the maximum are dropped, not kept for later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings.maxParticles; ++i) {
    particles_.push_back(spawn(emitterToWorld));
    addToBounds(particles_.back(), particles_.size() == 1);
  }
}

// The box needs no reset: bounds() ignores it while there are no particles, and the next one
// emitted starts it afresh.
void ParticleSystem::clear() {
  particles_.clear();
  simulated_ = 0;
  coloursDue_ = false;
}

namespace {

// Half the box edge a particle needs: half its size, and its streak when quads stretch along the
// motion (no square root for the many kinds that do not stretch).
float reachOf(const Particle& p, float stretch) {
  // For size 0.2, speed 5 and stretch 0.1 this is 0.1 + 0.5 = 0.6, applied along every axis
  // whatever the direction of motion.
  return p.size * 0.5f + (stretch != 0.0f ? glm::length(p.velocity) * stretch : 0.0f);
}

}  // namespace

void ParticleSystem::addToBounds(const Particle& p, bool first) const {
  const glm::vec3 r(reachOf(p, boundsStretch_));
  if (first) bounds_.min = bounds_.max = p.position;
  bounds_.min = glm::min(bounds_.min, p.position - r);
  bounds_.max = glm::max(bounds_.max, p.position + r);
}

void ParticleSystem::simulate(float dt, const glm::mat4& emitterToWorld) {
  const ParticleSettings& s = settings;
  // Gravity is a world acceleration; particles kept in emitter space need it in that space.
  glm::vec3 gravity = s.gravity;
  if (!s.worldSpace) gravity = glm::vec3(glm::inverse(emitterToWorld) * glm::vec4(gravity, 0.0f));
  const glm::vec3 pull = gravity * dt;
  // Held at 0 so that strong damping stops a particle instead of reversing it: damping 5 with a
  // step of 0.3 would give -0.5.
  const float keep = std::max(0.0f, 1.0f - s.damping * dt);
  const float grow = s.sizeGrow;
  const float stretch = boundsStretch_ = s.velocityStretch;
  // One pass: move, drop the dead (keeping the order) and grow the box round the living.
  glm::vec3 lo(0.0f), hi(0.0f);
  size_t alive = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    p.velocity = (p.velocity + pull) * keep;
    p.position += p.velocity * dt;
    // Worked out from the starting size, so it does not depend on the step length: growth 0.5
    // doubles the size at age 2.
    p.size = p.startSize * (1.0f + grow * p.age);
    if (p.age >= p.lifetime) continue;
    if (alive == 0) lo = hi = p.position;
    const glm::vec3 r(reachOf(p, stretch));
    lo = glm::min(lo, p.position - r);
    hi = glm::max(hi, p.position + r);
    // alive never passes i, so this overwrites only entries already dealt with.
    if (alive != i) particles_[alive] = p;
    ++alive;
  }
  particles_.resize(alive);
  bounds_ = {lo, hi};
  simulated_ = alive;
  coloursDue_ = true;
  if (!emitting || dt <= 0.0f) return;
  // Carries fractions between frames: 20 per second at 0.016 s adds 0.32, so the first particle
  // comes in the fourth frame and 0.28 stays. The whole part is taken off even when the maximum
  // leaves no room, so no backlog builds up.
  emitDebt_ += s.emitRate * dt;
  const int n = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(n);
  emit(n, emitterToWorld);
}

void ParticleSystem::colourSimulated() const {
  coloursDue_ = false;
  const ParticleSettings& s = settings;
  // Particles emitted since the step lie past simulated_ and keep their colour of birth.
  for (size_t i = 0; i < simulated_; ++i) {
    Particle& p = particles_[i];
    const float t = p.lifetime > 0.0f ? std::min(p.age / p.lifetime, 1.0f) : 1.0f;
    p.color = s.startColor * sampleGradient(s.colorOverLife, t);
  }
}

const std::vector<Particle>& ParticleSystem::particles() const {
  if (coloursDue_) colourSimulated();
  return particles_;
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return Bounds{};
  // addToBounds() reads boundsStretch_, so it is updated before the box is rebuilt.
  if (boundsStretch_ != settings.velocityStretch) {
    // Stretched otherwise since the box was made: made again.
    boundsStretch_ = settings.velocityStretch;
    for (const Particle& p : particles_)
      addToBounds(p, &p == &particles_.front());
  }
  return bounds_;
}

Bounds LineDesc::bounds() const {
  Bounds b;
  if (points.empty()) return b;
  // The wider end is used at every point, so the box may be larger than a tapering line needs but
  // not smaller.
  const glm::vec3 r(std::max(startWidth, endWidth) * 0.5f);
  b.min = points[0] - r;
  b.max = points[0] + r;
  for (const glm::vec3& p : points) {
    b.min = glm::min(b.min, p - r);
    b.max = glm::max(b.max, p + r);
  }
  return b;
}

}  // namespace eng
