#pragma once
// A world with every engine system installed in its phase of the frame. This is the top of
// the engine: the one place that knows all its areas.

#include "engine/core/world.h"

#include <memory>

namespace hs {

// Installs the engine's systems into a fresh world, in frame order (see the .cpp).
void installEngineSystems(World& world);

std::unique_ptr<World> makeWorld(WorldDescription description);

}  // namespace hs
