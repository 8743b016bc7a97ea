#include "game/race/WrongTurnAlert.h"

#include "engine/content/reflect.h"

namespace hs {
HS_REGISTER_COMPONENT(WrongTurnAlert);
}
