/*
 * Renders a song recipe into one looping stereo track. The bars are walked in order, each taking
 * its chord from the repeating progression, and the instrument functions mix their notes into the
 * same track sample by sample. Note times are counted in sixteenth steps and turned into frames by
 * the clock, while the drums receive frames already converted. Two noise generators run through
 * the whole song, so the order in which hits and lead notes are drawn is part of the result. Echo,
 * room and levelling work on the finished mix and therefore come last.
 */
#include "music.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

struct Clock {
  double stepSeconds;  // a sixteenth note
  // Rounds from the absolute step, not from the previous note, so rounding errors never add up. At
  // 100 bpm a step is 0.15 s, so step 3 at 44100 Hz is frame 19845.
  long frame(const Track& t, double step) const { return long(std::lround(step * stepSeconds * t.rate)); }
};

// Three detuned saws through a low pass, slow to speak and slow to fade.
void pad(Track& t, const Clock& c, double startStep, double steps, int note, float velocity, float pan,
         double brightness) {
  const double seconds = steps * c.stepSeconds;
  const long start = c.frame(t, startStep);
  // The release ends 1.0 s after the held part; the loop must outlast it or the fade would be cut
  // with a click.
  const long length = long((seconds + 1.2) * t.rate);
  const double detune[] = {-0.07, 0.0, 0.08};
  // Spread starting phases keep the three saws from jumping together at the start of the note.
  double phase[] = {0.0, 0.33, 0.66};
  Biquad filter;
  filter.set(Biquad::Kind::LowPass, brightness, 0.8, t.rate);
  for (long i = 0; i < length; ++i) {
    const double time = double(i) / t.rate;
    float v = 0.0f;
    for (int k = 0; k < 3; ++k) {
      // The detuning is in semitones, so the beating keeps its character at any pitch.
      const double step = midiHz(note + detune[k]) / t.rate;
      v += saw(phase[k], step);
      phase[k] = std::fmod(phase[k] + step, 1.0);
    }
    const float env = adsr(time, seconds, 0.25, 0.8, 0.7, 1.0);
    t.add(start + i, filter.process(v) * env * velocity * 0.12f, pan);
  }
}

void bass(Track& t, const Clock& c, double startStep, double steps, int note, float velocity) {
  const double seconds = steps * c.stepSeconds;
  const long start = c.frame(t, startStep);
  // The envelope closes at 0.85 of the note plus 0.06 s, which is within this length for any note.
  const long length = long((seconds + 0.08) * t.rate);
  double phase = 0.0;
  const double step = midiHz(note) / t.rate;
  Biquad filter;
  for (long i = 0; i < length; ++i) {
    const double time = double(i) / t.rate;
    // The filter opens on the attack and closes again: a round, plucked note.
    filter.set(Biquad::Kind::LowPass, 250.0 + 900.0 * std::exp(-time * 18.0), 1.1, t.rate);
    // Saw and sine share one phase, so they stay locked together and the sine firmly carries the
    // fundamental.
    const float v = 0.6f * saw(phase, step) + 0.6f * float(std::sin(kTwoPi * phase));
    phase = std::fmod(phase + step, 1.0);
    const float env = adsr(time, seconds * 0.85, 0.005, 0.15, 0.6, 0.06);
    t.add(start + i, filter.process(v) * env * velocity * 0.5f, 0.0f);
  }
}

void kick(Track& t, long start, float velocity) {
  const long length = long(0.35 * t.rate);
  double phase = 0.0;
  for (long i = 0; i < length; ++i) {
    const double time = double(i) / t.rate;
    // The pitch drops from 158 Hz towards 48 Hz. Summing it into the phase keeps the wave
    // continuous; multiplying the changing pitch by time would bend the sweep.
    const double hertz = 48.0 + 110.0 * std::exp(-time * 30.0);
    phase += hertz / t.rate;
    const float click = time < 0.004 ? float(1.0 - time / 0.004) * 0.3f : 0.0f;
    t.add(start + i, (float(std::sin(kTwoPi * phase)) + click) * decayEnvelope(time, 0.06) * velocity * 0.9f, 0.0f);
  }
}

// The noise generator is passed by reference and runs on, so successive hits differ in their
// rattle yet repeat exactly for the same seed.
void snare(Track& t, long start, float velocity, Noise& noise) {
  const long length = long(0.25 * t.rate);
  Biquad tone;
  tone.set(Biquad::Kind::BandPass, 2800.0, 0.7, t.rate);
  for (long i = 0; i < length; ++i) {
    const double time = double(i) / t.rate;
    const float body = float(std::sin(kTwoPi * 185.0 * time)) * decayEnvelope(time, 0.025);
    const float rattle = tone.process(noise.next()) * decayEnvelope(time, 0.045);
    t.add(start + i, (0.5f * body + 1.4f * rattle) * velocity * 0.45f, 0.1f);
  }
}

void hat(Track& t, long start, float velocity, Noise& noise, float pan) {
  // Five half-lives of 0.012 s fit in here, so the hit has fallen to about a thirtieth when it is
  // cut off.
  const long length = long(0.06 * t.rate);
  Biquad high;
  high.set(Biquad::Kind::HighPass, 7000.0, 0.7, t.rate);
  for (long i = 0; i < length; ++i) {
    const double time = double(i) / t.rate;
    t.add(start + i, high.process(noise.next()) * decayEnvelope(time, 0.012) * velocity * 0.25f, pan);
  }
}

// A soft square-and-triangle lead with a little vibrato.
void lead(Track& t, const Clock& c, double startStep, double steps, int note, float velocity, float pan) {
  const double seconds = steps * c.stepSeconds;
  const long start = c.frame(t, startStep);
  const long length = long((seconds + 0.3) * t.rate);
  double phase = 0.0;
  Biquad filter;
  filter.set(Biquad::Kind::LowPass, 3200.0, 0.7, t.rate);
  for (long i = 0; i < length; ++i) {
    const double time = double(i) / t.rate;
    // The vibrato waits 0.15 s, so short notes keep a steady pitch; it swings 0.12 of a semitone
    // either way.
    const double vibrato = time > 0.15 ? 0.12 * std::sin(kTwoPi * 5.5 * time) : 0.0;
    const double step = midiHz(note + vibrato) / t.rate;
    const float v = 0.45f * square(phase, step, 0.3) + 0.55f * triangle(phase);
    phase = std::fmod(phase + step, 1.0);
    const float env = adsr(time, seconds * 0.9, 0.01, 0.25, 0.55, 0.25);
    t.add(start + i, filter.process(v) * env * velocity * 0.16f, pan);
  }
}

// Unknown marks count as rests, since callers play a hit only above zero.
float hitVelocity(char mark) { return mark == 'x' ? 1.0f : mark == 'o' ? 0.55f : 0.0f; }

// Chord notes moved into the lead's range, sorted: the line walks over these.
std::vector<int> leadNotes(const Chord& chord, double lowest) {
  // Each note is folded into the octave from `lowest` and then doubled an octave up. With lowest
  // 72, the chord 57, 60, 64 gives 72, 76, 81, 84, 88, 93. Notes an octave apart fold onto the
  // same pitch, hence the removal of duplicates, which needs the sorted order.
  std::vector<int> notes;
  for (int n : chord.notes) {
    int m = n;
    while (m < lowest) m += 12;
    while (m >= lowest + 12) m -= 12;
    notes.push_back(m);
    notes.push_back(m + 12);
  }
  std::sort(notes.begin(), notes.end());
  notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
  return notes;
}

}  // namespace

// Needs at least one chord, a note in every chord the lead plays over, and 16 marks in each rhythm
// string.
Track makeSong(const Song& song, int rate) {
  const Clock clock{60.0 / song.bpm / 4.0};
  Track track(rate, song.bars * 16 * clock.stepSeconds);
  Noise noise(song.seed);
  // The melody draws from its own generator, so changing a drum pattern does not change the tune.
  Noise choices(song.seed * 7919u + 3u);

  for (int bar = 0; bar < song.bars; ++bar) {
    const Chord& chord = song.chords[std::size_t(bar) % song.chords.size()];
    const double barStep = bar * 16.0;
    // Whole-number division: with 16 bars the drums enter at bar 4 and the lead at bar 8, counted
    // from zero. The hats ignore this flag.
    const bool drums = song.drumsFromStart || bar >= song.bars / 4;
    const bool withLead = bar >= song.bars / 2;
    const bool lastBar = bar == song.bars - 1;

    // Spreads the chord across the stereo field: three notes sit at -0.6, -0.2 and 0.2.
    for (std::size_t k = 0; k < chord.notes.size(); ++k)
      pad(track, clock, barStep, 16, chord.notes[k], 1.0f, float(k) / float(chord.notes.size()) * 1.2f - 0.6f,
          song.padBrightness);

    for (int s = 0; s < 16; ++s) {
      const long at = clock.frame(track, barStep + s);
      if (const char b = song.bassRhythm[std::size_t(s)]; b != '.')
        bass(track, clock, barStep + s, 2, chord.root + (b == 'o' ? 12 : 0), 1.0f);
      if (drums) {
        if (float v = hitVelocity(song.kick[std::size_t(s)]); v > 0) kick(track, at, v);
        // A fill into the top of the loop: snares on the last bar's closing steps.
        const char snareMark = lastBar && s >= 12 ? 'x' : song.snare[std::size_t(s)];
        // In the fill the mark only opens the gate; the velocity climbs 0.5, 0.62, 0.74, 0.86 over
        // the four steps.
        if (float v = hitVelocity(snareMark); v > 0) snare(track, at, lastBar && s >= 12 ? 0.5f + 0.12f * (s - 12) : v, noise);
      }
      if (float v = hitVelocity(song.hats[std::size_t(s)]); v > 0) hat(track, at, v, noise, s % 2 ? 0.4f : -0.3f);
    }

    if (withLead) {
      const std::vector<int> notes = leadNotes(chord, song.leadOctave);
      std::size_t at = std::size_t(choices.next() * 0.5f + 0.5f) % notes.size();
      for (int s = 0; s < 16; s += 2) {
        // Mostly steps to a neighbouring chord note, sometimes a rest or a held note.
        const float roll = choices.next();
        if (roll < -0.7f && s != 0) continue;
        // The same roll picks move and length: 0.9 climbs two notes and holds for four steps, 0.82
        // climbs two but keeps the usual length.
        const int move = roll < -0.1f ? -1 : roll < 0.5f ? 1 : roll < 0.8f ? 0 : 2;
        // At either end of the list the walk stays put, repeating the outer note.
        at = std::size_t(std::clamp(int(at) + move, 0, int(notes.size()) - 1));
        const double length = roll > 0.85f ? 4 : 2;
        lead(track, clock, barStep + s, length, notes[at], 0.9f, 0.15f);
        // Skips the slot that the held note covers, on top of the loop's own advance.
        if (length > 2) s += 2;
      }
    }
  }
  // Three sixteenths of delay set the repeats against the beat. The echo goes before the room so
  // that its repeats get reverb too, and levelling follows both because they add loudness.
  echo(track, clock.stepSeconds * 3, 0.35f, 0.35f);
  room(track, 0.25f);
  normalise(track, 0.7f);
  return track;
}

}  // namespace sounds
