#pragma once
// The car's wrong-way alert and respawn; the car holds it so the race can reach it.

#include "engine/core/component.h"

namespace hs {

class WrongTurnAlert : public Component {
  HS_COMPONENT(WrongTurnAlert)
};

}  // namespace hs
