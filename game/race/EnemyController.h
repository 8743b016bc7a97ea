#pragma once
// A computer opponent: a hover car of the same kind as the player's, driven at full demand
// towards its path's current node. On start it takes a top speed and drive force a margin
// above the player's car and eases its top speed towards that target during the race. It
// never finishes, ranks or wins: it is moving competition on the track.

#include "engine/core/component.h"
#include "engine/events/subscription.h"
#include "game/driving/PIDController.h"

#include <cstdint>
#include <vector>

namespace hs {

class AudioSource;
class EnemyInput;
class GameManager;
class Material;
class PathController;
class PositionManager;
class RigidBody;

class EnemyController : public Component {
  HS_COMPONENT(EnemyController)
 public:
  float speed = 0.0f;                 // signed forward speed, speed units
  Ref<PathController> path;
  Ref<GameObject> shipBody;           // the visible body that yaws into turns
  float driveForce = 17.0f;           // drive acceleration; replaced on start, 100 after a boost pad
  float MaximumSpeed = 100.0f;        // speed units where drive and drag balance
  float maxValue = 0.0f;              // the top speed MaximumSpeed eases towards
  Ref<GameObject> FrontLeftWheel;
  Ref<GameObject> FrontRightWheel;
  float MaxWheelRotation = 30.0f;     // wheel steering degrees per unit of Turn
  Ref<AudioSource> EngineSound;
  std::vector<Ref<Material>> BodyColor;  // paints; one of the first five is chosen on start
  Ref<GameObject> Car_Body_lod0;
  Ref<GameObject> Car_Body_lod1;
  float MinDrift = 1.0f;              // lateral grip divisor: 1 removes all sideways velocity a step
  float MaxYawOnDrive = 30.0f;        // body yaw degrees per unit of Turn
  float XDriveForceOnNormal = 17.0f;  // sideways acceleration per unit of Turn, m/s^2
  float AngularVelocityDrag = 1.5f;   // yaw-rate damping factor
  float hoverGravity = 20.0f;         // m/s^2 per metre of ride height
  float fallGravity = 80.0f;          // m/s^2 in the air
  float hoverHeight = 1.5f;           // metres
  float maxGroundDist = 5.0f;         // metres of ground ray
  float hoverForce = 300.0f;          // m/s^2 at full PID output
  std::uint32_t whatIsGround = 0xffffffffu;
  PIDController hoverPID;
  bool _CanSlowCar = false;           // the random, smaller speed margin

  // Set on start and each step.
  Ref<RigidBody> rigidBody;
  Ref<EnemyInput> input;
  float drag = 0.0f;                  // driveForce / MaximumSpeed of the template
  bool isOnGround = false;
  int thresholdDrag = 1;
  float SpeedPercentage = 0.0f;
  Ref<PositionManager> PM;
  Ref<GameManager> GM;

  void DidPauseSounds(bool flag);

  void reflect(Reflector& r) override;
  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(Collider& other) override;

 private:
  void takeSpeedFromThePlayer();
  void paint();
  void hover(float dt);
  void propel(float dt);

  Subscription pauseSubscription_;
};

}  // namespace hs
