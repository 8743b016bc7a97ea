#include "game/driving/CarController_ZR.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/rigid_body.h"
#include "game/cameras/CarCameraScript.h"
#include "game/driving/PlayerInput.h"
#include "game/driving/VehicleAVFX.h"
#include "game/gameplay/GameManager.h"
#include "game/race/PathController.h"
#include "game/race/WrongTurnAlert.h"
#include "game/state/GlobalManager.h"

#include <algorithm>

namespace hs {

HS_REGISTER_COMPONENT(CarController_ZR);

void CarController_ZR::reflect(Reflector& r) {
  r.field("driveForce", driveForce);
  r.field("MaximumSpeed", MaximumSpeed);
  r.field("MaxWheelRotation", MaxWheelRotation);
  r.field("StateChangeSmoothness", StateChangeSmoothness);
  r.field("MinDrift", MinDrift);
  r.field("Current_Yaw", Current_Yaw);
  r.field("Current_Yaw_Speed", Current_Yaw_Speed);
  r.field("hoverGravity", hoverGravity);
  r.field("fallGravity", fallGravity);
  r.field("hoverHeight", hoverHeight);
  r.field("maxGroundDist", maxGroundDist);
  r.field("hoverForce", hoverForce);
  r.field("whatIsGround", whatIsGround);
  r.field("hoverPID", hoverPID);
  r.field("GearThresholds", GearThresholds);
  r.field("PlusSpeedOnNos", PlusSpeedOnNos);
  r.field("PlusAcclerationOnNos", PlusAcclerationOnNos);
  r.field("NosConsumingValue", NosConsumingValue);
  r.field("NosAdditionValue", NosAdditionValue);
  r.field("FollowPoint", FollowPoint);
  r.field("CarBody", CarBody);
  r.field("FrontLeftWheel", FrontLeftWheel);
  r.field("FrontRightWheel", FrontRightWheel);
  r.field("isWheeelRotating", isWheeelRotating);
}

void CarController_ZR::awake() { ClassInstance<CarController_ZR>::claim(*this); }
void CarController_ZR::onDestroy() { ClassInstance<CarController_ZR>::release(*this); }

void CarController_ZR::onEnable() {
  GM = GameManager::Instance();
  WrongWay = getComponent<WrongTurnAlert>();
  if (GM) GM->GetCarReference(*this);
}

void CarController_ZR::start() {
  if (GM && GM->globalManager && GM->globalManager->Quality == QualitySetting::Low) isLowQuality = true;
  CurrentDriftValue = MinDrift;
  realMaxSpeed = MaximumSpeed;
  driveForce /= 100.0f;
  realAcceleration = driveForce;
  rigidBody = getComponent<RigidBody>();
  input = getComponent<PlayerInput>();
  Effects = getComponent<VehicleAVFX>();
  path = getComponent<PathController>();
  // A top speed of 0 would make the drag infinite: such a car gets no drag and reads 0 %.
  if (MaximumSpeed > 0.0f) {
    drag = driveForce / MaximumSpeed;
  } else {
    log::warn("{}: MaximumSpeed {} is not positive; the car has no drag", gameObject().path(), MaximumSpeed);
    drag = 0.0f;
  }
  SpeedParticleLimit = 0.8f * MaximumSpeed;
}

void CarController_ZR::fixedUpdate() {
  if (!rigidBody) return;
  CalculateHovernssOfCar();
  if (GM && GM->IsGamePlayHalted) return;
  speed = 2.0f * glm::dot(rigidBody->velocity(), transform().forward());
  SpeedPercentage = MaximumSpeed > 0.0f ? speed / MaximumSpeed : 0.0f;
  thresholdDrag = (SpeedPercentage > 1.0f && !isNosEnabled) ? 4 : 1;
  CalculatePropulsion();
  RotateWheel();
  NOS();
}

void CarController_ZR::alignTo(Vec3 normal, float factor) {
  Vec3 forward = projectOnPlane(transform().forward(), normal);
  Quat target = lookRotation(forward, normal);
  rigidBody->moveRotation(lerpRotation(rigidBody->rotation(), target, factor));
}

void CarController_ZR::CalculateHovernssOfCar() {
  const float dt = world().time().fixedDeltaTime;
  Vec3 down = -transform().up();
  auto hit = world().system<PhysicsWorld>().raycast(transform().position(), down, maxGroundDist, whatIsGround);
  isOnGround = hit.has_value();
  if (isOnGround) {
    if (InAir) {
      InAir = false;
      AllowStunt = false;
      if (GM && GM->_camera_Parent) GM->_camera_Parent->ShockDisY = -4.0f;
      if (Effects) Effects->PlayLandingEffect();
      world().time().timeScale = 1.0f;
    }
    float h = hit->distance;
    rideHeight = h;
    groundNormal = glm::normalize(hit->normal);
    float p = hoverPID.Seek(hoverHeight, h, dt);
    rigidBody->addForce(groundNormal * hoverForce * p, ForceMode::Acceleration);
    rigidBody->addForce(-groundNormal * hoverGravity * h, ForceMode::Acceleration);
    if (CarBody) {
      float turn = input ? input->Turn : 0.0f;
      Quat target = transform().rotation() * angleAxis(Current_Yaw * turn, kForward);
      Transform& body = CarBody->transform();
      body.setRotation(lerpRotation(body.rotation(), target, dt * Current_Yaw_Speed));
    }
    alignTo(groundNormal, dt * 10.0f);
  } else {
    if (!InAir) {
      InAir = true;
      world().time().timeScale = 1.0f;
      if (Effects) Effects->InAirSounds();
    }
    groundNormal = kUp;
    rigidBody->addForce(-kUp * fallGravity, ForceMode::Acceleration);
    if (AllowStunt) return;
    alignTo(kUp, dt);
  }
}

void CarController_ZR::CalculatePropulsion() {
  const float dt = world().time().fixedDeltaTime;
  float demand = input ? input->Acceleration : 0.0f;
  float turn = input ? input->Turn : 0.0f;
  float yawRate = rigidBody->angularVelocity().y;
  Vec3 forward = transform().forward();
  if (isOnGround) {
    float a = driveForce * demand - drag * float(thresholdDrag) * std::clamp(speed, 0.0f, std::max(MaximumSpeed, 0.0f));
    rigidBody->addForce(forward * a, ForceMode::Acceleration);
  }
  float steer = isOnGround ? turn : turn / 3.0f;
  rigidBody->addRelativeTorque(Vec3(0.0f, steer - 1.5f * yawRate, 0.0f), ForceMode::VelocityChange);
  Vec3 right = transform().right();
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
  if (FrontLeftWheel) FrontLeftWheel->transform().setLocalRotation(Quat(1, 0, 0, 0));
  if (FrontRightWheel) FrontRightWheel->transform().setLocalRotation(Quat(1, 0, 0, 0));
}

void CarController_ZR::CancelDrift() {
  if (CurrentDriftValue != MinDrift)
    CurrentDriftValue = lerp(CurrentDriftValue, MinDrift, world().time().deltaTime * float(StateChangeSmoothness));
}

void CarController_ZR::NOS() {
  if (!GM) return;
  CurrentNos = GM->Nitrous;
  if (isNosEnabled) {
    if (CurrentNos > 0.0f) CurrentNos -= NosConsumingValue * float(NosMultiply);
    else EndNos();
  } else if (CurrentNos < 1.0f) {
    CurrentNos += NosAdditionValue;
  }
  CurrentNos = std::clamp(CurrentNos, 0.0f, 1.0f);
  GM->Nitrous = CurrentNos;
}

void CarController_ZR::StartNos() {
  CarCameraScript* cam = GM ? GM->_camera_Parent.get() : nullptr;
  if (NosMultiply == 0) {
    if (Effects) Effects->EnableNOSEffect();
    isNosEnabled = true;
    driveForce += PlusAcclerationOnNos;
    MaximumSpeed += PlusSpeedOnNos;
    NosMultiply = 1;
    if (cam) cam->NOSFOV = 15.0f;
  } else if (NosMultiply == 1) {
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
  driveForce = realAcceleration;
  MaximumSpeed = realMaxSpeed;
  if (Effects) Effects->DisableNOSEffect();
  if (GM && GM->_camera_Parent) GM->_camera_Parent->NOSFOV = 0.0f;
}

void CarController_ZR::Restart() { world().loadSceneAsync(0); }

}  // namespace hs
