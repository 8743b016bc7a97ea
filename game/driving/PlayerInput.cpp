/*
 * Merges the on-screen flags with the held keys each frame, lets one of two schemes set the drive
 * demand, then steps the steering value. The Auto scheme writes _accelerationMultiplier, which
 * update has already copied, so its result reaches the car one frame late; the manual scheme
 * overwrites Acceleration in the same frame. Both choose between braking and driving from the
 * car's own speed, which counts as 0 without a controller.
 */
#include "game/driving/PlayerInput.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/driving/CarController_ZR.h"
#include "game/driving/VehicleAVFX.h"
#include "game/frontend/StoredSettings.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/gameplay/GameManager.h"
#include "game/race/PathController.h"

#include <algorithm>

namespace hs {

HS_REGISTER_COMPONENT(PlayerInput);

void PlayerInput::reflect(Reflector& r) {
  r.field("_controllerType", _controllerType);
  r.field("isDriftEnabled", isDriftEnabled);
  r.field("Turn_Sensitivity_Stable", Turn_Sensitivity_Stable);
  r.field("Turn_Gravity_Stable", Turn_Gravity_Stable);
  r.field("TurnAngleMultiplier", TurnAngleMultiplier);
  r.field("AccelerationMultiplier", AccelerationMultiplier);
  r.field("MaxReverseTime", MaxReverseTime);
}

void PlayerInput::onEnable() {
  Controller = getComponent<CarController_ZR>();
  effects = getComponent<VehicleAVFX>();
  _accelerationMultiplier = 1.0f;
}

void PlayerInput::start() {
  firstAccelerate = IsReverse = Down = Up = Left = Right = false;
  plusSpeed = 0.0f;
  path = getComponent<PathController>();
  if (GameManager* gm = GameManager::Instance(world())) gm->Input = this;
  // The scheme the player chose in the settings wins over the car's own.
  if (const std::optional<ControllerType> chosen = settings::storedSteering(world())) _controllerType = *chosen;
}

void PlayerInput::StartBrake(bool flag) {
  Down = flag;
  if (effects) effects->BrakeLight = flag ? effects->brakeColor : effects->NoBrakeColor;
}

void PlayerInput::Start_NOS() {
  if (AllowNos && Controller) Controller->StartNos();
}

void PlayerInput::StartAccelration() { _accelerationMultiplier = _accelerationMultiplier == 1.0f ? 0.0f : 1.0f; }

void PlayerInput::ResetInputs() { Left = Right = Down = Up = false; }

void PlayerInput::StartDrift() {
  if (Controller && Controller->isOnGround && effects) effects->ToggleTireBurnoutEffect(true);
}

void PlayerInput::EndDrift() {
  if (effects) effects->ToggleTireBurnoutEffect(false);
}

// Sound, flag and burnout effect switch together; a car off the ground turns all three off even
// while the condition holds.
void PlayerInput::brakeDrift(bool condition) {
  bool drifting = condition && Controller && Controller->isOnGround;
  if (effects) effects->ToggleDriftSound(drifting);
  isBraking = drifting;
  if (drifting) StartDrift();
  else EndDrift();
}

void PlayerInput::update() {
  const Input& keys = world().system<Input>();
  if (keys.wentDown(Key::S) && !isDriftEnabled) StartAccelration();
  if (keys.wentDown(Key::N) && Controller) Controller->StartNos();
  Acceleration = _accelerationMultiplier;
  bool brakeHeld = Down || keys.held(Key::Down);
  bool accelerateHeld = Up || keys.held(Key::Up);
  float carSpeed = Controller ? Controller->speed : 0.0f;
  if (_controllerType == ControllerType::Auto) autoScheme(brakeHeld, carSpeed, world().time().deltaTime);
  else manualScheme(accelerateHeld, brakeHeld, carSpeed);
  steering(Left || keys.held(Key::Left), Right || keys.held(Key::Right));
}

void PlayerInput::autoScheme(bool brakeHeld, float carSpeed, float frameTime) {
  if (brakeHeld) {
    if (carSpeed > 1.0f) {
      _accelerationMultiplier = -2.0f;
    } else {
      // At speed 1 or below, the brake must be held for longer than MaxReverseTime before reverse
      // engages; until then the demand is a token 0.01.
      Rev_timer += frameTime;
      if (Rev_timer > MaxReverseTime) {
        IsReverse = true;
        _accelerationMultiplier = -1.0f;
      } else {
        // IsReverse outlasts a short release of the brake, so pressing it again reverses without a
        // second wait.
        _accelerationMultiplier = IsReverse ? -1.0f : 0.01f;
      }
    }
    brakeDrift(carSpeed > 15.0f);
  } else {
    Rev_timer = 0.0f;
    if (carSpeed < -1.0f) {
      _accelerationMultiplier = 2.0f;
    } else {
      // For_timer is never reset: once it has passed MaxReverseTime, every release goes forward at once.
      For_timer += frameTime;
      if (For_timer > MaxReverseTime) {
        IsReverse = false;
        _accelerationMultiplier = 1.0f;
      } else {
        _accelerationMultiplier = IsReverse ? -0.01f : 1.0f;
      }
    }
    brakeDrift(carSpeed < -15.0f);
  }
}

void PlayerInput::manualScheme(bool accelerateHeld, bool brakeHeld, float carSpeed) {
  GameManager* gm = GameManager::Instance(world());
  if (accelerateHeld) {
    if (!firstAccelerate) {
      firstAccelerate = true;
      if (gm && gm->UI) gm->UI->StartAccelerating();
    }
    isAccelerating = true;
    Rev_timer = 0.0f;
    _acceleration = 1.0f;
    // Stepped per frame, not by time: 100 frames of throttle fill the ramp, coasting drains it in
    // about 200, and braking empties it at once.
    if (plusSpeed < 1.0f) plusSpeed += 0.01f;
    brakeDrift(carSpeed < -15.0f);
  } else if (brakeHeld) {
    For_timer = 0.0f;
    _acceleration = -1.0f;
    if (plusSpeed > 0.0f) plusSpeed = 0.0f;
    brakeDrift(carSpeed > 15.0f);
  } else {
    if (Controller && Controller->isNosEnabled) {
      _acceleration = 1.0f;
    } else {
      isBraking = false;
      isAccelerating = false;
      // With nothing held the demand opposes the motion: -1 at speed 40, 1 at speed -40. The band
      // from -1 to 1 gives 0, so the sign does not keep flipping around standstill.
      _acceleration = carSpeed > 1.0f ? -1.0f : carSpeed < -1.0f ? 1.0f : 0.0f;
    }
    if (plusSpeed > 0.0f) plusSpeed -= 0.005f;
  }
  if (gm) gm->PlusSpeedforCam = plusSpeed;
  _acceleration = std::clamp(_acceleration, -1.0f, 1.0f);
  Acceleration = _acceleration * AccelerationMultiplier;
}

void PlayerInput::steering(bool leftHeld, bool rightHeld) {
  const float build = Turn_Sensitivity_Stable / 100.0f;
  const float back = Turn_Gravity_Stable / 100.0f;
  if (leftHeld) {
    IsSteering = true;
    if (_turn > -1.0f) _turn -= build;
  } else if (rightHeld) {
    IsSteering = true;
    // Still turned left: unwinds at the return rate before the build-up to the right begins.
    if (_turn < 0.0f) _turn += back;
    else if (_turn < 1.0f) _turn += build;
  } else {
    IsSteering = false;
    // Runs after the scheme, so a burnout that brakeDrift started this frame is ended again unless
    // a steering control is held.
    EndDrift();
    // Fixed steps could hop back and forth over the centre, so anything within 0.15 snaps to 0:
    // with a step of 0.1, 0.2 goes to 0.1 and then to 0.
    if (_turn > 0.15f) _turn -= back;
    else if (_turn < -0.15f) _turn += back;
    else _turn = 0.0f;
  }
  Turn = _turn * TurnAngleMultiplier;
}

}  // namespace hs
