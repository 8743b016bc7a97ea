#pragma once
// Notices the machine running short of memory: polled every frame, it reads the memory
// report's MemAvailable at most once per interval and says so once when available memory
// falls to the threshold or below. It says so again only after memory has recovered above
// the threshold and fallen again. An unreadable report counts as enough memory.

#include "engine/device/mem_info.h"

namespace hs::device {

struct LowMemorySettings {
  int thresholdMegabytes = 256;       // MemAvailable at or below this, in MB, is low
  double checkIntervalSeconds = 5.0;  // real seconds between reads of the memory report
};

class LowMemoryWatcher {
 public:
  explicit LowMemoryWatcher(LowMemorySettings settings = {}, MemInfo memInfo = MemInfo())
      : settings_(settings), memInfo_(std::move(memInfo)) {}

  // `realSeconds` is a clock that only moves forward (the frame's unscaled time). True on the
  // poll that found memory newly low.
  bool poll(double realSeconds);
  bool low() const { return low_; }
  const LowMemorySettings& settings() const { return settings_; }

 private:
  LowMemorySettings settings_;
  MemInfo memInfo_;
  bool checkedOnce_ = false;
  double lastCheck_ = 0.0;
  bool low_ = false;
};

}  // namespace hs::device
