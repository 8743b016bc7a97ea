#pragma once
// Looping music: a chord progression played by a pad, a bass, drums and, in the second half
// of the loop, a lead line drawn from the chords' notes.

#include "synth.h"

#include <string>
#include <vector>

namespace sounds {

struct Chord {
  int root;                // MIDI note of the bass root
  std::vector<int> notes;  // pad voicing, MIDI notes
};

struct Song {
  std::string name;           // file name without extension
  double bpm = 100;
  int bars = 16;              // 4/4; the loop's length
  std::vector<Chord> chords;  // one a bar, repeated
  std::string kick, snare, hats;  // 16 steps a bar: 'x' hit, 'o' soft hit, '.' rest
  std::string bassRhythm;     // 16 steps: 'x' root, 'o' octave up, '.' rest
  bool drumsFromStart = false;  // else the first quarter of the loop has no kick and snare
  double leadOctave = 72;     // lowest lead note
  float padBrightness = 1800; // pad filter, Hz
  std::uint32_t seed = 1;
};

Track makeSong(const Song& song, int rate);

}  // namespace sounds
