#pragma once
// The chase camera rig: follows the player's car from behind at a smoothed yaw and height,
// widens its view with speed and nitro, rolls and slides the horizon with steering, shakes
// at high speed and dips on landings. Three views (near, far, bonnet) cycle with a button and
// the choice is stored under "camType".

#include "engine/content/reflect.h"
#include "engine/core/component.h"
#include "engine/math/math.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace hs {

class Camera;
class CarController_ZR;
class RigidBody;

enum class CameraType { Near = 0, Far = 1, Bonnet = 2 };
inline constexpr std::array<std::string_view, 3> kCameraTypeNames{"Near", "Far", "Bonnet"};
inline std::span<const std::string_view> enumNames(CameraType) { return kCameraTypeNames; }

struct CamSetting {
  float Distance = 6.4f;           // metres behind the car
  float PlusSpeedDistance = 0.0f;  // extra metres at full acceleration ramp
  float Height = 1.4f;             // metres above the reference point
  void reflect(Reflector& r);
};

class CarCameraScript : public Component {
  HS_COMPONENT(CarCameraScript)
 public:
  Ref<Camera> Camk;
  Ref<Camera> DistCamk;
  Ref<GameObject> HorizonPivot;
  Ref<GameObject> ShakeTransform;

  CameraType camType = CameraType::Near;
  std::vector<CamSetting> camsettings{CamSetting{}, CamSetting{}, CamSetting{}};
  float TotalCams = 3.0f;
  float OriginalDistance = 6.4f;
  float AdDistance = 6.4f;
  float height = 1.4f;
  float rotationDamping = 3.0f;
  float heightDamping = 2.0f;
  float distanceDamping = 2.0f;
  float PlusFOV = 10.0f;
  float NOSFOV = 10.0f;      // the car sets 15 / 30 for nitro and back to 0
  float defaultFOV = 60.0f;
  float HorizonRotation = 0.0f;
  float HorizonPosition = 0.0f;
  float HorizonSpeed = 0.0f;
  float ShakeSpeed = 1.0f;
  float ShakeMagnitude = 1.0f;
  float ShakePositionSpeed = 1.0f;

  // Run-time state.
  Ref<GameObject> car;       // none while the look-back view is held
  Ref<CarController_ZR> Newcar;
  Ref<GameObject> FollowPoint;
  Ref<RigidBody> _rig;
  Vec3 rotationVector{0.0f};  // y: the wanted yaw, degrees, from the physics step
  float wantedAngle = 0.0f, wantedHeight = 0.0f, myAngle = 0.0f, myHeight = 0.0f;
  Quat currentRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float plusdis = 0.0f;
  float ODistance = 0.0f;
  float distance = 0.0f;
  float _adDistance = 0.0f;
  float ShockDisY = 0.0f;     // landing dip, metres; decays to 0
  float speedPercentage = 0.0f;
  bool GameStarted = false;
  float temp_horizonSpeed = 0.0f;

  void StartGame();
  void ChangeCam();
  void SetupCameraType(int index);
  // The rig keeps following but its camera renders nothing.
  void DisableCam();
  void BackCamera_Pressed();
  void BackCamera_Relesed();
  void CarLanding() { ShockDisY = -4.0f; }
  void NormalizeHorizonSpeed() { HorizonSpeed = temp_horizonSpeed; }

  void reflect(Reflector& r) override;
  void start() override;
  void fixedUpdate() override;
  void lateUpdate() override;

 private:
  void follow(float dt);
  void shake(float dt);
  void fieldOfView(float dt);
  void horizonTilt(float dt);
  void bannerCheck(float dt);
  void setChaseCameraOn(bool on);
  bool lowQuality() const;

  float timer2 = 0.0f;  // accumulator of the once-a-second banner check
};

}  // namespace hs
