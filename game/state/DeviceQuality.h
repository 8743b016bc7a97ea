#pragma once
// The device's quality class from its memory, applied at start by the splash loader and by
// the ad manager (both get the same answer).

#include "engine/device/mem_info.h"
#include "engine/storage/preferences.h"
#include "game/state/GameStateEnums.h"

namespace hs {

QualitySetting QualityForSystemMemory(int systemMemoryMB);

// The quality in force: the settings' graphics option once stored ("Graphics"), else the
// device's class.
QualitySetting ChosenOrDeviceQuality(const storage::PreferenceStore& store, QualitySetting deviceClass);

class GlobalManager;
class World;

// Sets the shared state's and the renderer's quality from the player's choice or the memory
// class (unknown memory counts as enough), unless the command line pinned one for the run.
void ApplyDeviceQuality(World& world, GlobalManager* global, const device::MemInfo& memInfo);

}  // namespace hs
