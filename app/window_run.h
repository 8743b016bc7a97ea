#pragma once
// Runs the game in a real window: events feed the input, frames run at the real frame time,
// and F11 toggles fullscreen.

#include "app/options.h"

#include <functional>
#include <memory>

namespace hs {
class World;
namespace platform {
class Window;
}
}  // namespace hs

namespace hs::app {

// Opens the window the world will draw into; throws platform::WindowError when none can be had.
std::unique_ptr<platform::Window> openGameWindow(const Options& options);

// Plays until the window closes, the game quits or --frames is reached; with --screenshot the
// last frame is saved as a PNG. `eachFrame` runs before every frame (scripted input).
int runWindowed(World& world, platform::Window& window, const Options& options,
                const std::function<void()>& eachFrame = {});

}  // namespace hs::app
