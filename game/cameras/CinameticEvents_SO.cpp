/*
 * Passes the signal on to its listeners, and does nothing while there are none.
 */
#include "game/cameras/CinameticEvents_SO.h"

#include "engine/content/reflect.h"

namespace hs {

HS_REGISTER_ASSET(CinameticEvents_SO);

void CinameticEvents_SO::OnRaiseCinematicCamera_Event() {
  if (cinematicCameraEvent.size() > 0) cinematicCameraEvent.raise();
}

}  // namespace hs
