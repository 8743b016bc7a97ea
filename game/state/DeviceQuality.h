#pragma once
// The device's quality class from its memory, applied at start by the splash loader and by
// the ad manager (both get the same answer).

#include "engine/storage/preferences.h"
#include "game/state/GameStateEnums.h"

namespace hs {

QualitySetting QualityForSystemMemory(int systemMemoryMB);

// The quality in force: the settings' graphics option once stored ("Graphics"), else the
// device's class.
QualitySetting ChosenOrDeviceQuality(const storage::PreferenceStore& store, QualitySetting deviceClass);

}  // namespace hs
