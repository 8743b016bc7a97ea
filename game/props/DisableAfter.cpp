#include "game/props/DisableAfter.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"

namespace hs {

HS_REGISTER_COMPONENT(DisableAfter);

void DisableAfter::reflect(Reflector& r) {
  r.field("Time", Time, Range{0, 3600});
  r.action("Disable", &DisableAfter::Disable);
}

void DisableAfter::onEnable() {
  // Switched on again before the time is up: the count starts over.
  cancelInvoke("Disable");
  invoke("Disable", Time, [this] { Disable(); });
}

void DisableAfter::Disable() { gameObject().setActive(false); }

}  // namespace hs
