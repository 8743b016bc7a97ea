#pragma once
// The game's command line. Every flag is declared once in the table in options.cpp, which
// both parses and prints --help.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hs::app {

// --render-scale auto: the scale follows the frame time.
inline constexpr float kAutomaticScale = 0.0f;

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::string scene;                     // scene name, content path or build index
  std::optional<std::int64_t> frames;    // stop after this many frames
  std::optional<std::string> dataDir;    // the user data folder
  std::optional<std::string> contentDir; // the content folder
  std::uint64_t seed = 0;                // 0: seeded from the clock
  std::string logLevel = "info";
  std::optional<std::string> drive;      // a scripted drive, "accelerate 5, right 2"
  std::optional<std::string> script;     // a file of script steps, "-" for standard input
  std::optional<std::string> level;      // a level to play, "stunt:2"
  bool autoplay = false;                 // the autopilot drives the level
  std::optional<int> car;                // the garage's car to drive in the level, by ID
  std::optional<std::string> screenshot; // PNG of the last frame (with --frames)
  std::optional<int> quality;            // 0 low, 1 medium, 2 high; unset: the machine decides
  std::optional<float> renderScale;      // the 3D picture's share of the window, or kAutomaticScale; unset: as stored
  bool fullscreen = false;
  int windowWidth = 1280, windowHeight = 720;  // in screen coordinates
  bool noVsync = false;
  bool waitForDataLock = false;          // a headless run waits for another game's data folder
  bool debug = false;                    // the debug overlay: frame counters, fly camera, fog presets
  std::optional<int> fpsLimit;           // with --debug: frames per second the overlay holds to
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string helpText();

}  // namespace hs::app
