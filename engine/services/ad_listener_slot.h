#pragma once
// Where a simulated ad's listener is kept, shared with the worker tasks that report to it: a
// report then never needs the ad object itself, whose last owner must be the main thread.
// Once the ad is gone (clear), reports still on their way go nowhere.

#include "engine/services/ad_network_service.h"

#include <mutex>
#include <utility>

namespace hs::services {

class AdListenerSlot {
 public:
  void set(AdListener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
  }
  void clear() { set({}); }
  // Called outside the lock, so a listener may call back into the ad.
  void report(const AdEvent& event) const {
    AdListener listener;
    {
      std::lock_guard lock(mutex_);
      listener = listener_;
    }
    if (listener) listener(event);
  }

 private:
  mutable std::mutex mutex_;
  AdListener listener_;
};

}  // namespace hs::services
