#include "game/props/LookAt.h"

namespace hs {

HS_REGISTER_COMPONENT(LookAt);

}  // namespace hs
