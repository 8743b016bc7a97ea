/*
 * Moves an opponent's car in physics steps, steered by the demand and turn it reads from
 * EnemyInput. On start it looks up the game manager, the node path and its own components, then
 * replaces its speed targets with ones based on the player's car and picks a paint. Each running
 * step measures the speed, hovers over the ground, drives if the car is grounded and eases the top
 * speed upwards. Node triggers change the path's current node, which EnemyInput steers towards, so
 * the two components meet in PathController.
 */
#include "game/race/EnemyController.h"

#include "engine/audio/audio_source.h"
#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "game/driving/CarController_ZR.h"
#include "game/driving/HoverPhysics.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/gameplay/GameManager.h"
#include "game/race/EnemyInput.h"
#include "game/race/PathController.h"
#include "game/race/PositionManager.h"
#include "game/race/RaceManager_ZR.h"

#include <algorithm>

namespace hs {

HS_REGISTER_COMPONENT(EnemyController);

void EnemyController::reflect(Reflector& r) {
  r.field("shipBody", shipBody);
  r.field("driveForce", driveForce);
  r.field("MaximumSpeed", MaximumSpeed);
  r.field("FrontLeftWheel", FrontLeftWheel);
  r.field("FrontRightWheel", FrontRightWheel);
  r.field("MaxWheelRotation", MaxWheelRotation);
  r.field("EngineSound", EngineSound);
  r.field("BodyColor", BodyColor);
  r.field("Car_Body_lod0", Car_Body_lod0);
  r.field("Car_Body_lod1", Car_Body_lod1);
  r.field("MinDrift", MinDrift);
  r.field("MaxYawOnDrive", MaxYawOnDrive);
  r.field("XDriveForceOnNormal", XDriveForceOnNormal);
  r.field("AngularVelocityDrag", AngularVelocityDrag);
  r.field("hoverGravity", hoverGravity);
  r.field("fallGravity", fallGravity);
  r.field("hoverHeight", hoverHeight);
  r.field("maxGroundDist", maxGroundDist);
  r.field("hoverForce", hoverForce);
  r.field("whatIsGround", whatIsGround);
  r.field("hoverPID", hoverPID);
  r.field("_CanSlowCar", _CanSlowCar);
}

void EnemyController::start() {
  path = getComponent<PathController>();
  GM = GameManager::Instance(world());
  if (GM) {
    PM = GM->positionmanager;
    if (GM->UI) pauseSubscription_ = GM->UI->onDidPause.subscribe([this](bool paused) { DidPauseSounds(paused); });
  }
  rigidBody = getComponent<RigidBody>();
  input = getComponent<EnemyInput>();
  // Fills the target only when it is still empty; the first node matches the path's starting index
  // of 0.
  if (path && PM && !PM->Nodes.empty() && !path->CurrentNode) path->CurrentNode = PM->Nodes.front();
  // Taken before takeSpeedFromThePlayer() replaces driveForce, so drag stays the ratio of the
  // template's own values: 17 / 100 = 0.17 with the defaults.
  drag = MaximumSpeed > 0.0f ? driveForce / MaximumSpeed : 0.0f;
  takeSpeedFromThePlayer();
  paint();
}

// Always faster than the player: by a fixed margin, or a smaller random one for the slower kind.
void EnemyController::takeSpeedFromThePlayer() {
  // Both numbers are drawn whichever kind of car this is, so either kind takes the same count of
  // draws from the simulation's random sequence.
  Random& random = simulationRandom();
  const int a = random.range(20, 50);
  const int b = random.range(5, 10);
  const CarController_ZR* player = GM ? GM->PlayerCar.get() : nullptr;
  const float playerTop = player ? player->MaximumSpeed : MaximumSpeed;
  const float playerDrive = player ? player->driveForce : driveForce;
  // For a player with top speed 200 and drive 20, the fixed margin gives 260 and 40, while the
  // random kind gets a top speed from 220 and a drive from 25. With no player car, this car's own
  // values are the base.
  maxValue = playerTop + float(_CanSlowCar ? a : 60);
  driveForce = playerDrive + float(_CanSlowCar ? b : 20);
}

void EnemyController::paint() {
  const int d = presentationRandom().range(0, 5);  // a paint changes nothing of the race
  // A list shorter than five, or an empty slot, leaves the car in the paint it has: with three
  // paints, a draw of 3 or 4 changes nothing.
  if (d >= int(BodyColor.size()) || !BodyColor[d]) return;
  for (const Ref<GameObject>& body : {Car_Body_lod0, Car_Body_lod1})
    if (MeshRenderer* mesh = body ? body->getComponent<MeshRenderer>() : nullptr) mesh->sharedMaterial = BodyColor[d];
}

void EnemyController::DidPauseSounds(bool flag) {
  if (!EngineSound) return;
  if (flag) EngineSound->pause();
  else EngineSound->unpause();
}

void EnemyController::fixedUpdate() {
  if (!rigidBody) return;
  if (GM && GM->IsGamePlayHalted) {
    rigidBody->setKinematic(true);  // hangs where it is until play begins
    return;
  }
  // The kinematic flag doubles as the mark of a halt: the first step after it starts the engine
  // sound and hands the body back to the physics, and later steps skip this.
  if (rigidBody->isKinematic()) {
    if (EngineSound) EngineSound->play();
    rigidBody->setKinematic(false);
  }
  const float dt = world().time().fixedDeltaTime;
  // Speed units are twice the velocity along the car's nose, so a velocity of 50 reads as 100, and
  // rolling backwards reads as negative.
  speed = 2.0f * glm::dot(rigidBody->velocity(), transform().forward());
  SpeedPercentage = MaximumSpeed > 0.0f ? speed / MaximumSpeed : 0.0f;
  thresholdDrag = SpeedPercentage > 1.0f ? 4 : 1;
  // Must come before propel(), since it sets isOnGround; in the air the car gets no drive,
  // steering torque or sideways grip.
  hover(dt);
  if (isOnGround) propel(dt);
  const float turn = input ? input->Turn : 0.0f;
  for (const Ref<GameObject>& wheel : {FrontLeftWheel, FrontRightWheel})
    if (wheel) wheel->transform().setLocalRotation(angleAxis(turn * MaxWheelRotation, kUp));
  // Closes 1% of the remaining gap a step: from 100 towards 160 the first step adds 0.6 and the
  // next 0.594. A halt returns earlier, so the easing waits for play to begin.
  MaximumSpeed += (maxValue - MaximumSpeed) * 0.01f;
  if (EngineSound) EngineSound->pitch = SpeedPercentage * 1.2f + 1.0f;
}

void EnemyController::hover(float dt) {
  auto ground = groundBelow(world().system<PhysicsWorld>(), transform(), maxGroundDist, whatIsGround);
  isOnGround = ground.has_value();
  // With no ground in reach the world's up stands in for the surface normal, so a falling car
  // turns level.
  Vec3 normal = kUp;
  if (ground) normal = applyHoverForces(*rigidBody, *ground, hoverPID, hoverHeight, hoverForce, hoverGravity, dt);
  else rigidBody->addForce(-kUp * fallGravity, ForceMode::Acceleration);
  alignToNormal(*rigidBody, transform(), normal, dt * 10.0f);
  if (shipBody) {
    const float turn = input ? input->Turn : 0.0f;
    Transform& body = shipBody->transform();
    // The yaw goes to the visible body alone, on top of the car's rotation; the rigid body's
    // heading is left to the torque in propel().
    Quat target = transform().rotation() * angleAxis(MaxYawOnDrive * turn, kUp);
    body.setRotation(lerpRotation(body.rotation(), target, dt * 4.0f));
  }
}

void EnemyController::propel(float dt) {
  const float demand = input ? input->Acceleration : 0.0f;
  const float turn = input ? input->Turn : 0.0f;
  // The drag factor of 4 is what holds the top speed. With drive 37, drag 0.17 and a top speed of
  // 100, the car still gains 37 - 17 = 20 at 100, but just above it the sum is 37 - 68 = -31.
  // Clamping at 0 gives a car rolling backwards no drag, and the inner max keeps the clamp's
  // bounds in order.
  const float a = driveForce * demand - drag * float(thresholdDrag) * std::clamp(speed, 0.0f, std::max(MaximumSpeed, 0.0f));
  rigidBody->addForce(transform().forward() * a + transform().right() * (XDriveForceOnNormal * turn),
                      ForceMode::Acceleration);
  // Damped about the car's own up, not the world's: upside down the world's would feed the spin.
  const float yawRate = glm::dot(rigidBody->angularVelocity(), transform().up());
  // The push vanishes at a yaw rate of turn / AngularVelocityDrag: full turn with 1.5 settles
  // towards about 0.67.
  rigidBody->addRelativeTorque(Vec3(0.0f, turn - yawRate * AngularVelocityDrag, 0.0f), ForceMode::VelocityChange);
  const Vec3 right = transform().right();
  // Dividing by dt turns the sideways velocity into the acceleration that cancels it in one step;
  // a MinDrift of 2 removes half of it.
  rigidBody->addForce(-right * (glm::dot(rigidBody->velocity(), right) / dt / MinDrift), ForceMode::Acceleration);
}

// Any node trigger moves the opponent on by one, whichever node it was.
void EnemyController::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("Node") || !path || !PM) return;
  // An empty path gives -1, so the array is not indexed and the car heads for the end wall. With
  // five nodes the index stops at 4, and the next trigger picks the wall.
  const int last = int(PM->Nodes.size()) - 1;
  if (path->CurrentNodeIndex < last) {
    ++path->CurrentNodeIndex;
    path->CurrentNode = PM->Nodes[path->CurrentNodeIndex];
  } else if (GM && GM->Race) {
    path->CurrentNode = GM->Race->EndWall;
  }
}

}  // namespace hs
