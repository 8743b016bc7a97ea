#pragma once
// Runs the game without a window: frames of a fixed 1/60 s, as fast as the machine allows.

#include "app/options.h"

namespace hs {
class World;
}

namespace hs::app {

// Plays frames until --frames is reached or the game asks to quit; prints the run's summary
// as one JSON line (with "saved", see run_summary.h). Returns the process exit code.
int runHeadless(World& world, const Options& options);

}  // namespace hs::app
