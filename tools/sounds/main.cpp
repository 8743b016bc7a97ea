// The sound maker: writes every music track and effect of the game into a folder
// (content/sounds/ through tools/sounds.sh). The recipes are the code: music.cpp's songs
// below and effects.cpp's list. Run it again after changing a recipe and commit the files.

#include "effects.h"
#include "engine/audio/wav.h"
#include "music.h"
#include "ogg_writer.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

constexpr int kMusicRate = 32000;   // the music has nothing above the pad's and hats' range
constexpr int kEffectRate = 22050;
constexpr float kMusicQuality = 0.1f;

std::vector<sounds::Song> songs() {
  using sounds::Chord;
  std::vector<sounds::Song> list;
  // The menu: an easy four-chord loop in C with a bright pad.
  sounds::Song menu1;
  menu1.name = "menu-1";
  menu1.bpm = 100;
  menu1.bars = 16;
  menu1.chords = {{36, {60, 64, 67, 71}}, {43, {59, 62, 67, 74}}, {45, {60, 64, 69, 72}}, {41, {60, 65, 69, 72}}};
  menu1.kick = "x.......x.x.....";
  menu1.snare = "....x.......x...";
  menu1.hats = "x.o.x.o.x.o.x.oo";
  menu1.bassRhythm = "x.....x.x...o...";
  menu1.seed = 101;
  list.push_back(menu1);
  // The menu's second track: A minor, a little quicker, busier hats.
  sounds::Song menu2;
  menu2.name = "menu-2";
  menu2.bpm = 112;
  menu2.bars = 16;
  menu2.chords = {{45, {57, 60, 64, 67}}, {41, {57, 60, 65, 69}}, {36, {55, 60, 64, 67}}, {43, {55, 59, 62, 67}}};
  menu2.kick = "x.....x...x.....";
  menu2.snare = "....x.......x..o";
  menu2.hats = "xoxoxoxoxoxoxoxo";
  menu2.bassRhythm = "x..x..x...x..o..";
  menu2.leadOctave = 69;
  menu2.padBrightness = 1500;
  menu2.seed = 202;
  list.push_back(menu2);
  // Racing: four on the floor in E minor.
  sounds::Song race1;
  race1.name = "gameplay-1";
  race1.bpm = 128;
  race1.bars = 20;
  race1.chords = {{40, {52, 55, 59, 64}}, {36, {52, 55, 60, 64}}, {43, {55, 59, 62, 67}}, {38, {54, 57, 62, 66}}};
  race1.kick = "x...x...x...x...";
  race1.snare = "....x.......x...";
  race1.hats = "..x...x...x...xo";
  race1.bassRhythm = "x.ox.ox.x.ox.oxo";
  race1.drumsFromStart = true;
  race1.leadOctave = 71;
  race1.padBrightness = 2200;
  race1.seed = 303;
  list.push_back(race1);
  // Racing, the other one: D minor, driving eighth-note bass.
  sounds::Song race2;
  race2.name = "gameplay-2";
  race2.bpm = 136;
  race2.bars = 24;
  race2.chords = {{38, {50, 53, 57, 62}}, {34, {50, 53, 58, 62}}, {36, {48, 52, 55, 60}}, {33, {49, 52, 57, 61}}};
  race2.kick = "x...x...x...x.x.";
  race2.snare = "....x.......x...";
  race2.hats = "x.x.x.x.x.x.x.xx";
  race2.bassRhythm = "x.x.x.x.o.x.x.x.";
  race2.drumsFromStart = true;
  race2.leadOctave = 69;
  race2.padBrightness = 2000;
  race2.seed = 404;
  list.push_back(race2);
  return list;
}

bool writeWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate) {
  hs::PcmSound sound;
  sound.channels = 1;
  sound.sampleRate = rate;
  sound.samples.reserve(samples.size());
  for (float s : samples) sound.samples.push_back(std::int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
  std::ofstream out(file, std::ios::binary);
  out << hs::encodeWav(sound);
  return bool(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hs_sound_maker OUTPUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  int failures = 0;
  for (const sounds::Song& song : songs()) {
    const sounds::Track track = sounds::makeSong(song, kMusicRate);
    const auto file = folder / (song.name + ".ogg");
    const bool ok = sounds::writeOgg(file, track.left, track.right, kMusicRate, kMusicQuality);
    std::printf("%s %s (%.1f s)\n", ok ? "wrote" : "FAILED", file.c_str(), double(track.frames()) / kMusicRate);
    failures += !ok;
  }
  for (const sounds::Effect& effect : sounds::allEffects()) {
    std::vector<float> samples = effect.make(kEffectRate);
    sounds::normalise(samples, effect.peak);
    const auto file = folder / (effect.name + ".wav");
    const bool ok = writeWav(file, samples, kEffectRate);
    std::printf("%s %s (%.2f s)\n", ok ? "wrote" : "FAILED", file.c_str(), double(samples.size()) / kEffectRate);
    failures += !ok;
  }
  return failures ? 1 : 0;
}
