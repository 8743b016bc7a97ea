#pragma once
// Headless scripted drives of the player's car.

#include "app/drive_script.h"
#include "app/options.h"

namespace hs {
class World;
}

namespace hs::app {

// Plays the script through the normal keyboard path, then prints the car's state as one JSON
// line (with "saved", see run_summary.h). Returns the process exit code.
int runDrive(World& world, const DriveScript& script);

}  // namespace hs::app
