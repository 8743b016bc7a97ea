/*
 * Synthesises the effects as mono float buffers, each built by a function that adds oscillators
 * and filtered noise, shaped by envelopes, into a silent buffer of fixed length. allEffects()
 * pairs those functions with a name and a peak; nothing is computed until make is called with a
 * rate. Recipes need not watch their absolute level, since main.cpp normalises each result to its
 * peak, so what counts here is the balance between layers. The sounds share no state: generators
 * and filters are local, with constant seeds. The skid, rotor and nitro loops finish with
 * closeLoop(), which shortens them.
 */
#include "effects.h"

#include "synth.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

using Samples = std::vector<float>;

// The length is cut to whole samples: 0.5 s at 22050 gives 11025.
Samples blank(int rate, double seconds) { return Samples(std::size_t(seconds * rate), 0.0f); }
double at(int rate, std::size_t i) { return double(i) / rate; }

// A sine note with a short attack and an exponential fade, added into `out` from `start` s.
void tone(Samples& out, int rate, double start, double hertz, double halfLife, float level) {
  // The note rings to the end of `out` and never lengthens it; a start past the end adds nothing.
  for (std::size_t i = std::size_t(start * rate); i < out.size(); ++i) {
    const double t = at(rate, i) - start;
    const float attack = float(std::min(1.0, t / 0.003));
    out[i] += level * attack * decayEnvelope(t, halfLife) * float(std::sin(kTwoPi * hertz * t));
  }
}

// Noise through a band pass whose centre moves from `from` to `to` Hz over the sound.
void sweptNoise(Samples& out, int rate, double from, double to, double q, std::uint32_t seed,
                const std::function<float(double t, double length)>& envelope) {
  Noise noise(seed);
  Biquad band;
  const double length = double(out.size()) / rate;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = at(rate, i);
    // The sweep is geometric, so equal times cover equal musical intervals: 500 to 4500 Hz passes
    // 1500 at the middle, not 2500. Both ends must be above zero.
    band.set(Biquad::Kind::BandPass, from * std::pow(to / from, t / length), q, rate);
    out[i] += band.process(noise.next()) * envelope(t, length);
  }
}

// Loops must end where they start: a short crossfade of the tail into the head.
void closeLoop(Samples& s, int rate, double fadeSeconds) {
  const std::size_t fade = std::size_t(fadeSeconds * rate);
  // The result is shorter by the fade: 1.1 s at 22050 is 24255 samples, and taking off 2205 for
  // 0.1 s leaves 22050, one second. The input must be at least twice as long as the fade.
  Samples looped(s.begin(), s.end() - long(fade));
  for (std::size_t i = 0; i < fade; ++i) {
    const float w = float(i) / float(fade);
    // At i = 0 the sample is wholly the first of the cut-off tail, the one that followed the
    // loop's new last sample, so the wrap is continuous; the weight then moves over to the
    // original head.
    looped[i] = s[i] * w + s[looped.size() + i] * (1.0f - w);
  }
  s = std::move(looped);
}

// An engine at idle, one second long: the pitch control of the car spans the gears. The
// fundamental and the firing pulse divide the second exactly, so the loop has no seam.
Samples engine(int rate, double fundamental, double brightness, std::uint32_t seed) {
  Samples out = blank(rate, 1.0);
  Noise noise(seed);
  Biquad body;
  body.set(Biquad::Kind::LowPass, brightness, 0.9, rate);
  Biquad rasp;
  rasp.set(Biquad::Kind::BandPass, brightness * 1.8, 2.0, rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = at(rate, i);
    const double phase = std::fmod(fundamental * t, 1.0);
    const double step = fundamental / rate;
    // Firing pulses at twice the turning rate give the hum its beat.
    const float pulse = float(0.65 + 0.35 * std::sin(kTwoPi * 2.0 * fundamental * t));
    // Three layers: for a fundamental of 55, a saw at 55 Hz, a square at 110 and a sine at 27.5.
    float v = 0.5f * saw(phase, step) + 0.35f * square(std::fmod(phase * 2.0, 1.0), step * 2.0, 0.4) +
              0.4f * float(std::sin(kTwoPi * 0.5 * fundamental * t));
    // The pulse, which swings between 0.3 and 1, scales the hum before its low pass but the rasp
    // after its band pass.
    v = body.process(v * pulse) + 0.25f * rasp.process(noise.next()) * pulse;
    out[i] = v;
  }
  return out;
}

Samples click(int rate) {
  Samples out = blank(rate, 0.06);
  tone(out, rate, 0.0, 1900.0, 0.008, 1.0f);
  tone(out, rate, 0.0, 950.0, 0.012, 0.5f);
  return out;
}

Samples panelSwitch(int rate) {
  Samples out = blank(rate, 0.32);
  // The half sine is zero at both ends and highest in the middle, so the noise needs no other
  // fade. cardMove() and cardFade() use the same shape.
  sweptNoise(out, rate, 500.0, 4500.0, 1.4, 11u,
             [](double t, double length) { return float(std::sin(kTwoPi * 0.5 * t / length)) * 0.8f; });
  tone(out, rate, 0.05, 660.0, 0.05, 0.35f);
  tone(out, rate, 0.11, 990.0, 0.06, 0.3f);
  return out;
}

Samples coin(int rate) {
  Samples out = blank(rate, 0.45);
  for (auto [start, hertz] : {std::pair{0.0, 987.77}, std::pair{0.07, 1318.51}}) {
    for (std::size_t i = std::size_t(start * rate); i < out.size(); ++i) {
      const double t = at(rate, i) - start;
      const double phase = std::fmod(hertz * t, 1.0);
      out[i] += 0.5f * square(phase, hertz / rate, 0.25) * decayEnvelope(t, 0.07) +
                0.4f * float(std::sin(kTwoPi * 2.0 * hertz * t)) * decayEnvelope(t, 0.04);
    }
  }
  return out;
}

Samples beep(int rate, double hertz, double seconds) {
  Samples out = blank(rate, seconds);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = at(rate, i);
    const float env = adsr(t, seconds - 0.06, 0.005, 0.3, 0.7, 0.05);
    out[i] = env * float(0.8 * std::sin(kTwoPi * hertz * t) + 0.2 * std::sin(kTwoPi * 2.0 * hertz * t));
  }
  return out;
}

Samples gearChange(int rate) {
  Samples out = blank(rate, 0.3);
  Noise noise(5u);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = at(rate, i);
    // A clunk, then the revs falling away.
    out[i] += 0.7f * noise.next() * decayEnvelope(t, 0.006);
    // The falling value sits inside the phase, so the pitch drops twice as fast as it reads: the
    // true frequency is 140 - 240t, from 140 Hz at the start to 68 at 0.3 s.
    out[i] += 0.6f * float(std::sin(kTwoPi * (140.0 - 120.0 * t) * t)) * decayEnvelope(t, 0.06);
  }
  return out;
}

Samples skid(int rate) {
  // A tenth of a second longer than the finished loop, because closeLoop() takes that much off.
  Samples out = blank(rate, 1.1);
  Noise noise(21u);
  Biquad squeal;
  squeal.set(Biquad::Kind::BandPass, 1500.0, 6.0, rate);
  Biquad hiss;
  hiss.set(Biquad::Kind::BandPass, 3500.0, 0.8, rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = at(rate, i);
    // Seven whole cycles fit the one second left, so head and tail wobble in step where they are
    // crossfaded.
    const float wobble = float(0.7 + 0.3 * std::sin(kTwoPi * 7.0 * t));
    out[i] = 2.5f * squeal.process(noise.next()) * wobble + 0.35f * hiss.process(noise.next()) +
             0.2f * float(std::sin(kTwoPi * (1250.0 + 40.0 * std::sin(kTwoPi * 3.0 * t)) * t));
  }
  closeLoop(out, rate, 0.1);
  return out;
}

Samples startSkid(int rate) {
  Samples out = skid(rate);
  out.resize(std::size_t(0.6 * rate));
  // The second and last adsr arguments add up to the length, 0.3 + 0.3 = 0.6 s, so change them
  // along with it; boost(), airWrench() and revs() keep the same sum.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] *= adsr(at(rate, i), 0.3, 0.01, 0.2, 0.8, 0.3);
  return out;
}

Samples boost(int rate, double seconds, double from, double to) {
  Samples out = blank(rate, seconds);
  // Equal `from` and `to` give a fixed band, which the nitro loop uses.
  sweptNoise(out, rate, from, to, 0.9, 31u, [](double t, double length) { return adsr(t, length - 0.3, 0.05, 0.3, 0.8, 0.3); });
  Biquad roar;
  roar.set(Biquad::Kind::LowPass, 300.0, 0.8, rate);
  Noise noise(32u);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = at(rate, i);
    out[i] += 1.5f * roar.process(noise.next()) * adsr(t, seconds - 0.3, 0.1, 0.4, 0.8, 0.3);
  }
  return out;
}

Samples nitroEnd(int rate) {
  Samples out = blank(rate, 0.6);
  sweptNoise(out, rate, 3000.0, 300.0, 1.0, 41u, [](double t, double) { return decayEnvelope(t, 0.12); });
  return out;
}

Samples crash(int rate, double seconds, double thump, double grit, std::uint32_t seed) {
  Samples out = blank(rate, seconds);
  Noise noise(seed);
  Biquad crunch;
  crunch.set(Biquad::Kind::BandPass, grit, 0.9, rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = at(rate, i);
    // The pitch starts at 2.5 times `thump` and settles at it as the exponential dies: a thump of
    // 70 starts at 175 Hz.
    const double hertz = thump * (1.0 + 1.5 * std::exp(-t * 40.0));
    out[i] = float(std::sin(kTwoPi * hertz * t)) * decayEnvelope(t, 0.05) +
             1.2f * crunch.process(noise.next()) * decayEnvelope(t, 0.03);
  }
  return out;
}

Samples knock(int rate) {
  Samples out = blank(rate, 0.22);
  tone(out, rate, 0.0, 420.0, 0.02, 0.8f);
  tone(out, rate, 0.0, 1130.0, 0.01, 0.4f);
  Noise noise(51u);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] += 0.5f * noise.next() * decayEnvelope(at(rate, i), 0.004);
  return out;
}

// A rising chord: three notes one after the other, all ringing on.
Samples fanfare(int rate, std::vector<double> notes, double gap, double halfLife) {
  // Room for one gap per note plus five times halfLife: four notes at 0.08 and 0.15 give 0.32 +
  // 0.75 = 1.07 s. Any number of notes works, in any order.
  Samples out = blank(rate, gap * double(notes.size()) + halfLife * 5.0);
  for (std::size_t k = 0; k < notes.size(); ++k) {
    const double hertz = midiHz(notes[k]);
    const double start = gap * double(k);
    for (std::size_t i = std::size_t(start * rate); i < out.size(); ++i) {
      const double t = at(rate, i) - start;
      const double phase = std::fmod(hertz * t, 1.0);
      out[i] += (0.35f * triangle(phase) + 0.25f * square(phase, hertz / rate, 0.3)) * decayEnvelope(t, halfLife) *
                float(std::min(1.0, t / 0.004));
    }
  }
  return out;
}

Samples revs(int rate) {
  // The engine loop played through a rising and falling pitch: two blips of the throttle.
  const Samples idle = engine(rate, 55.0, 900.0, 61u);
  Samples out = blank(rate, 1.6);
  double read = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = at(rate, i);
    const double blip = std::exp(-std::pow((t - 0.35) / 0.18, 2)) + 1.2 * std::exp(-std::pow((t - 0.95) / 0.25, 2));
    // `read` moves faster during a blip: about 2.6 idle samples per output sample at 0.35 s and
    // 2.9 at 0.95 s, against 1 at rest.
    read += 1.0 + 1.6 * blip;
    // Wraps round the idle second as often as needed; the fraction is dropped, not interpolated.
    const std::size_t a = std::size_t(read) % idle.size();
    out[i] = idle[a] * adsr(t, 1.3, 0.05, 0.5, 1.0, 0.3);
  }
  return out;
}

Samples airWrench(int rate) {
  Samples out = blank(rate, 0.5);
  Noise noise(71u);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = at(rate, i);
    // The sign of the sine makes an on-off gate, 38 strokes a second, that falls to 0.3 and not to
    // silence.
    const float rattle = float(std::sin(kTwoPi * 38.0 * t) > 0.0 ? 1.0 : 0.3);
    out[i] = noise.next() * rattle * adsr(t, 0.4, 0.01, 0.2, 0.8, 0.1) * 0.6f +
             0.3f * float(std::sin(kTwoPi * 310.0 * t)) * rattle * adsr(t, 0.4, 0.01, 0.2, 0.8, 0.1);
  }
  return out;
}

Samples cardMove(int rate) {
  Samples out = blank(rate, 0.25);
  sweptNoise(out, rate, 1200.0, 2600.0, 1.2, 81u, [](double t, double length) { return float(std::sin(kTwoPi * 0.5 * t / length)); });
  return out;
}

Samples cardFade(int rate) {
  Samples out = blank(rate, 0.4);
  sweptNoise(out, rate, 2500.0, 700.0, 1.2, 82u, [](double t, double length) { return float(std::sin(kTwoPi * 0.5 * t / length)) * 0.8f; });
  return out;
}

// A wooden crate knocked over: a hollow low thump and the dry rattle of its boards.
Samples crateHit(int rate) {
  Samples out = blank(rate, 0.3);
  tone(out, rate, 0.0, 165.0, 0.035, 0.9f);
  tone(out, rate, 0.0, 410.0, 0.018, 0.35f);
  Noise noise(101u);
  Biquad boards;
  boards.set(Biquad::Kind::BandPass, 850.0, 1.3, rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = at(rate, i);
    const float rattle = float(0.6 + 0.4 * std::sin(kTwoPi * 55.0 * t));
    out[i] += 1.1f * boards.process(noise.next()) * decayEnvelope(t, 0.03) * rattle;
  }
  return out;
}

// A steel drum struck: inharmonic partials that ring on, over a short dull knock.
Samples barrelHit(int rate) {
  Samples out = blank(rate, 0.7);
  const std::pair<double, float> partials[] = {{238.0, 0.5f}, {571.0, 0.35f}, {912.0, 0.25f}, {1407.0, 0.15f}};
  // Lower partials ring longer: 0.09 * 300 / 238 + 0.03 is about 0.143, while 1407 Hz gets about
  // 0.049.
  for (auto [hertz, level] : partials) tone(out, rate, 0.0, hertz, 0.09 * 300.0 / hertz + 0.03, level);
  tone(out, rate, 0.0, 95.0, 0.03, 0.7f);
  Noise noise(103u);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] += 0.4f * noise.next() * decayEnvelope(at(rate, i), 0.005);
  return out;
}

// A board bursting apart: the crack of the hit, then splinters and falling pieces knocking
// against each other and the road for most of a second.
Samples boardBreak(int rate) {
  Samples out = crash(rate, 1.2, 90.0, 1800.0, 105u);
  // Two generators keep the falling pieces independent of the sample count: with one, a new rate
  // or length would change their times and pitches.
  Noise noise(107u), pick(109u);
  Biquad splinter;
  splinter.set(Biquad::Kind::BandPass, 3200.0, 1.1, rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = at(rate, i);
    out[i] += 0.9f * splinter.process(noise.next()) * decayEnvelope(t, 0.12);
  }
  // Falling pieces: short wooden knocks at seeded times, fading as the pile settles.
  for (int k = 0; k < 14; ++k) {
    // A draw of 0 becomes 0.5, and the power 1.6 pulls it down to 0.33, so that piece lands at
    // 0.36 s instead of 0.505: more of them fall early. Draws must not go below -1, or the power
    // has no real value.
    const double start = 0.08 + 0.85 * std::pow(double(pick.next()) * 0.5 + 0.5, 1.6);
    const double hertz = 260.0 + 420.0 * (double(pick.next()) * 0.5 + 0.5);
    tone(out, rate, start, hertz, 0.015, float(0.45 * std::exp(-start * 1.8)));
  }
  return out;
}

// A helicopter overhead, one second that loops: the blades' chop (twelve beats, so the
// second divides evenly) over the turbine's whine.
Samples heliRotor(int rate) {
  Samples out = blank(rate, 1.1);
  Noise noise(111u);
  Biquad thump;
  thump.set(Biquad::Kind::LowPass, 260.0, 0.9, rate);
  Biquad air;
  air.set(Biquad::Kind::BandPass, 1200.0, 0.7, rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = at(rate, i);
    // Twelve whole beats, and whole cycles of the 1850 and 3700 Hz whine, fit the second left
    // after the crossfade; with a fractional beat rate the fade would blend two chops out of step.
    const double beat = std::fmod(t * 12.0, 1.0);
    const float chop = float(std::exp(-beat * 9.0));
    const float n = noise.next();
    out[i] = 2.2f * thump.process(n) * (0.3f + chop) + 0.18f * air.process(n) * (0.5f + 0.5f * chop) +
             0.06f * float(std::sin(kTwoPi * 1850.0 * t) + 0.5 * std::sin(kTwoPi * 3700.0 * t));
  }
  closeLoop(out, rate, 0.1);
  return out;
}

}  // namespace

std::vector<Effect> allEffects() {
  // Peaks: interface sounds stand clear of the music; the engine loops sit low because up to
  // nine cars run them at once; hits and landings are the loudest single sounds.
  return {
      {"click", 0.5f, click},
      {"panel-switch", 0.4f, panelSwitch},
      {"coin", 0.45f, coin},
      {"countdown-beep", 0.45f, [](int rate) { return beep(rate, 880.0, 0.22); }},
      {"countdown-go", 0.5f, [](int rate) { return beep(rate, 1760.0, 0.5); }},
      {"engine-loop", 0.3f, [](int rate) { return engine(rate, 55.0, 900.0, 61u); }},
      {"engine-opponent", 0.22f, [](int rate) { return engine(rate, 62.0, 650.0, 62u); }},
      {"gear-change", 0.35f, gearChange},
      {"skid", 0.3f, skid},
      {"start-skid", 0.35f, startSkid},
      {"nitro-start", 0.45f, [](int rate) { return boost(rate, 0.9, 400.0, 3500.0); }},
      {"nitro-loop", 0.3f, [](int rate) {
         Samples s = boost(rate, 1.2, 1200.0, 1200.0);
         // The length runs from 1.2 s to 1.1 after this cut, 0.9 after the resize and 0.8 after
         // the crossfade.
         s.erase(s.begin(), s.begin() + long(0.1 * rate));  // no attack: it loops
         s.resize(std::size_t(0.9 * rate));
         // Last, because cutting either end afterwards would break the join it makes.
         closeLoop(s, rate, 0.1);
         return s;
       }},
      {"nitro-end", 0.35f, nitroEnd},
      {"wall-hit", 0.55f, [](int rate) { return crash(rate, 0.45, 70.0, 1400.0, 91u); }},
      {"small-hit", 0.4f, [](int rate) { return crash(rate, 0.25, 120.0, 2200.0, 92u); }},
      {"prop-hit", 0.4f, knock},
      {"crate-hit", 0.4f, crateHit},
      {"barrel-hit", 0.4f, barrelHit},
      {"board-break", 0.5f, boardBreak},
      {"heli-rotor", 0.3f, heliRotor},
      {"landing", 0.55f, [](int rate) { return crash(rate, 0.4, 55.0, 700.0, 93u); }},
      {"start", 0.5f, [](int rate) { return fanfare(rate, {72, 76, 79, 84}, 0.08, 0.15); }},
      {"checkpoint", 0.45f, [](int rate) { return fanfare(rate, {79, 84}, 0.07, 0.1); }},
      {"finish", 0.5f, [](int rate) { return fanfare(rate, {72, 76, 79, 84, 88}, 0.11, 0.25); }},
      {"mix-revs", 0.35f, revs},
      {"air-wrench", 0.35f, airWrench},
      {"reward", 0.45f, [](int rate) { return fanfare(rate, {76, 79, 83, 88}, 0.06, 0.12); }},
      {"gift", 0.45f, [](int rate) { return fanfare(rate, {84, 79, 88}, 0.09, 0.15); }},
      {"card-move", 0.35f, cardMove},
      {"card-fade", 0.3f, cardFade},
      {"car-unlock", 0.5f, [](int rate) { return fanfare(rate, {67, 71, 74, 79, 83}, 0.09, 0.3); }},
  };
}

}  // namespace sounds
