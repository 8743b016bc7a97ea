#include "game/driving/HoverPhysics.h"

#include "engine/core/transform.h"
#include "engine/physics/rigid_body.h"

namespace hs {

std::optional<RaycastHit> groundBelow(PhysicsWorld& physics, const Transform& car, float maxGroundDist,
                                      std::uint32_t whatIsGround) {
  return physics.raycast(car.position(), -car.up(), maxGroundDist, whatIsGround);
}

Vec3 applyHoverForces(RigidBody& body, const RaycastHit& ground, PIDController& pid, float hoverHeight,
                      float hoverForce, float hoverGravity, float dt) {
  const float h = ground.distance;
  const Vec3 normal = glm::normalize(ground.normal);
  const float p = pid.Seek(hoverHeight, h, dt);
  body.addForce(normal * hoverForce * p, ForceMode::Acceleration);
  body.addForce(-normal * hoverGravity * h, ForceMode::Acceleration);
  return normal;
}

void alignToNormal(RigidBody& body, const Transform& car, Vec3 normal, float factor) {
  Vec3 forward = projectOnPlane(car.forward(), normal);
  Quat target = lookRotation(forward, normal);
  body.moveRotation(lerpRotation(body.rotation(), target, factor));
  // The tilting part of the spin goes at the same rate as the tilt. Left alone (the angular
  // drag hardly touches it), the spin from a knock keeps turning the car off the plane as fast
  // as the alignment turns it back, and the car rides pitched or rolled until it takes a ramp
  // nose down and tumbles.
  const Vec3 spin = body.angularVelocity();
  const Vec3 aboutNormal = normal * glm::dot(spin, normal);
  body.setAngularVelocity(aboutNormal + (spin - aboutNormal) * (1.0f - factor));
}

}  // namespace hs
