/*
 * Reads the stored Tutorial number into temp each time the component is enabled, and switches its
 * object off when the number is above zero.
 */
#include "game/frontend/OpenOneTime.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/storage/saved_preferences.h"
#include "game/state/PreferenceKeys.h"

namespace hs {

HS_REGISTER_COMPONENT(OpenOneTime);

void OpenOneTime::reflect(Reflector& r) { r.field("temp", temp); }

void OpenOneTime::onEnable() {
  temp = prefs::Tutorial.read(storage::preferences(world()));
  if (temp > 0) gameObject().setActive(false);
}

}  // namespace hs
