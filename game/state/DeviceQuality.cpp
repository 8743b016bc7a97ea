#include "game/state/DeviceQuality.h"

#include "game/state/PreferenceKeys.h"

#include <algorithm>

namespace hs {

QualitySetting QualityForSystemMemory(int systemMemoryMB) {
  if (systemMemoryMB < 2200) return QualitySetting::Low;
  if (systemMemoryMB < 4400) return QualitySetting::Medium;
  return QualitySetting::High;
}

QualitySetting ChosenOrDeviceQuality(const storage::PreferenceStore& store, QualitySetting deviceClass) {
  if (!prefs::Graphics.exists(store)) return deviceClass;
  return QualitySetting(std::clamp(prefs::Graphics.read(store), int(QualitySetting::Low), int(QualitySetting::High)));
}

}  // namespace hs
