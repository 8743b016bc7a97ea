#pragma once
// A scripted drive for headless runs: "accelerate 5, right 2, brake 3" holds each control for
// that many seconds, in order. Controls: accelerate, brake, left, right, nitro, none. Each
// step lasts from 0 to kMaxStepSeconds.

#include "engine/input/key.h"

#include <optional>
#include <string>
#include <vector>

namespace hs::app {

// A step longer than this is a typo, not a drive: an hour of game time is 216,000 frames.
inline constexpr double kMaxStepSeconds = 3600.0;

struct DriveStep {
  std::optional<Key> key;  // none: every control released
  double seconds = 0.0;
};

struct DriveScript {
  std::vector<DriveStep> steps;
  std::string error;  // empty when the text was understood
  double totalSeconds() const;
};

DriveScript parseDriveScript(const std::string& text);

}  // namespace hs::app
