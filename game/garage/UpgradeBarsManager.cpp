/*
 * Turns a car's upgrade level into a stat value, a current fill and a maximum fill. SetUpStats
 * picks the track's fields from the car, the track's own method applies its scale, and show writes
 * the result to whichever widgets are set. Each track has its own divisor and offset, so fills
 * cannot be compared between tracks.
 */
#include "game/garage/UpgradeBarsManager.h"

#include "engine/content/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/garage/Cars.h"

#include <fmt/format.h>

#include <algorithm>

namespace vantor::garage {

HS_REGISTER_COMPONENT(UpgradeBarsManager);

void UpgradeBarsManager::reflect(hs::Reflector& r) {
  r.field("Filler", Filler);
  r.field("Filler_Max", Filler_Max);
  r.field("text_Amount", text_Amount);
}

// The shortest text that reads back as the same float: 150, 37.5, 6.6.
void UpgradeBarsManager::show(float value, float fill, float maxFill) {
  // Only the fills are limited to 0..1; the number shows the unclamped value.
  if (Filler) Filler->fillAmount = std::clamp(fill, 0.0f, 1.0f);
  if (Filler_Max) Filler_Max->fillAmount = std::clamp(maxFill, 0.0f, 1.0f);
  if (text_Amount) text_Amount->text = fmt::format("{}", value);
}

void UpgradeBarsManager::SetUpSpeedStats(int upgrades, float initialValue, float maxValue, float factor) {
  // A start of 200 with 3 upgrades of 10 gives 230, which fills 0.575 of a bar that is full at
  // 400.
  const float v = initialValue + float(upgrades) * factor;
  show(v, v / 400.0f, maxValue / 400.0f);
}

void UpgradeBarsManager::SetUpAccelerationStats(int upgrades, float initialValue, float maxValue, float factor) {
  // Upgrades subtract here. A start of 6 with 4 upgrades of 0.25 gives 5, and (8 - 5) * 0.125 +
  // 0.25 fills 0.625. The bar is full at 2 and empty at 10.
  const float v = initialValue - float(upgrades) * factor;
  show(v, (8.0f - v) * 0.125f + 0.25f, (factor * 13.0f - maxValue + 8.0f) * 0.125f + 0.2f);
}

void UpgradeBarsManager::SetUpHandlingStats(int upgrades, float initialValue, float maxValue, float factor) {
  const float v = initialValue + float(upgrades) * factor;
  // The offset means that a value of 0 already fills half the bar, and 2.5 fills it.
  show(v, v / 5.0f + 0.5f, (factor * 8.0f + maxValue) / 5.0f + 0.484f);
}

void UpgradeBarsManager::SetUpBrakingStats(int upgrades, float initialValue, float maxValue, float factor) {
  const float v = initialValue + float(upgrades) * factor;
  // The bar is empty up to 6.25 and full from 31.25.
  show(v, v / 25.0f - 0.25f, maxValue / 25.0f - 0.25f);
}

void UpgradeBarsManager::SetUpStats(UpgradeTrack track, const Cars& car) {
  switch (track) {
    case UpgradeTrack::speed:
      SetUpSpeedStats(car.SpeedUpgrade, car.start_Speed, car.max_Speed, car.speed_Factor);
      return;
    case UpgradeTrack::acceleration:
      SetUpAccelerationStats(car.AccelerationUpgrade, car.start_Acceleration, car.max_Acceleration,
                             car.acceleration_Factor);
      return;
    case UpgradeTrack::handling:
      SetUpHandlingStats(car.HandlingUpgrade, car.start_Handling, car.max_Handling, car.handling_Factor);
      return;
    case UpgradeTrack::braking:
      SetUpBrakingStats(car.BrakingUpgrade, car.start_Braking, car.max_Braking, car.braking_Factor);
      return;
  }
}

}  // namespace vantor::garage
