#include "game/garage/CarUpgrades.h"

#include "game/driving/CarController_ZR.h"
#include "game/driving/PlayerInput.h"
#include "game/garage/Cars.h"

namespace vantor::garage {

void applyUpgrades(const Cars& upgrades, hs::CarController_ZR& car, hs::PlayerInput* input) {
  car.MaximumSpeed += float(upgrades.SpeedUpgrade) * upgrades.speed_Factor;
  car.driveForce += float(upgrades.AccelerationUpgrade) * upgrades.acceleration_Factor * kDriveForcePerSecond;
  if (input) input->TurnAngleMultiplier += float(upgrades.HandlingUpgrade) * upgrades.handling_Factor;
  // The braking stat reads as a stopping power: each level adds its share of the car's own.
  if (upgrades.start_Braking > 0.0f)
    car.BrakeStrength += float(upgrades.BrakingUpgrade) * upgrades.braking_Factor / upgrades.start_Braking;
}

}  // namespace vantor::garage
