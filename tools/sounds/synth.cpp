/*
 * Supplies the sound sources, filters and loop effects that notes are built from. The oscillators
 * and envelopes keep no state: the caller advances phase and time and passes them in. Noise and
 * filters do carry state from sample to sample, so each voice needs its own filter and must feed
 * it in order. Voices are summed into a track, whose index wraps, and the effects then read that
 * whole mix and add their wet signal to it.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace sounds {

// Fractions are allowed, which is how detuning and vibrato work; 12 more doubles the result, so 81
// gives 880.
double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

float Noise::next() {
  // A xorshift step never leads from a nonzero state to zero, and zero would stay zero for good;
  // the constructor therefore replaces a zero seed.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return float(double(state_) / 2147483648.0 - 1.0);
}

namespace {

// Smooths the jump of a hard-edged wave where the phase wraps, which keeps high notes from
// folding back as whistles.
double polyBlep(double t, double dt) {
  // Just after the wrap the correction rises from -1 to 0 within one step; just before it, from 0
  // to 1. Elsewhere the wave is untouched.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

// Both sides of the jump meet in the middle: at phase 0 this is -1 + 1 = 0, and just below phase 1
// it is 1 - 1 = 0.
float saw(double phase, double step) { return float(2.0 * phase - 1.0 - polyBlep(phase, step)); }

float square(double phase, double step, double width) {
  double value = phase < width ? 1.0 : -1.0;
  value += polyBlep(phase, step);
  // The falling edge lies at `width`, so the phase is shifted to put its wrap there. Adding 1
  // first keeps the fmod argument from going negative.
  value -= polyBlep(std::fmod(phase + 1.0 - width, 1.0), step);
  return float(value);
}

// Runs -1, 1, -1 without a jump, so it needs no edge correction and no step.
float triangle(double phase) { return float(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase); }

float adsr(double t, double length, double attack, double decay, double sustain, double release) {
  if (t < 0.0) return 0.0f;
  double level;
  if (t < attack) level = t / attack;
  else level = sustain + (1.0 - sustain) * std::exp(-(t - attack) / std::max(decay, 1e-4));
  if (t > length) {
    // The release starts from the level reached at `length`, even in mid-attack: a 0.1 s note with
    // a 0.25 s attack fades from 0.4, not from full level.
    const double heldLevel = length < attack ? length / attack
                                             : sustain + (1.0 - sustain) * std::exp(-(length - attack) / std::max(decay, 1e-4));
    level = heldLevel * std::max(0.0, 1.0 - (t - length) / release);
  }
  return float(level);
}

float decayEnvelope(double t, double halfLife) { return t < 0.0 ? 0.0f : float(std::exp2(-t / halfLife)); }

void Biquad::set(Kind kind, double hertz, double q, double rate) {
  // Staying below half the sample rate keeps sin(w) positive, and with it the filter stable for a
  // positive `q`.
  hertz = std::clamp(hertz, 10.0, rate * 0.45);
  const double w = kTwoPi * hertz / rate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double c = std::cos(w);
  double b0, b1, b2;
  switch (kind) {
    case Kind::LowPass: b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; break;
    case Kind::HighPass: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; break;
    default: b0 = alpha; b1 = 0; b2 = -alpha; break;
  }
  const double a0 = 1 + alpha;
  // Dividing by a0 here saves doing it per sample. The sample history is left alone, so the cutoff
  // can move in mid-note without a restart.
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2 * c / a0;
  a2_ = (1 - alpha) / a0;
}

float Biquad::process(float x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older values must be shifted first, or both history slots would hold the newest sample.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return float(y);
}

// `right` takes its size from `left`, which relies on `left` being declared first in the struct.
Track::Track(int sampleRate, double seconds)
    : rate(sampleRate), left(std::size_t(std::lround(seconds * sampleRate)), 0.0f), right(left.size(), 0.0f) {}

void Track::add(long frame, float value, float pan) {
  const long n = long(frames());
  // The second modulo handles negative frames: with 100 frames, -1 lands on 99 and 105 on 5. The
  // track must not be empty.
  const std::size_t at = std::size_t(((frame % n) + n) % n);
  // Pan becomes an angle from 0 to 90 degrees. The centre gives both sides a gain of 1, a hard
  // side about 1.41 and 0.
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kTwoPi / 8.0;
  left[at] += value * float(std::cos(angle) * std::sqrt(2.0));
  right[at] += value * float(std::sin(angle) * std::sqrt(2.0));
}

void echo(Track& track, double delaySeconds, float feedback, float mix) {
  const std::size_t n = track.frames();
  // Must come to at least one frame, because the ring index is taken modulo this.
  const std::size_t delay = std::size_t(delaySeconds * track.rate);
  std::vector<float> lineL(delay, 0.0f), lineR(delay, 0.0f);
  std::vector<float> wetL(n), wetR(n);
  std::size_t at = 0;
  // The second pass overwrites the wet signal of the first but keeps the delay lines and their
  // position, so the opening bars hold the tail of the ending.
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < n; ++i) {
      const float outL = lineL[at], outR = lineR[at];
      // Ping-pong: each repeat crosses to the other side.
      lineL[at] = track.right[i] * 0.5f + outR * feedback;
      lineR[at] = track.left[i] * 0.5f + outL * feedback;
      at = (at + 1) % delay;
      wetL[i] = outL;
      wetR[i] = outR;
    }
  // Mixed in only now, so that both passes read the dry track.
  for (std::size_t i = 0; i < n; ++i) {
    track.left[i] += wetL[i] * mix;
    track.right[i] += wetR[i] * mix;
  }
}

void room(Track& track, float mix) {
  // Four combs a side with lengths that share no factor, then a low pass on the returns.
  const int lengthsL[] = {1557, 1617, 1491, 1422};
  // Each right comb is 23 samples longer than its left partner, so the two sides ring differently
  // and the room sounds wide.
  const int lengthsR[] = {1580, 1640, 1514, 1445};
  const std::size_t n = track.frames();
  // The comb lengths are meant for 44100 Hz; scaling keeps their delay times the same at other
  // rates.
  const double scale = track.rate / 44100.0;
  auto run = [&](const std::vector<float>& in, const int* lengths) {
    std::vector<std::vector<float>> combs;
    for (int c = 0; c < 4; ++c) combs.emplace_back(std::size_t(lengths[c] * scale), 0.0f);
    std::vector<std::size_t> at(4, 0);
    std::vector<float> damp(4, 0.0f), wet(n, 0.0f);
    for (int pass = 0; pass < 2; ++pass)
      for (std::size_t i = 0; i < n; ++i) {
        float sum = 0.0f;
        for (int c = 0; c < 4; ++c) {
          float& slot = combs[c][at[c]];
          // Smooths what is fed back, so high tones die sooner than low ones. The 0.82 below must
          // stay under 1 for the ringing to fade.
          damp[c] = slot * 0.6f + damp[c] * 0.4f;
          sum += slot;
          slot = in[i] * 0.25f + damp[c] * 0.82f;
          at[c] = (at[c] + 1) % combs[c].size();
        }
        wet[i] = sum * 0.25f;
      }
    return wet;
  };
  const std::vector<float> wetL = run(track.left, lengthsL);
  const std::vector<float> wetR = run(track.right, lengthsR);
  for (std::size_t i = 0; i < n; ++i) {
    track.left[i] += wetL[i] * mix;
    track.right[i] += wetR[i] * mix;
  }
}

void normalise(std::vector<float>& samples, float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  // Silence is left as it is, which also avoids dividing by zero.
  if (loudest <= 0.0f) return;
  for (float& s : samples) s *= peak / loudest;
}

void normalise(Track& track, float peak) {
  // One peak is found over both channels, so the stereo balance survives: with a target of 0.7,
  // peaks of 2.0 and 1.0 become 0.7 and 0.35.
  float loudest = 0.0f;
  for (std::size_t i = 0; i < track.frames(); ++i)
    loudest = std::max({loudest, std::abs(track.left[i]), std::abs(track.right[i])});
  if (loudest <= 0.0f) return;
  for (std::size_t i = 0; i < track.frames(); ++i) {
    track.left[i] *= peak / loudest;
    track.right[i] *= peak / loudest;
  }
}

}  // namespace sounds
