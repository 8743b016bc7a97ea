#include "game/cameras/CarCameraScript.h"

#include "engine/content/reflect.h"

namespace hs {

HS_REGISTER_COMPONENT(CarCameraScript);

void CarCameraScript::reflect(Reflector& r) { r.field("NOSFOV", NOSFOV); }

}  // namespace hs
