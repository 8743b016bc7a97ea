/*
 * Registers the component and exposes its sound path to reflection.
 */
#include "game/props/HitObject.h"

#include "engine/content/reflect.h"

namespace hs {

HS_REGISTER_COMPONENT(HitObject);

void HitObject::reflect(Reflector& r) { r.field("Hit_SFX", Hit_SFX); }

}  // namespace hs
