#pragma once
// Turns the desktop's SDL events into the engine's input events. The app's window loop hands
// every polled event to feedSdlEvent; events that are not input are ignored.

#include "engine/input/input.h"

#include <SDL.h>

namespace hs {

// Starts SDL's game-controller support; pads already plugged in then arrive as device-added
// events. False (and logged) when it cannot start: the game still runs on keys and pointer.
bool initSdlGameControllers();

// Keys by scancode (layout-independent), mouse, fingers and game controllers. Opens a
// controller when it is plugged in and closes it when it is unplugged. Fingers are placed
// in pixels of the window they touch, so they are dropped when that window is gone.
void feedSdlEvent(Input& input, const SDL_Event& event);

}  // namespace hs
