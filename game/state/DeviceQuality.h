#pragma once
// The device's quality class from its memory, applied at start by the splash loader and by
// the ad manager (both get the same answer).

#include "game/state/GameStateEnums.h"

namespace hs {

QualitySetting QualityForSystemMemory(int systemMemoryMB);

}  // namespace hs
