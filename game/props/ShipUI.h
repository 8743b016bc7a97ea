#pragma once
// A lap and speed readout ("2/3", "87") on labels in the world.

#include "engine/core/component.h"

namespace hs {

namespace ui {
class Text;
}

class ShipUI : public Component {
  HS_COMPONENT(ShipUI)
 public:
  Ref<ui::Text> currentSpeedText;
  Ref<ui::Text> currentLapText;

  void reflect(Reflector& r) override;
  // A lap past the last is a late call after the finish: the label keeps the final lap.
  void SetLapDisplay(int currentLap, int numberOfLaps);
  void SetSpeedDisplay(float currentSpeed);  // whole units, cut rather than rounded
};

}  // namespace hs
