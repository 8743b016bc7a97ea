#include "game/gameplay/GP_UIManager.h"

#include "engine/content/reflect.h"

namespace hs {

HS_REGISTER_COMPONENT(GP_UIManager);

void GP_UIManager::StartAccelerating() { engineStarted = true; }

}  // namespace hs
