#include "game/race/PathController.h"

#include "engine/content/reflect.h"

namespace hs {
HS_REGISTER_COMPONENT(PathController);
}
