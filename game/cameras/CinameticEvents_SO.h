#pragma once
// The signal that starts the slow-motion camera ride: scene events raise it, and the ride's
// camera listens while it is active.

#include "engine/core/data_asset.h"
#include "engine/events/event.h"

namespace hs {

class CinameticEvents_SO : public DataAsset {
  HS_DATA_ASSET(CinameticEvents_SO)
 public:
  Event<> cinematicCameraEvent;

  // Raises the ride, if anything listens.
  void OnRaiseCinematicCamera_Event();
};

}  // namespace hs
