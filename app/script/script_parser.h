#pragma once
// The script language of `hoverstunt --script`: one step per line, `#` starts a comment.
//
//   wait S               let S seconds of unscaled frame time pass
//   idle S               let S seconds of the wall clock pass while frames run (a headless
//                        run's frames outrun what the game fetches or writes meanwhile)
//   click LABEL          press and release the button with that label or object name
//   press CONTROL S      hold accelerate, brake, left, right, nitro or a key (Space, N ...)
//   autoplay on|off      the autopilot drives the player's car, or stops
//   expect TEXT          wait for a visible text containing TEXT
//   expect-scene NAME    wait for the scene to be active
//   screenshot FILE      save the window as a PNG
//   dump                 print the visible buttons and texts as one JSON line
//   expect-quit          wait for the game to end the run itself (the last step only)
//
// An argument in double quotes is taken as written, '#' and outer blanks included. Parsing
// never throws: any text gives either the steps or the first error with its line.

#include "engine/input/key.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs::app {

enum class ScriptCommand { Wait, Idle, Click, Press, Autoplay, Expect, ExpectScene, Screenshot, Dump, ExpectQuit };

struct ScriptStep {
  ScriptCommand command = ScriptCommand::Wait;
  int line = 0;           // 1-based line of the script
  std::string text;       // the step as written, without its comment
  double seconds = 0.0;   // wait, idle, press
  Key key = Key::Up;      // press
  bool on = false;        // autoplay
  std::string argument;   // click label, expected text, scene name, screenshot file
};

struct ScriptError {
  int line = 0;  // 0 when it concerns the whole script
  std::string message;
};

struct ScriptParse {
  std::vector<ScriptStep> steps;
  std::optional<ScriptError> error;
};

// Limits that keep a hostile or mistaken script from costing memory or running for ever.
inline constexpr std::size_t kMaxScriptBytes = 1 << 20;
inline constexpr std::size_t kMaxScriptLineBytes = 4096;
// A step longer than this is a typo, not a run: an hour of game time is 216,000 frames.
inline constexpr double kMaxStepSeconds = 3600.0;

ScriptParse parseScript(std::string_view text);

// Names in scripts (controls, keys, labels, scenes) compare without regard to ASCII case.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// The key a driving control holds (accelerate, brake, left, right, nitro), as the player's
// keyboard does; nullopt for any other name.
std::optional<Key> drivingControlKey(std::string_view name);

}  // namespace hs::app
