#pragma once
// Reading the script of --script: a file, or standard input for "-", read whole up to the
// parser's size limit and parsed before the first frame.

#include "app/script/script_parser.h"

#include <string>
#include <vector>

namespace hs::app {

struct LoadedScript {
  std::vector<ScriptStep> steps;
  std::string error;  // "FILE:LINE: message" (or "FILE: message"); empty when it was read and parsed
};

LoadedScript loadScript(const std::string& file);

}  // namespace hs::app
