#pragma once
// Sparks, dust and exhaust: particles emitted from the object's position into a cone about
// its forward, simulated on the CPU in frame time (so tests of a headless world see the same
// particles as a window), and drawn as camera-facing quads. Particles live in world space:
// moving the emitter leaves the ones already out behind. In a world nobody looks at (the
// headless game) none are made: they are for the eye and never feed the simulation.

#include "engine/core/component.h"
#include "engine/math/random.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <vector>

namespace hs {

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  int count = 10;
  void reflect(Reflector& r);
};

struct Particle {
  Vec3 position{0.0f};
  Vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
};

class ParticleSystem : public Component {
  HS_COMPONENT(ParticleSystem)
 public:
  ParticleSystem();

  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.0f;  // one cycle; bursts are timed within it
  bool emitting = true;   // the emission switch: off, no new particles; those out live on
  float rate = 10.0f;     // particles per second while emitting
  float rateOverDistance = 0.0f;  // and per metre the emitter travels, so a fast one leaves no gaps
  std::vector<ParticleBurst> bursts;
  Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};  // at the end of a particle's life
  // Colours evenly spaced over a particle's life, from birth to death; when given they stand in
  // for startColor and endColor (a flame goes white, yellow, orange, then out).
  std::vector<Color> colorOverLife;
  float startSize = 0.5f;
  float endSize = 0.5f;
  float startSpeed = 5.0f;
  // Of the emitter's own motion that its particles take along: dust kicked up by a fast car
  // keeps up with it for a while instead of standing where it touched down.
  float inheritVelocity = 0.0f;
  // Off for dust thrown up by a landing: the car's fall, taken along, would bury it in the
  // ground before a frame of it is seen. Only the motion along the ground is then inherited.
  bool inheritVerticalVelocity = true;
  float startLifetime = 2.0f;
  float spreadAngle = 20.0f;  // degrees off the forward axis
  Vec3 gravity{0.0f};         // acceleration in world units per second squared
  // Seconds of a particle's motion drawn as its length, so a fast one reads as a streak
  // (sparks); 0 draws square quads.
  float stretch = 0.0f;
  int maxParticles = 1000;
  MaterialProperties material;  // unlit and additive unless set; no texture draws a soft spot

  // Starts a cycle from its beginning.
  void play();
  // Ends the cycle; the particles out live on, or go at once with clear.
  void stop(bool clear = false);
  void clear() { particles_.clear(); }
  // Emits now, playing or not, up to maxParticles.
  void emit(int count);
  bool isPlaying() const { return playing_; }
  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // The live particles as quads facing a camera with these axes. Transparent particles are
  // drawn far to near when sorted, so that nearer ones cover farther ones.
  const Mesh& billboards(Vec3 cameraRight, Vec3 cameraUp, bool sorted);

  void reflect(Reflector& r) override;
  void awake() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void simulate(float dt);
  void fireBursts(float from, float to);
  // Spread along the path the emitter took this frame, each aged by the part of the frame since
  // it left: all of a frame's particles from one point would read as a row of beads.
  void emitAlong(int count, Vec3 from, Vec3 to, float dt);
  Color colorAt(float lifeFraction) const;

  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0.0f;
  double rateCarry_ = 0.0;  // the part of a particle the rate has built up
  Vec3 lastOrigin_{0.0f};   // where the emitter was drawn last frame
  bool hasLastOrigin_ = false;
  Vec3 emitterVelocity_{0.0f};
  std::uint64_t disabledFrame_ = ~std::uint64_t(0);
  float share_ = 1.0f;      // of the emission that the quality level keeps
  Random random_;
  Mesh billboards_;
  std::vector<std::uint32_t> order_;
};

}  // namespace hs
