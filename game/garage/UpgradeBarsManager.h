#pragma once
// One stat bar of the garage: the car's value now (Filler), the value it reaches fully
// upgraded (Filler_Max) and the value as a number. Acceleration is a time, so its bar grows
// as the value falls.

#include "engine/core/component.h"
#include "game/garage/UpgradeTrack.h"

namespace hs::ui {
class Image;
class Text;
}  // namespace hs::ui

namespace vantor::garage {

class Cars;

class UpgradeBarsManager : public hs::Component {
  HS_COMPONENT(UpgradeBarsManager)
 public:
  hs::Ref<hs::ui::Image> Filler;
  hs::Ref<hs::ui::Image> Filler_Max;
  hs::Ref<hs::ui::Text> text_Amount;

  void reflect(hs::Reflector& r) override;

  // Each takes the upgrade level reached, the car's start and maximum values and the gain of
  // one level.
  void SetUpSpeedStats(int upgrades, float initialValue, float maxValue, float factor);
  void SetUpAccelerationStats(int upgrades, float initialValue, float maxValue, float factor);
  void SetUpHandlingStats(int upgrades, float initialValue, float maxValue, float factor);
  void SetUpBrakingStats(int upgrades, float initialValue, float maxValue, float factor);
  // The track's bar for a car at the level its customisation has reached.
  void SetUpStats(UpgradeTrack track, const Cars& car);

 private:
  void show(float value, float fill, float maxFill);
};

}  // namespace vantor::garage
