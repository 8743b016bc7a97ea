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

// Where the game's pointer comes from: the desktop's mouse and fingers, or only a driver that
// plays them through the input layer (a script). A window that opens or closes under a still
// mouse makes the desktop report it over the game, which would move a driven pointer mid-click.
enum class PointerSource { Desktop, DriverOnly };

// Plays until the window closes, the game quits, --frames is reached or `afterFrame` returns
// false; with --screenshot the last frame is saved as a PNG. `afterFrame` runs after each frame
// is drawn and before it is shown, so it may read the pixels (a script driving the game).
int runWindowed(World& world, platform::Window& window, const Options& options,
                const std::function<bool()>& afterFrame = {}, PointerSource pointer = PointerSource::Desktop);

}  // namespace hs::app
