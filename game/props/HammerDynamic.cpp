/*
 * Registers the component and exposes its object reference to reflection.
 */
#include "game/props/HammerDynamic.h"

#include "engine/content/reflect.h"

namespace hs {

HS_REGISTER_COMPONENT(HammerDynamic);

void HammerDynamic::reflect(Reflector& r) { r.field("objTransForm", objTransForm); }

}  // namespace hs
