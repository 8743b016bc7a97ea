#pragma once
// The hover principle every car of the game rides on, the player's and the opponents': a PID
// holds the ride height along the ground normal against a pull towards the ground, and the
// body is turned to lie flat on the ground (or upright in the air).

#include "engine/math/math.h"
#include "engine/physics/physics_world.h"
#include "game/driving/PIDController.h"

#include <cstdint>
#include <optional>

namespace hs {

class RigidBody;
class Transform;

// The ground below the car, along its own down axis, or nothing when it is in the air.
std::optional<RaycastHit> groundBelow(PhysicsWorld& physics, const Transform& car, float maxGroundDist,
                                      std::uint32_t whatIsGround);

// The ride-height force and the pull towards the ground, as accelerations along the normal.
// Returns the normalised ground normal.
Vec3 applyHoverForces(RigidBody& body, const RaycastHit& ground, PIDController& pid, float hoverHeight,
                      float hoverForce, float hoverGravity, float dt);

// Turns the body part of the way (factor in [0, 1]) towards lying on the plane of `normal`,
// keeping its heading.
void alignToNormal(RigidBody& body, const Transform& car, Vec3 normal, float factor);

}  // namespace hs
