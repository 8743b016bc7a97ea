#pragma once
// Everything a world is made from, in one place (no globals): where content and saves live,
// whether it has a window and sound, the render quality and the seed. Plain data with
// defaults that suit a test.

#include <cstdint>
#include <filesystem>
#include <string>

namespace hs {

enum class AudioOutput {
  Device,    // the sound card, or silence when there is none
  Loopback,  // rendered on request through AudioSystem::renderOutput: tools and tests
  Silent,    // no device at all: headless runs
};

struct AudioSettings {
  AudioOutput output = AudioOutput::Silent;
  std::string deviceName;         // "" for the system's default
  int loopbackSampleRate = 48000;
};

struct WorldDescription {
  std::filesystem::path contentRoot;  // folder holding scenes.json, scenes/, templates/ ...
  std::filesystem::path dataFolder;   // the player's saves and preferences
  bool headless = true;               // no window: nothing is drawn, no GPU is touched
  // Nobody looks at the frames (a headless run of the game): no culling, draw lists or UI
  // layout are made; a UI hit test lays out on demand. Tests keep it off to inspect them.
  bool unseen = false;
  AudioSettings audio;                // Silent by default; the app asks for the device
  int quality = 2;                    // render quality level, 0 Low .. 2 High
  std::uint64_t seed = 1;             // of the simulation's and the presentation's random streams
};

}  // namespace hs
