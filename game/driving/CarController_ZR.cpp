/*
 * Runs the player's hover car: floating and levelling, drive, steering, grip, nitro, ramp stunts,
 * measured jumps and the finish. Each physics step finds the ground first, then takes the forward
 * speed, and only then applies the forces, because drag, nitro and the readouts work from those
 * two results. Nitro works by raising driveForce and MaximumSpeed above the base values that
 * start() puts aside, and its tank is shared with the game manager through Nitrous. Contacts and
 * triggers arrive between steps and mostly set flags, such as AllowStunt and checkDistance, that
 * later steps act on. The visible CarBody is turned separately from the rigid body, so leaning and
 * stunts don't disturb the physics.
 */
#include "game/driving/CarController_ZR.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/cameras/CarCameraScript.h"
#include "game/driving/HoverPhysics.h"
#include "game/driving/PlayerInput.h"
#include "game/driving/StuntTrigger.h"
#include "game/driving/VehicleAVFX.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/gameplay/GameManager.h"
#include "game/props/HitObject.h"
#include "game/race/Node.h"
#include "game/race/PathController.h"
#include "game/race/PositionManager.h"
#include "game/race/WrongTurnAlert.h"
#include "game/state/GlobalManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace hs {

HS_REGISTER_COMPONENT(CarController_ZR);

void CarController_ZR::reflect(Reflector& r) {
  // Content gives this a hundred times larger than the acceleration the car uses; start() divides
  // it down.
  r.field("driveForce", driveForce, Range::nonNegative(kMaxContentForce));
  r.field("MaximumSpeed", MaximumSpeed, Range::positive(kMaxContentSpeed));
  r.field("MaxWheelRotation", MaxWheelRotation);
  r.field("StateChangeSmoothness", StateChangeSmoothness, Range::positive());
  r.field("MinDrift", MinDrift);
  r.field("Current_Yaw", Current_Yaw);
  r.field("Current_Yaw_Speed", Current_Yaw_Speed);
  r.field("hoverGravity", hoverGravity, Range::nonNegative(kMaxContentForce));
  r.field("fallGravity", fallGravity, Range::nonNegative(kMaxContentForce));
  r.field("hoverHeight", hoverHeight, Range{0, 100});
  r.field("maxGroundDist", maxGroundDist, Range::positive(1000));
  r.field("hoverForce", hoverForce, Range::nonNegative(kMaxContentForce));
  r.field("whatIsGround", whatIsGround);
  r.field("hoverPID", hoverPID);
  r.field("GearThresholds", GearThresholds, Range::nonNegative(kMaxContentSpeed));
  r.field("PlusSpeedOnNos", PlusSpeedOnNos, Range::nonNegative(kMaxContentSpeed));
  r.field("PlusAcclerationOnNos", PlusAcclerationOnNos, Range::nonNegative(kMaxContentForce));
  r.field("NosConsumingValue", NosConsumingValue);
  r.field("NosAdditionValue", NosAdditionValue);
  r.field("timeSpeedCurve", timeSpeedCurve);
  r.field("FollowPoint", FollowPoint);
  r.field("CarBody", CarBody);
  r.field("FrontLeftWheel", FrontLeftWheel);
  r.field("FrontRightWheel", FrontRightWheel);
  r.field("BonnetCam", BonnetCam);
  r.field("Speed_Text", Speed_Text);
  r.field("isWheeelRotating", isWheeelRotating);
}

void CarController_ZR::awake() { ClassInstance<CarController_ZR>::claim(*this); }
void CarController_ZR::onDestroy() { ClassInstance<CarController_ZR>::release(*this); }

// start() and the step both use the GM found here, so the lookup has to come before them. The car
// also hands itself to the manager again each time it is enabled.
void CarController_ZR::onEnable() {
  GM = GameManager::Instance(world());
  WrongWay = getComponent<WrongTurnAlert>();
  if (GM) GM->GetCarReference(*this);
}

void CarController_ZR::start() {
  // Read once: a quality setting changed later does not reach this flag from here.
  if (GM && GM->globalManager && GM->globalManager->Quality == QualitySetting::Low) isLowQuality = true;
  CurrentDriftValue = MinDrift;
  realMaxSpeed = MaximumSpeed;
  driveForce /= 100.0f;
  // Taken after the division, so that EndNos() puts back the scaled value. Dividing afterwards
  // would make the first nitro's end multiply the drive by a hundred.
  realAcceleration = driveForce;
  rigidBody = getComponent<RigidBody>();
  input = getComponent<PlayerInput>();
  Effects = getComponent<VehicleAVFX>();
  path = getComponent<PathController>();
  // A top speed of 0 would make the drag infinite: such a car gets no drag and reads 0 %.
  if (MaximumSpeed > 0.0f) {
    // Chosen so that drag equals full drive exactly at top speed. With a scaled driveForce of 30
    // and a MaximumSpeed of 300, drag is 0.1, and at speed 300 it takes back 0.1 * 300 = 30,
    // leaving no acceleration. It is not worked out again when nitro raises both values.
    drag = driveForce / MaximumSpeed;
  } else {
    log::warn("{}: MaximumSpeed {} is not positive; the car has no drag", gameObject().path(), MaximumSpeed);
    drag = 0.0f;
  }
  // Fixed from the base top speed, so nitro does not move it: 300 gives a limit of 240.
  SpeedParticleLimit = 0.8f * MaximumSpeed;
}

void CarController_ZR::fixedUpdate() {
  if (!rigidBody) return;
  // Comes before the halt check so that the car keeps hovering while play is halted, for instance
  // on the grid; without it the car would get no lift there.
  CalculateHovernssOfCar();
  if (GM && GM->IsGamePlayHalted) return;
  // Speed units are twice the metres per second along the nose, and negative in reverse: 50 m/s
  // forward reads 100. Sideways and vertical motion count only as far as the nose points that way.
  speed = 2.0f * glm::dot(rigidBody->velocity(), transform().forward());
  SpeedPercentage = MaximumSpeed > 0.0f ? speed / MaximumSpeed : 0.0f;
  // Brings the car back down after a burn. With drag 0.1, a top speed of 300 and drive 30, a car
  // left at 350 gets 30 - 0.1 * 4 * 300 = -90 instead of 0. While nitro burns the factor stays 1.
  thresholdDrag = (SpeedPercentage > 1.0f && !isNosEnabled) ? 4 : 1;
  CalculatePropulsion();
  RotateWheel();
  StuntInAirTween();
  NOS();
  if (path) CalculateDistanceCovered();
  if (!isLowQuality) SpeedParticle();
  if (checkDistance && GM && GM->globalManager && GM->globalManager->mode == GameModeType::Angle)
    CalculateJumpDistance();
  showSpeed();
}

// The readout changes at most every 0.15 s, as whole speed units without a sign.
void CarController_ZR::showSpeed() {
  timer3 += world().time().fixedDeltaTime;
  if (timer3 <= 0.15f) return;
  timer3 = 0.0f;
  if (Speed_Text) Speed_Text->text = std::to_string(int(std::fabs(speed)));
}

GP_UIManager* CarController_ZR::hud() const { return GM ? GM->UI.get() : nullptr; }

void CarController_ZR::alignTo(Vec3 normal, float factor) { alignToNormal(*rigidBody, transform(), normal, factor); }

void CarController_ZR::CalculateHovernssOfCar() {
  const float dt = world().time().fixedDeltaTime;
  // No ground within maxGroundDist counts as being in the air, so this distance decides when
  // take-off and landing happen.
  auto hit = groundBelow(world().system<PhysicsWorld>(), transform(), maxGroundDist, whatIsGround);
  isOnGround = hit.has_value();
  if (isOnGround) {
    // InAir still holds the previous step's state, so this block runs once per landing and its
    // counterpart below once per take-off, not on each step.
    if (InAir) {
      InAir = false;
      AllowStunt = false;
      if (GM && GM->_camera_Parent) GM->_camera_Parent->ShockDisY = -4.0f;
      if (Effects) Effects->PlayLandingEffect();
      // Landing and take-off both put the clock back to normal speed, whatever scale was set
      // before, including the one crossFinish() sets.
      world().time().timeScale = 1.0f;
      landed(*hit);
    }
    rideHeight = hit->distance;
    groundNormal = applyHoverForces(*rigidBody, *hit, hoverPID, hoverHeight, hoverForce, hoverGravity, dt);
    if (CarBody) {
      float turn = input ? input->Turn : 0.0f;
      // Despite its name, Current_Yaw scales a roll about the forward axis: the body leans with
      // the steering while the rigid body stays level with the ground.
      Quat target = transform().rotation() * angleAxis(Current_Yaw * turn, kForward);
      Transform& body = CarBody->transform();
      // Covers a share of the remaining angle each step: with a step of 0.02 s and
      // Current_Yaw_Speed 5, a tenth of it.
      body.setRotation(lerpRotation(body.rotation(), target, dt * Current_Yaw_Speed));
    }
    // Ten times the rate used in the air: at a 0.02 s step the car closes 0.2 of the gap to the
    // ground's slope, but only 0.02 of the gap to upright when flying.
    alignTo(groundNormal, dt * 10.0f);
  } else {
    if (!InAir) {
      InAir = true;
      world().time().timeScale = 1.0f;
      if (Effects) Effects->InAirSounds();
    }
    groundNormal = kUp;
    rigidBody->addForce(-kUp * fallGravity, ForceMode::Acceleration);
    // Placed after the fall force, so a stunt jump still drops like any other and misses only the
    // levelling.
    if (AllowStunt) return;
    alignTo(kUp, dt);
  }
}

// Runs before this step's measurement, so the distance it reports is the one from the last step in
// the air. Clearing checkDistance then stops the measuring, and later landings return at once.
void CarController_ZR::landed(const RaycastHit& ground) {
  if (!checkDistance) return;
  if (ground.collider && ground.collider->gameObject().compareTag("JumpEnd")) {
    checkDistance = false;
    if (GP_UIManager* ui = hud()) ui->StopGame(DistanceofJump);
  } else if (GP_UIManager* ui = hud()) {
    // Touching down short of the end area: the controls return and the measurement goes on.
    if (ui->AngleJumpPanel) ui->AngleJumpPanel->setActive(false);
    if (ui->ActualGamePlayPanel) ui->ActualGamePlayPanel->setActive(true);
  }
}

void CarController_ZR::CalculatePropulsion() {
  const float dt = world().time().fixedDeltaTime;
  float demand = input ? input->Acceleration : 0.0f;
  float turn = input ? input->Turn : 0.0f;
  // The spin is damped about the axis the torque turns the car about, its own up. Reading the
  // world's vertical spin instead agrees while the car is upright but, with the car upside down,
  // turns the damping into a feedback that spins it up without bound.
  float yawRate = glm::dot(rigidBody->angularVelocity(), transform().up());
  Vec3 forward = transform().forward();
  if (isOnGround) {
    // Braking against the car's own motion takes the brakes' strength; driving and reversing
    // from rest take the drive's.
    const float push = driveForce * demand * (demand < 0.0f && speed > 0.0f ? BrakeStrength : 1.0f);
    // The clamp leaves reversing without drag and stops it growing past MaximumSpeed. The inner
    // max keeps the upper bound from falling below the lower one, for which std::clamp is
    // undefined.
    float a = push - drag * float(thresholdDrag) * std::clamp(speed, 0.0f, std::max(MaximumSpeed, 0.0f));
    rigidBody->addForce(forward * a, ForceMode::Acceleration);
  }
  float steer = isOnGround ? turn : turn / 3.0f;
  // A velocity change ignores mass and step length, so the turn balances where 1.5 * yawRate
  // equals steer: a steer of 1 tends to a spin of about 0.67 on the ground and, at a third of the
  // steering, 0.22 in the air.
  rigidBody->addRelativeTorque(Vec3(0.0f, steer - 1.5f * yawRate, 0.0f), ForceMode::VelocityChange);
  Vec3 right = transform().right();
  // Dividing by dt gives the acceleration that would cancel the whole slide in one step;
  // CurrentDriftValue weakens it. Sliding at 2 m/s with a 0.02 s step and a value of 4 gives 25
  // m/s², which removes 0.5 m/s per step. Larger values slide longer, and the value must not be 0.
  float sideways = glm::dot(rigidBody->velocity(), right) / dt / CurrentDriftValue;
  rigidBody->addForce(-right * sideways, ForceMode::Acceleration);
}

void CarController_ZR::RotateWheel() {
  float turn = input ? input->Turn : 0.0f;
  Quat steer = angleAxis(turn * MaxWheelRotation, kUp);
  if (FrontLeftWheel) FrontLeftWheel->transform().setLocalRotation(steer);
  if (FrontRightWheel) FrontRightWheel->transform().setLocalRotation(steer);
}

void CarController_ZR::ResetWheelsRotation() {
  // Lasts only until the next RotateWheel(), which sets both wheels from the steering again.
  if (FrontLeftWheel) FrontLeftWheel->transform().setLocalRotation(Quat(1, 0, 0, 0));
  if (FrontRightWheel) FrontRightWheel->transform().setLocalRotation(Quat(1, 0, 0, 0));
}

// One call closes only part of the gap to MinDrift, so a full return takes repeated calls. With a
// frame of 0.02 s and a smoothness of 5, each closes a tenth.
void CarController_ZR::CancelDrift() {
  if (CurrentDriftValue != MinDrift)
    CurrentDriftValue = lerp(CurrentDriftValue, MinDrift, world().time().deltaTime * float(StateChangeSmoothness));
}

void CarController_ZR::NOS() {
  if (!GM) return;
  CurrentNos = GM->Nitrous;
  if (isNosEnabled) {
    // Use and refill are amounts per physics step, not per second, so changing the step length
    // changes how long a tank lasts. At 0.005 a full tank burns for about 200 steps, or 100 when
    // stacked. The step that empties it leaves nitro on; the next one ends it.
    if (CurrentNos > 0.0f) CurrentNos -= NosConsumingValue * float(NosMultiply);
    else EndNos();
  } else if (CurrentNos < 1.0f) {
    CurrentNos += NosAdditionValue;
  }
  CurrentNos = std::clamp(CurrentNos, 0.0f, 1.0f);
  if (GP_UIManager* ui = hud()) {
    if (ui->Nos_Filler) ui->Nos_Filler->fillAmount = CurrentNos;
    if (ui->Nos_Filler2) ui->Nos_Filler2->fillAmount = CurrentNos;
  }
  // Written back each step and read afresh at the start of the next, so changes others make to
  // Nitrous in between are kept.
  GM->Nitrous = CurrentNos;
  pollNitroButtons();
}

// Polled every 0.8 s rather than each step: the nitro buttons are off below speed 15.
void CarController_ZR::pollNitroButtons() {
  timer2 += world().time().fixedDeltaTime;
  if (timer2 <= 0.8f) return;
  timer2 = 0.0f;
  GP_UIManager* ui = hud();
  if (!ui || !ui->Nos_btn) return;
  const bool slow = speed < 15.0f;
  // Equal means the button is out of date: slow but still enabled, or fast but disabled. AllowNos
  // is therefore written only when the button flips.
  if (slow == ui->Nos_btn->enabled()) {
    ui->Nos_btn->setEnabled(!slow);
    if (ui->Nos2_btn) ui->Nos2_btn->setEnabled(!slow);
    if (input) input->AllowNos = !slow;
  }
}

void CarController_ZR::paintNitroBars(bool stacked) {
  GP_UIManager* ui = hud();
  if (!ui) return;
  // GM needs no check here, since hud() returns null without it.
  const Color colour = stacked ? GM->Noscolor2 : GM->Noscolor1;
  if (ui->Nos_Filler) ui->Nos_Filler->color = colour;
  if (ui->Nos_Filler2) ui->Nos_Filler2->color = colour;
}

// Does not look at the tank: started empty, nitro ends at the next step.
void CarController_ZR::StartNos() {
  CarCameraScript* cam = GM ? GM->_camera_Parent.get() : nullptr;
  // NosMultiply counts the burns running: 0 for none, 1 for one, 2 for stacked. A call at 2
  // changes nothing.
  if (NosMultiply == 0) {
    if (Effects) Effects->EnableNOSEffect();
    isNosEnabled = true;
    driveForce += PlusAcclerationOnNos;
    MaximumSpeed += PlusSpeedOnNos;
    NosMultiply = 1;
    if (cam) cam->NOSFOV = 15.0f;
  } else if (NosMultiply == 1) {
    paintNitroBars(true);
    // Adds on top of the first burn: a drive of 30 with a bonus of 10 goes to 40, then 50. The
    // tank is not refilled, and drains twice as fast.
    driveForce += PlusAcclerationOnNos;
    MaximumSpeed += PlusSpeedOnNos;
    isNosEnabled = true;
    if (Effects) Effects->Enable_Doule_NOSEffect();
    NosMultiply = 2;
    if (cam) cam->NOSFOV = 30.0f;
  }
}

void CarController_ZR::EndNos() {
  if (!isNosEnabled) return;
  NosMultiply = 0;
  isNosEnabled = false;
  // Assigns the base values instead of subtracting the bonuses, so one or two burns end alike, and
  // any other change made to driveForce or MaximumSpeed meanwhile is dropped as well.
  driveForce = realAcceleration;
  MaximumSpeed = realMaxSpeed;
  paintNitroBars(false);
  if (Effects) Effects->DisableNOSEffect();
  if (GM && GM->_camera_Parent) GM->_camera_Parent->NOSFOV = 0.0f;
}

void CarController_ZR::StuntInAirTween() {
  if (!CarBody) return;
  if (isOnGround) {
    // Does not stop a stunt still turning the body: its tween was given its end angles when it
    // started.
    XRot = YRot = ZRot = 0.0f;
    return;
  }
  // Pulled upright while a running stunt tween keeps adding its turn on top.
  Transform& body = CarBody->transform();
  const float dt = world().time().fixedDeltaTime;
  body.setLocalRotation(lerpRotation(body.localRotation(), Quat(1.0f, 0.0f, 0.0f, 0.0f), dt * 4.0f));
}

void CarController_ZR::CalculateDistanceCovered() {
  if (NumberOfNodesCovered == 0 || !GM || !GM->positionmanager) return;
  const GameObject& node = *GM->positionmanager->Nodes[path->CurrentNodeIndex];
  DistanceCovered = std::abs(node.transform().position().z - transform().position().z) +
                    float(NumberOfNodesCovered) * 1000.0f;
}

void CarController_ZR::SpeedParticle() {
  const bool fast = speed > SpeedParticleLimit;
  // Acts only when the limit is crossed, so the emitter is not written on every step.
  if (fast == IsSpeed) return;
  IsSpeed = fast;
  if (GM && GM->speedParticles) GM->speedParticles->emitting = fast;
}

void CarController_ZR::CalculateJumpDistance() {
  const Vec3 at = transform().position();
  // Distance is the current gap along world z only, so sideways drift adds nothing, while height
  // keeps the highest point reached.
  DistanceofJump = at.z - InitialZValue;
  HeightOfJump = std::max(HeightOfJump, at.y - InitialYValue);
  GP_UIManager* ui = hud();
  if (!ui) return;
  if (ui->DistanceValue) ui->DistanceValue->text = std::to_string(int(DistanceofJump));
  // The bar is full at 800 metres; a jump of 400 fills half.
  if (ui->DistanceFill) ui->DistanceFill->fillAmount = DistanceofJump / 800.0f;
  if (ui->HeightValue) ui->HeightValue->text = std::to_string(int(HeightOfJump));
}

// ---- contacts --------------------------------------------------------------------------

void CarController_ZR::onCollisionEnter(const Collision& c) {
  if (!c.gameObject) return;
  if (c.gameObject->compareTag("Props")) {
    if (HitObject* hit = c.gameObject->getComponent<HitObject>(); hit && Effects) Effects->PlaySmallHitSound(hit->Hit_SFX);
  } else if (c.gameObject->compareTag("Wall")) {
    hitWall(c);
  }
}

void CarController_ZR::hitWall(const Collision& c) {
  ParticleSystem* spark = Effects ? Effects->Spark.get() : nullptr;
  if (speed > 40.0f) {
    Vec3 spin = rigidBody->angularVelocity();
    // Removes the spin about the world's vertical so that a hard knock does not leave the car
    // twirling; pitch and roll spin stay.
    rigidBody->setAngularVelocity(Vec3(spin.x, 0.0f, spin.z));
    if (input) input->EndDrift();
    // A collision may carry no contact points, and front() on an empty list is undefined.
    if (!isLowQuality && spark && !c.contacts.empty()) {
      spark->transform().setPosition(c.contacts.front().point);
      spark->play();
    }
    if (Effects) Effects->PlayLargeHitSound();
  } else if (!isLowQuality && spark) {
    spark->stop();
  }
}

void CarController_ZR::onCollisionExit(const Collision& c) {
  if (c.gameObject && c.gameObject->compareTag("Wall") && Effects && Effects->Spark) Effects->Spark->stop();
}

void CarController_ZR::onTriggerEnter(Collider& other) {
  GameObject& volume = other.gameObject();
  if (volume.compareTag("Node")) {
    if (Node* node = volume.getComponent<Node>(); node && path) path->CollectNode(*node);
  } else if (volume.compareTag("Finish")) {
    crossFinish(volume);
  }
  // Only notes the volume as the place to respawn, whereas a Revive volume acts on the car at
  // once.
  if (volume.compareTag("Respawn") && WrongWay) WrongWay->PointForRespawn = &volume;
  if (volume.compareTag("Revive") && WrongWay) WrongWay->RespawnCar();
  if (volume.compareTag("Pickup")) {
    if (HitObject* hit = volume.getComponent<HitObject>(); hit && Effects) Effects->PlaySmallHitSound(hit->Hit_SFX);
    volume.setActive(false);  // so no coin is taken twice
    if (GP_UIManager* ui = hud()) ui->AddCoins(100);
  }
}

void CarController_ZR::crossFinish(GameObject& finish) {
  if (Effects) Effects->DisableNOSEffect();  // the burn itself goes on; only its effect goes
  if (WrongWay) WrongWay->setEnabled(false);
  if (path) path->setEnabled(false);
  // The finish's children in order are part of its content: 1 and 2 are effects skipped at
  // Low quality, 4 the finish shot.
  if (!isLowQuality) {
    if (GameObject* effect = finish.child(1)) effect->setActive(true);
    if (GameObject* effect = finish.child(2)) effect->setActive(true);
  }
  if (GameObject* shot = finish.child(4)) shot->setActive(true);
  DisableBonnetCam();
  if (GM && GM->globalManager && GM->globalManager->mode == GameModeType::MegaRamp) {
    world().time().timeScale = 2.0f;
  } else if (GM && GM->_camera_Parent) {
    GM->_camera_Parent->DisableCam();
  }
  startSequence(Delay_in_Cinematics());
}

Sequence CarController_ZR::Delay_in_Cinematics() {
  const bool stunt = !GM || !GM->globalManager || GM->globalManager->mode == GameModeType::Stunt;
  // The shorter wait also applies when there is no manager to tell the mode.
  co_await wait::seconds(stunt ? 1.5 : 2.0);
  if (GM && !GM->isCompleted) {
    if (input && input->isDriftEnabled) {
      input->isDriftEnabled = false;
      CancelDrift();
    }
    // Set before the call, so that a second crossing, which starts another of these sequences,
    // does not report the finish twice.
    GM->isCompleted = true;
    GM->FinishLineReached();
  }
  co_await wait::nextFrame();
  co_await wait::seconds(0.5);
  gameObject().setActive(false);
}

void CarController_ZR::onTriggerExit(Collider& other) {
  if (!other.gameObject().compareTag("JumpStunt")) return;
  // Acts on leaving the volume, not on entering it, so the speed compared in leaveRamp() is the
  // one at take-off.
  if (StuntTrigger* ramp = other.gameObject().getComponent<StuntTrigger>()) leaveRamp(*ramp);
}

void CarController_ZR::leaveRamp(StuntTrigger& ramp) {
  ST = &ramp;
  if (ramp.isJumpAngleLevel) {
    checkDistance = true;
    if (GP_UIManager* ui = hud()) {
      if (ui->AngleJumpPanel) ui->AngleJumpPanel->setActive(true);
      if (ui->ActualGamePlayPanel) ui->ActualGamePlayPanel->setActive(false);
    }
    if (GM && GM->Input) GM->Input->ResetInputs();
    // Measured from the ramp's own position, not the car's, so every jump off the same ramp shares
    // one zero point.
    const Vec3 takeOff = ramp.transform().position();
    InitialZValue = takeOff.z;
    InitialYValue = takeOff.y;
    // Needs clearing because the height is a running maximum; an earlier, higher jump would
    // otherwise stand.
    HeightOfJump = 0.0f;
  } else if (speed >= float(ramp.SpeedThreshold)) {
    startStunt(ramp);
  }
}

void CarController_ZR::startStunt(StuntTrigger& ramp) {
  AllowStunt = true;  // also stops the in-air levelling of the body
  stuntDirection = simulationRandom().range(1, 3) == 1 ? 1 : -1;
  XRot = YRot = ZRot = 0.0f;
  stuntaxis = simulationRandom().range(1, 4);
  // Counted in whole turns and multiplied by 360 for the tween. A StuntSpeed of 2 with direction
  // -1 gives -2 turns, or -720 degrees, and a tilt of -0.03 turns, or -10.8 degrees.
  const float turns = float(ramp.StuntSpeed * stuntDirection);
  const float tilt = float(ramp.StuntSpeed) * 0.015f * float(stuntDirection);
  switch (stuntaxis) {
    case 1: XRot = turns; ZRot = tilt; break;  // flip
    case 2: YRot = turns; ZRot = tilt; break;  // spin
    default: ZRot = turns; XRot = tilt; break; // barrel roll
  }
  ramp.OnStuntTrigger();
  if (!CarBody) return;

  // Adds its turn about the world axes to whatever the body's rotation is each frame, so the
  // in-air righting keeps working on it.
  Transform& body = CarBody->transform();
  // The angle applied so far, shared by both callbacks; it is held by shared pointer because they
  // outlive this function.
  auto turned = std::make_shared<Vec3>(0.0f);
  world().system<TweenSystem>()
      .to<Vec3>(
          [turned] {
            *turned = Vec3(0.0f);
            return Vec3(0.0f);
          },
          [turned, &body](Vec3 now) {
            // Applies only what is new since the last call: going from 60 to 90 degrees turns the
            // body by 30. Setting the full angle would overwrite the righting done in
            // StuntInAirTween().
            body.setRotation(eulerToQuat(now - *turned) * body.rotation());
            *turned = now;
          },
          Vec3(XRot, YRot, ZRot) * 360.0f, ramp.StuntDuration(speed))
      .setEase(timeSpeedCurve)
      .setTarget(*CarBody);
}

void CarController_ZR::EnableBonnetCam() {
  if (BonnetCam) BonnetCam->setEnabled(true);
}

void CarController_ZR::DisableBonnetCam() {
  if (BonnetCam) BonnetCam->setEnabled(false);
}

// Loads the scene at index 0, whichever one is running.
void CarController_ZR::Restart() { world().loadSceneAsync(0); }

}  // namespace hs
