#pragma once
// What every headless run's summary line says about the saves, and how it sets the exit code.

#include <nlohmann/json_fwd.hpp>

namespace hs::app {

// The exit code of a run whose saves or preferences did not all reach the disk.
inline constexpr int kExitUnsaved = 8;

// Adds "saved": true when every save and preference write of the run succeeded, prints the
// summary as one JSON line, and returns `exitCode`, or kExitUnsaved in place of a 0 when
// something was not saved (a run's own failure code says more, and stays).
int finishSummary(nlohmann::ordered_json& summary, int exitCode);

}  // namespace hs::app
