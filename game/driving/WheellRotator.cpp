#include "game/driving/WheellRotator.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/skid_marks.h"
#include "game/driving/CarController_ZR.h"
#include "game/driving/PlayerInput.h"
#include "game/gameplay/GameManager.h"
#include "game/state/GlobalManager.h"

#include <cmath>

namespace hs {

HS_REGISTER_COMPONENT(WheellRotator);

namespace {
constexpr float kSkidRayLength = 5.0f;
constexpr float kSlowestSkid = 1.0f;  // m/s: slower than this, a strip ends
}  // namespace

void WheellRotator::reflect(Reflector& r) {
  r.field("input", input);
  r.field("VehicleController", VehicleController);
  r.field("skidmarks", skidmarks);
  r.field("SkidmarkIntensity", SkidmarkIntensity, Range{0.0, 1.0});
}

void WheellRotator::start() {
  if (!VehicleController) VehicleController = getComponentInParent<CarController_ZR>();
  if (!input) input = getComponentInParent<PlayerInput>();
  if (!skidmarks) skidmarks = getComponentInParent<SkidMarks>();
  if (VehicleController) {
    rigidbody = VehicleController->getComponent<RigidBody>();
    VehicleController->isWheeelRotating = true;
  }
  const GameManager* gm = GameManager::Instance(world());
  AllowSkidMarks = !(gm && gm->globalManager && gm->globalManager->Quality == QualitySetting::Low);
}

void WheellRotator::fixedUpdate() {
  if (!VehicleController) return;
  if (VehicleController->isWheeelRotating) {
    Transform& t = transform();
    t.setLocalRotation(t.localRotation() * angleAxis(VehicleController->speed, kRight));
  }
  // The input only brake-drifts on the ground, so its flag covers both conditions.
  if (input && input->isBraking) laySkidMark();
  else lastSkidmark = -1;
}

// Marks go two frames of travel ahead of the contact, where the wheel will be when they are
// drawn. The ray looks for the ground the car hovers on, never the cars themselves.
void WheellRotator::laySkidMark() {
  if (!skidmarks || !rigidbody) return;
  const Vec3 velocity = rigidbody->velocity();
  const auto hit = world().system<PhysicsWorld>().raycast(transform().position(), -kUp, kSkidRayLength,
                                                          VehicleController->whatIsGround);
  if (!hit || glm::length(velocity) <= kSlowestSkid) {
    lastSkidmark = -1;
    return;
  }
  const Vec3 point = hit->point + velocity * 2.0f * world().time().deltaTime;
  lastSkidmark = skidmarks->addSkidMark(point, hit->normal, SkidmarkIntensity, lastSkidmark);
}

}  // namespace hs
