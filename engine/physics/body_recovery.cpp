// A body whose simulated state turned NaN or infinite (a huge force, a singular shape, a NaN
// the game fed in) would poison everything it touches and, through its Transform, the camera
// and the HUD. It is put back instead: at its recovery point if it has one (a car's respawn
// point), else where it last was finite, at rest. The first time is logged, naming the object.

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/physics/rigid_body.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cmath>

namespace hs {
namespace {

bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool isFinite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }
bool isFinite(const Pose& p) { return isFinite(p.position) && isFinite(p.rotation); }
bool isFinite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }
// Read off Bullet's own state: every body is checked every step, and turning the basis into
// a rotation for the check cost more than the rest of it.
bool isFinite(const btRigidBody& b) {
  const btTransform& t = b.getWorldTransform();
  const btMatrix3x3& m = t.getBasis();
  return isFinite(t.getOrigin()) && isFinite(m[0]) && isFinite(m[1]) && isFinite(m[2]) &&
         isFinite(b.getLinearVelocity()) && isFinite(b.getAngularVelocity());
}

}  // namespace

// A kinematic body the step did not move and nothing placed since it was last found finite
// still has that state: a level's thousands of waiting props need no look.
bool RigidBody::recoverIfNonFinite() {
  if (isKinematic_ && !movesThisStep_ && !placedSinceCheck_) return false;
  placedSinceCheck_ = false;
  if (isFinite(*body_)) return false;
  std::optional<Pose> to = recoveryPoint_ ? recoveryPoint_() : std::nullopt;
  const char* where = "at its recovery point";
  if (!to || !isFinite(*to)) {
    // Where the step began: the pose the last finite step left, or where the game put it since.
    to = isFinite(lastSynced_) ? lastSynced_ : Pose{};
    where = "where it was last finite";
  }
  if (!reportedNonFinite_) {
    log::error("physics: '{}' reached a non-finite position or velocity; put back {}, at rest",
               gameObject().path(), where);
    reportedNonFinite_ = true;
  }
  stop();
  kinematicTarget_.reset();
  placeAt(*to);
  placeTriggers();
  movesThisStep_ = true;  // so the Transform hears of the new pose
  return true;
}

}  // namespace hs
