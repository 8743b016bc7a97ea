#pragma once
// Plays a script's steps against the running game, frame by frame, through the same input
// a player uses, and ends the run with one JSON line on standard output:
//   {"script":"ok","scene":S,"frames":N,"game_time":G,"wall_time":W,"coins":C}   exit code 0
//   {"script":"failed","step":N,"line":"...","error":"..."}                      exit code 1
// The run lasts until the last step, whatever the level does meanwhile. `dump` steps print
// their own line before it.

#include "app/options.h"
#include "app/script/script_parser.h"

#include <vector>

namespace hs {
class World;
namespace platform {
class Window;
}
}  // namespace hs

namespace hs::app {

// Frames of a fixed 1/60 s, as fast as the machine allows.
int runScriptHeadless(World& world, const std::vector<ScriptStep>& steps);
// In the window's loop, at the real frame time; `screenshot` steps save the window.
int runScriptWindowed(World& world, platform::Window& window, const Options& options,
                      const std::vector<ScriptStep>& steps);

}  // namespace hs::app
