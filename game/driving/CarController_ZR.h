#pragma once
// The player's hover car: held at a ride height by a PID force along the ground normal,
// driven along its forward axis against a linear drag, yawed by a steering torque and kept
// from sliding by a lateral grip force, all in the physics step. Speeds are in speed units:
// twice the forward velocity in metres per second.
//
// Around the driving: the reactions to walls, props and the level's trigger volumes (nodes,
// finish, respawn and revive volumes, coins, stunt ramps), the nitro tank, the stunts flown
// by the visible body, and the Angle-mode jump measurement.

#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "engine/math/curve.h"
#include "engine/math/math.h"
#include "engine/physics/physics_world.h"
#include "engine/sequence/sequence.h"
#include "game/driving/PIDController.h"

#include <cstdint>
#include <vector>

namespace hs {

class Camera;
namespace ui {
class Text;
}
class GameManager;
class GP_UIManager;
class PathController;
class PlayerInput;
class RigidBody;
class StuntTrigger;
class VehicleAVFX;
class WrongTurnAlert;

class CarController_ZR : public Component {
  HS_COMPONENT(CarController_ZR)
 public:
  // The cached car; looked up in the loaded scenes when none is cached.
  static CarController_ZR* instance(World& world) { return ClassInstance<CarController_ZR>::getOrFind(world); }

  // Readouts, recomputed each physics step that is not halted.
  float speed = 0.0f;
  float SpeedPercentage = 0.0f;   // speed / MaximumSpeed; above 1 under nitro, negative reversing
  int thresholdDrag = 1;          // drag multiplier: 4 above MaximumSpeed without nitro
  bool isOnGround = false;
  bool InAir = false;
  Vec3 groundNormal{0.0f, 1.0f, 0.0f};
  float rideHeight = 0.0f;        // ground distance along the car's down axis at the last grounded step

  // Tuning (the template's values override these defaults).
  float driveForce = 17.0f;       // divided by 100 before the first frame
  float MaximumSpeed = 100.0f;
  float MaxWheelRotation = 30.0f;
  int StateChangeSmoothness = 1;
  float MinDrift = 1.0f;
  float Current_Yaw = 1.0f;       // body roll, degrees per unit of steering
  float Current_Yaw_Speed = 1.0f;
  float hoverGravity = 20.0f;
  float fallGravity = 80.0f;
  float hoverHeight = 1.5f;
  float maxGroundDist = 5.0f;
  float hoverForce = 300.0f;
  std::uint32_t whatIsGround = kAllLayers;
  PIDController hoverPID;
  std::vector<int> GearThresholds;

  // Nitro.
  float PlusSpeedOnNos = 0.0f;
  float PlusAcclerationOnNos = 0.0f;
  bool isNosEnabled = false;
  float NosConsumingValue = 0.0f;
  float NosAdditionValue = 0.0f;
  float CurrentNos = 0.0f;
  int NosMultiply = 0;            // 0 none, 1 nitro, 2 stacked
  float timer2 = 0.0f;            // nitro-button poll accumulator, seconds

  // Stunts: whole turns about the world x, y and z axes of the running stunt.
  Curve timeSpeedCurve;           // easing of the stunt tween
  float XRot = 0.0f;
  float YRot = 0.0f;
  float ZRot = 0.0f;
  int stuntDirection = 1;         // +1 or -1
  int stuntaxis = 1;              // 1 flip, 2 spin, 3 barrel roll
  Ref<StuntTrigger> ST;           // the ramp last left

  // Angle-mode jump measurement, along world z and above the take-off height.
  bool checkDistance = false;
  float InitialZValue = 0.0f;
  float InitialYValue = 0.0f;
  float DistanceofJump = 0.0f;
  float HeightOfJump = 0.0f;

  // Scene parts of the template.
  Ref<GameObject> FollowPoint;
  Ref<GameObject> CarBody;
  Ref<GameObject> FrontLeftWheel;
  Ref<GameObject> FrontRightWheel;
  Ref<Camera> BonnetCam;          // the car's own bonnet view
  Ref<ui::Text> Speed_Text;       // the speed readout

  // Found on the car's own object.
  Ref<RigidBody> rigidBody;
  Ref<PlayerInput> input;
  Ref<VehicleAVFX> Effects;
  Ref<PathController> path;
  Ref<WrongTurnAlert> WrongWay;
  Ref<GameManager> GM;

  float drag = 0.0f;              // driveForce / MaximumSpeed, fixed after the first frame
  float CurrentDriftValue = 1.0f; // lateral grip divisor in force
  float realMaxSpeed = 0.0f;
  float realAcceleration = 0.0f;
  float BrakeStrength = 1.0f;       // braking force over the drive force: the garage's brake upgrades raise it
  int boostKicksRunning = 0;       // boost pads' kicks under way: the drive is theirs till the last ends
  bool AllowStunt = false;
  float DistanceCovered = 0.0f;
  int NumberOfNodesCovered = 0;
  bool isWheeelRotating = true;
  bool IsSpeed = false;            // the speed streaks are on
  float SpeedParticleLimit = 0.0f;  // speed above which the streaks show: 0.8 x MaximumSpeed
  bool isLowQuality = false;        // no speed streaks and no wall sparks

  void CalculateHovernssOfCar();
  void CalculatePropulsion();
  void RotateWheel();
  void ResetWheelsRotation();
  void CancelDrift();
  void NOS();
  void StartNos();
  void EndNos();
  void StuntInAirTween();
  void CalculateJumpDistance();
  void CalculateDistanceCovered();
  // Switches the emission of the speed streaks (the gameplay manager's speedParticles) when
  // the car crosses SpeedParticleLimit, and only then.
  void SpeedParticle();
  // The finish: waits, completes the level once, then takes the car out of play.
  Sequence Delay_in_Cinematics();
  void Restart();
  void EnableBonnetCam();
  void DisableBonnetCam();

  void reflect(Reflector& r) override;
  void awake() override;
  void onEnable() override;
  void start() override;
  void fixedUpdate() override;
  void onDestroy() override;
  void onCollisionEnter(const Collision& c) override;
  void onCollisionExit(const Collision& c) override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 private:
  void showSpeed();
  float timer3 = 0.0f;  // speed-readout accumulator
  void alignTo(Vec3 normal, float factor);
  void landed(const RaycastHit& ground);
  void hitWall(const Collision& c);
  void crossFinish(GameObject& finish);
  void leaveRamp(StuntTrigger& ramp);
  void startStunt(StuntTrigger& ramp);
  void paintNitroBars(bool stacked);
  void pollNitroButtons();
  GP_UIManager* hud() const;
};

}  // namespace hs
