/*
 * Writes lap and speed numbers to two labels, each accepted call replacing the old text.
 */
#include "game/props/ShipUI.h"

#include "engine/content/reflect.h"
#include "engine/ui/text.h"

#include <string>

namespace hs {

HS_REGISTER_COMPONENT(ShipUI);

void ShipUI::reflect(Reflector& r) {
  r.field("currentSpeedText", currentSpeedText);
  r.field("currentLapText", currentLapText);
}

void ShipUI::SetLapDisplay(int currentLap, int numberOfLaps) {
  // Lap 3 of 3 still shows; lap 4 of 3 returns here.
  if (numberOfLaps < currentLap) return;
  currentLapText->text = std::to_string(currentLap) + "/" + std::to_string(numberOfLaps);
}

// The cast drops the fraction: 87.9 shows as 87.
void ShipUI::SetSpeedDisplay(float currentSpeed) { currentSpeedText->text = std::to_string(int(currentSpeed)); }

}  // namespace hs
