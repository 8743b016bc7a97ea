#include "game/state/DeviceQuality.h"

namespace hs {

QualitySetting QualityForSystemMemory(int systemMemoryMB) {
  if (systemMemoryMB < 2200) return QualitySetting::Low;
  if (systemMemoryMB < 4400) return QualitySetting::Medium;
  return QualitySetting::High;
}

}  // namespace hs
