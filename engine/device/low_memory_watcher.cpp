/*
 * Turns spaced-out memory readings into one true at each change from enough to low.
 */
#include "engine/device/low_memory_watcher.h"

#include "engine/log/log.h"

namespace hs::device {

bool LowMemoryWatcher::poll(double realSeconds) {
  if (checkedOnce_ && realSeconds - lastCheck_ < settings_.checkIntervalSeconds) return false;
  checkedOnce_ = true;
  lastCheck_ = realSeconds;
  const std::optional<int> available = memInfo_.availableMegabytes();
  const bool wasLow = low_;
  // An unknown reading clears low_, so the next low one is reported again.
  low_ = available && *available <= settings_.thresholdMegabytes;
  if (low_ && !wasLow) log::info("memory is low: {} MB available", *available);
  return low_ && !wasLow;
}

}  // namespace hs::device
