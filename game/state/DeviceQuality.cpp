/*
 * Settles one quality level from three sources in falling priority: a level already pinned for the
 * run, the stored graphics option, and the memory class. The result goes to the shared state, if
 * there is one, and to the renderer.
 */
#include "game/state/DeviceQuality.h"

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/storage/saved_preferences.h"
#include "game/state/GlobalManager.h"
#include "game/state/PreferenceKeys.h"

#include <algorithm>

namespace hs {

QualitySetting QualityForSystemMemory(int systemMemoryMB) {
  // The limits are exclusive: 2199 MB is Low, 2200 is Medium and 4400 is High.
  if (systemMemoryMB < 2200) return QualitySetting::Low;
  if (systemMemoryMB < 4400) return QualitySetting::Medium;
  return QualitySetting::High;
}

QualitySetting ChosenOrDeviceQuality(const storage::PreferenceStore& store, QualitySetting deviceClass) {
  if (!prefs::Graphics.exists(store)) return deviceClass;
  // A stored number outside the enumeration is pulled to the nearest end, so 7 becomes High.
  return QualitySetting(std::clamp(prefs::Graphics.read(store), int(QualitySetting::Low), int(QualitySetting::High)));
}

void ApplyDeviceQuality(World& world, GlobalManager* global, const device::MemInfo& memInfo) {
  if (global && global->QualityChosenForRun) return;
  const std::optional<int> megabytes = memInfo.totalMegabytes();
  const QualitySetting memoryClass = megabytes ? QualityForSystemMemory(*megabytes) : QualitySetting::High;
  const QualitySetting quality = ChosenOrDeviceQuality(storage::preferences(world), memoryClass);
  if (global) global->Quality = quality;
  world.system<Renderer>().setQuality(QualityLevel(int(quality)));
}

}  // namespace hs
