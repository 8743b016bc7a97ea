#pragma once
// Turns the player's controls (on-screen held flags and the keyboard) into the two demands
// the hover car reads in its physics step: the drive demand `Acceleration` and the steering
// value `Turn`. Manual: separate accelerate and brake. Auto: drives forward by itself; the
// brake brakes and, after MaxReverseTime at standstill, reverses.

#include "engine/content/reflect.h"
#include "engine/core/component.h"

#include <array>
#include <span>
#include <string_view>

namespace hs {

class CarController_ZR;
class PathController;
class VehicleAVFX;

enum class ControllerType { Manual = 0, Auto = 1 };
inline constexpr std::array<std::string_view, 2> kControllerTypeNames{"Manual", "Auto"};
inline std::span<const std::string_view> enumNames(ControllerType) { return kControllerTypeNames; }

class PlayerInput : public Component {
  HS_COMPONENT(PlayerInput)
 public:
  ControllerType _controllerType = ControllerType::Manual;
  float Turn = 0.0f;               // steering read by the car; positive steers right
  bool isBraking = false;          // brake-drift in progress (skid marks)
  bool isAccelerating = false;
  bool isDriftEnabled = false;     // while set, the key S does nothing
  bool IsSteering = false;
  float _accelerationMultiplier = 0.0f;  // the Auto demand, copied into Acceleration next frame
  float Turn_Sensitivity_Stable = 0.0f;  // steering build-up per frame, hundredths of the range
  float Turn_Gravity_Stable = 0.0f;      // steering return per frame, hundredths of the range
  float TurnAngleMultiplier = 0.0f;
  bool Left = false;
  bool Right = false;
  float _turn = 0.0f;
  float Acceleration = 0.0f;       // drive demand read by the car
  float AccelerationMultiplier = 0.0f;
  float _acceleration = 0.0f;
  bool IsReverse = false;
  bool IsForward = false;
  bool Down = false;
  bool Up = false;
  Ref<CarController_ZR> Controller;
  Ref<VehicleAVFX> effects;
  Ref<PathController> path;
  float MaxReverseTime = 0.0f;
  float Rev_timer = 0.0f;
  float For_timer = 0.0f;
  bool firstAccelerate = false;
  float plusSpeed = 0.0f;          // acceleration ramp 0..1 for the chase camera
  bool AllowNos = false;

  void Toogleft(bool flag) { Left = flag; }
  void ToogleRight(bool flag) { Right = flag; }
  void ToogleUp(bool flag) { Up = flag; }
  void StartBrake(bool flag);
  void Start_NOS();
  void StartAccelration();
  void ResetInputs();
  void StartDrift();
  void EndDrift();

  void reflect(Reflector& r) override;
  void onEnable() override;
  void start() override;
  void update() override;

 private:
  void autoScheme(bool brakeHeld, float carSpeed, float frameTime);
  void manualScheme(bool accelerateHeld, bool brakeHeld, float carSpeed);
  void steering(bool leftHeld, bool rightHeld);
  void brakeDrift(bool condition);
};

}  // namespace hs
