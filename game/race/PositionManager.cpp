/*
 * Counts the cars listed at start; later additions leave TotalCars unchanged.
 */
#include "game/race/PositionManager.h"

#include "engine/content/reflect.h"
#include "game/race/PathController.h"

namespace hs {

HS_REGISTER_COMPONENT(PositionManager);

void PositionManager::start() { TotalCars = int(cars.size()); }

}  // namespace hs
