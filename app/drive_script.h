#pragma once
// A scripted drive for headless runs: "accelerate 5, right 2, brake 3" holds each control for
// that many seconds, in order. Controls: accelerate, brake, left, right, nitro, none. Each
// step lasts from 0 to kMaxStepSeconds, the same bound as a script's steps.

#include "app/script/script_parser.h"
#include "engine/input/key.h"

#include <optional>
#include <string>
#include <vector>

namespace hs::app {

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
