/*
 * Keeps a list of live particles, moves and renews it each frame, and turns it into quads when
 * asked. update() passes the frame's time to simulate(), which ages, moves and drops particles,
 * then measures how far the drawn emitter has moved, and last lets the cycle clock, bursts and
 * rate decide how many to add through emitAlong(). The emitter's pose matters only at a particle's
 * birth. billboards() refills one mesh owned by the system, so the reference it returns shows new
 * contents after the next call.
 */
#include "engine/render/particle_system.h"

#include "engine/render/drawn_pose.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hs {

HS_REGISTER_COMPONENT(ParticleSystem);

void ParticleBurst::reflect(Reflector& r) {
  r.field("time", time);
  r.field("count", count);
}

ParticleSystem::ParticleSystem() : random_(0) {
  material.unlit = true;
  material.blend = BlendMode::Additive;
}

void ParticleSystem::reflect(Reflector& r) {
  r.field("playOnAwake", playOnAwake);
  r.field("looping", looping);
  r.field("duration", duration);
  r.field("emitting", emitting);
  r.field("rate", rate);
  r.field("rateOverDistance", rateOverDistance);
  r.field("bursts", bursts);
  r.field("startColor", startColor);
  r.field("endColor", endColor);
  r.field("colorOverLife", colorOverLife);
  r.field("startSize", startSize);
  r.field("endSize", endSize);
  r.field("startSpeed", startSpeed);
  r.field("inheritVelocity", inheritVelocity);
  r.field("inheritVerticalVelocity", inheritVerticalVelocity);
  r.field("startLifetime", startLifetime);
  r.field("spreadAngle", spreadAngle);
  r.field("gravity", gravity);
  r.field("stretch", stretch);
  r.field("maxParticles", maxParticles);
  r.field("material", material);
}

void ParticleSystem::awake() {
  // Each system its own sequence, drawn from the seeded presentation stream: runs replay, and
  // an effect added or removed leaves the simulation stream alone.
  random_.seed(std::uint64_t(presentationRandom().range(0, std::numeric_limits<int>::max())));
  if (playOnAwake) play();
}

// Switched back on somewhere else (nitro comes and goes), the emitter must not fill the jump;
// switched off and on in one frame (a burst restarted), it is still where it was.
void ParticleSystem::onEnable() {
  // Without a last origin, simulate() uses the current one, so its next step measures no travel
  // and no emitter velocity.
  if (world().frameCount() != disabledFrame_) hasLastOrigin_ = false;
  world().system<Renderer>().add(*this);
}
void ParticleSystem::onDisable() {
  disabledFrame_ = world().frameCount();
  world().system<Renderer>().remove(*this);
}

void ParticleSystem::play() {
  playing_ = true;
  cycleTime_ = 0.0f;
  rateCarry_ = 0.0;
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  if (clearParticles) clear();
}

void ParticleSystem::emit(int count) {
  if (world().description().unseen) return;
  // From where the emitter is drawn, so exhaust leaves a car drawn between steps at its tail.
  const Vec3 origin = drawnPose(transform()).position;
  // Equal ends and a zero dt start each particle at the origin with age 0. The velocity it
  // inherits is the one simulate() last measured.
  emitAlong(count, origin, origin, 0.0f);
}

void ParticleSystem::emitAlong(int count, Vec3 from, Vec3 to, float dt) {
  if (count <= 0) return;
  const Quat rotation = drawnPose(transform()).rotation;
  // A spread of 0 gives 1, so all fly along the axis; 180 gives -1, the whole sphere.
  const float minCos = std::cos(std::clamp(spreadAngle, 0.0f, 180.0f) * kDegToRad);
  Vec3 inherited = emitterVelocity_ * inheritVelocity;
  if (!inheritVerticalVelocity) inherited -= kUp * glm::dot(inherited, kUp);
  // Particles over the limit are dropped, not owed to a later frame.
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
    // Uniform over the cone's cap: cos(theta) uniform between the rim and the axis.
    float cosTheta = random_.range(minCos, 1.0f);
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = random_.range(0.0f, 2.0f * kPi);
    Vec3 direction = rotation * Vec3(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    // With count 4 and dt 0.02, the first is a quarter of the way along and 0.015 s old; the last
    // is at `to` with age 0.
    const float along = float(i + 1) / float(count);
    const float since = (1.0f - along) * dt;
    Vec3 velocity = direction * startSpeed + inherited;
    // The floor keeps billboards() from dividing by a zero lifetime.
    const float lifetime = std::max(startLifetime, 1e-3f);
    particles_.push_back({from + (to - from) * along + velocity * since, velocity, since, lifetime});
  }
}

void ParticleSystem::update() {
  if (world().description().unseen) return;
  // Set before simulate(), which scales both rate and bursts by it; a direct emit() call is not
  // scaled.
  share_ = qualityProfile(world().system<Renderer>().quality()).particleShare;
  simulate(world().time().deltaTime);
}

void ParticleSystem::simulate(float dt) {
  // The emitter's velocity is a division by dt, so a frame without time must stop here.
  if (dt <= 0.0f) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles leave before emission, which makes room under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  const Vec3 origin = drawnPose(transform()).position;
  const Vec3 lastOrigin = hasLastOrigin_ ? lastOrigin_ : origin;
  emitterVelocity_ = (origin - lastOrigin) / dt;
  lastOrigin_ = origin;
  hasLastOrigin_ = true;

  // The origin is tracked even while stopped, so a later play() does not spread particles from
  // where the last cycle ended.
  if (!playing_) return;
  float from = cycleTime_;
  cycleTime_ += dt;
  const float cycle = std::max(duration, 1e-3f);
  // A step may cross the end of one or more cycles. With a cycle of 5, going from 4.9 to 5.2 fires
  // bursts in 4.9 to 5 here, wraps to 0.2, and fires those in 0 to 0.2 below.
  while (cycleTime_ >= cycle && playing_) {
    fireBursts(from, cycle);
    if (looping) {
      cycleTime_ -= cycle;
      from = 0.0f;
    } else {
      playing_ = false;
    }
  }
  if (!playing_) return;
  fireBursts(from, cycleTime_);
  if (emitting) {
    const float travelled = glm::length(origin - lastOrigin);
    // At rate 10, 2 per metre, dt 0.1, 3 m travelled and a share of 0.5, this adds 3.5: three are
    // due and half a particle carries over.
    rateCarry_ += (double(rate) * dt + double(rateOverDistance) * travelled) * share_;
    // Rounding noise must not lose a particle that is due: 10 per second for 60 frames is 10.
    int due = int(std::floor(rateCarry_ + 1e-6));
    rateCarry_ -= due;
    emitAlong(due, lastOrigin, origin, dt);
  }
}

void ParticleSystem::fireBursts(float from, float to) {
  if (!emitting) return;
  // The start is included and the end is not, so a burst on the border of two steps fires once.
  // Halves round up: 5 at a share of 0.5 emits 3.
  for (const ParticleBurst& b : bursts)
    if (b.time >= from && b.time < to) emit(int(std::lround(float(b.count) * share_)));
}

Color ParticleSystem::colorAt(float lifeFraction) const {
  if (colorOverLife.empty()) return Color::lerp(startColor, endColor, lifeFraction);
  if (colorOverLife.size() == 1) return colorOverLife.front();
  const float scaled = lifeFraction * float(colorOverLife.size() - 1);
  // With four colours, a fraction of 0.5 scales to 1.5, halfway from the second to the third. At 1
  // the cap keeps key + 1 inside the list and yields the last colour.
  const auto key = std::min(std::size_t(scaled), colorOverLife.size() - 2);
  return Color::lerp(colorOverLife[key], colorOverLife[key + 1], scaled - float(key));
}

const Mesh& ParticleSystem::billboards(Vec3 cameraRight, Vec3 cameraUp, bool sorted) {
  order_.resize(particles_.size());
  for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  // Sorting indices leaves particles_ in its own order.
  if (sorted && material.blend == BlendMode::Transparent) {
    Vec3 forward = glm::cross(cameraRight, cameraUp);
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
      return glm::dot(particles_[a].position, forward) > glm::dot(particles_[b].position, forward);
    });
  }
  billboards_.vertices.clear();
  billboards_.indices.clear();
  const Vec3 facing = -glm::cross(cameraRight, cameraUp);
  for (std::uint32_t i : order_) {
    const Particle& p = particles_[i];
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    float half = lerpUnclamped(startSize, endSize, t) * 0.5f;
    auto color = vertexColor(colorAt(t));
    Vec3 r = cameraRight * half, u = cameraUp * half;
    if (stretch > 0.0f) {
      // Long along the motion as the camera sees it, as wide as the particle's size across.
      const Vec3 seen = p.velocity - facing * glm::dot(p.velocity, facing);
      const float seenSpeed = glm::length(seen);
      // Motion straight at or away from the camera has no direction on screen, so the square quad
      // stays.
      if (seenSpeed > 1e-4f) {
        const Vec3 alongMotion = seen / seenSpeed;
        // Never shorter than it is wide: size 0.2, speed 10 and stretch 0.04 give a quad 0.4 long.
        u = alongMotion * std::max(half, seenSpeed * stretch * 0.5f);
        r = glm::cross(facing, alongMotion) * half;
      }
    }
    auto base = std::uint32_t(billboards_.vertices.size());
    billboards_.vertices.push_back({p.position - r - u, facing, {0, 0}, color});
    billboards_.vertices.push_back({p.position + r - u, facing, {1, 0}, color});
    billboards_.vertices.push_back({p.position + r + u, facing, {1, 1}, color});
    billboards_.vertices.push_back({p.position - r + u, facing, {0, 1}, color});
    // Clockwise as the camera sees them: the camera looks along +forward.
    billboards_.indices.insert(billboards_.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  billboards_.commit();
  return billboards_;
}

}  // namespace hs
