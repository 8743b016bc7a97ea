#pragma once
// The sound maker's instruments: oscillators, envelopes, filters and a looping stereo track
// that notes are written into. Everything is seeded, so the same recipe gives the same files.

#include <cstdint>
#include <vector>

namespace sounds {

inline constexpr double kTwoPi = 6.283185307179586;

double midiHz(double note);  // 69 is A 440

// Seeded white noise, -1..1.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  float next();

 private:
  std::uint32_t state_;
};

// Band-limited oscillators (PolyBLEP), phase 0..1 advanced by the caller.
float saw(double phase, double step);
float square(double phase, double step, double width = 0.5);
float triangle(double phase);

// Linear attack, exponential-ish decay to `sustain`, linear release after `length`.
float adsr(double t, double length, double attack, double decay, double sustain, double release);
// 1 at t = 0 falling by half every `halfLife` seconds.
float decayEnvelope(double t, double halfLife);

// RBJ biquad; set once per note or per sample for sweeps.
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };
  void set(Kind kind, double hertz, double q, double rate);
  float process(float x);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A stereo loop: what is written past its end wraps round to the start, so tails of the
// last notes ring into the first bar and the file loops without a seam.
struct Track {
  Track(int rate, double seconds);
  int rate;
  std::vector<float> left, right;
  std::size_t frames() const { return left.size(); }
  void add(long frame, float value, float pan);  // pan -1 left .. 1 right, equal power
};

// A ping-pong echo and a small room, both run twice round the loop so that their state at
// the start is the state the end leaves behind.
void echo(Track& track, double delaySeconds, float feedback, float mix);
void room(Track& track, float mix);

// Scales the samples so that the loudest is `peak` (0..1).
void normalise(std::vector<float>& samples, float peak);
void normalise(Track& track, float peak);

}  // namespace sounds
