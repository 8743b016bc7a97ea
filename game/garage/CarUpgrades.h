#pragma once
// What an upgrade level does to the car a level drives, and how the garage's stat bars read
// the car. Speed is the controller's top speed itself (speed units); acceleration is shown as
// a 0-to-100 time, which falls by one second for each kDriveForcePerSecond of drive force;
// handling is the steering multiplier. Braking has no tuning of its own in the controller
// (it brakes with its drive force), so its levels only show on the bar.

namespace hs {
class CarController_ZR;
class PlayerInput;
}  // namespace hs

namespace vantor::garage {

class Cars;

inline constexpr float kDriveForcePerSecond = 1000.0f;
inline constexpr float kAccelerationTimeAtNoDrive = 10.0f;  // seconds

// The 0-to-100 time the garage shows for a drive force.
inline float accelerationTime(float driveForce) { return kAccelerationTimeAtNoDrive - driveForce / kDriveForcePerSecond; }

// Raises the car's tuning by the levels reached; call before the car's first frame.
void applyUpgrades(const Cars& upgrades, hs::CarController_ZR& car, hs::PlayerInput* input);

}  // namespace vantor::garage
