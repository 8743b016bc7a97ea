/*
 * Drives a Bullet rigid body from the component's fields and member colliders, and carries poses
 * between it and the Transform. The Bullet body sits in a principal frame at the centre of mass,
 * so poses going in are multiplied by massFrame_ and poses coming out by its inverse. Changes of
 * mass, centre of mass or kinematic state go through rebuild(), which needs a world, so without
 * one they only set fields. Around a step the order is syncFromTransform(), beforeStep(), Bullet's
 * step, afterStep(); lastSynced_ links them by telling the game's moves of the Transform from the
 * simulation's own.
 */
#include "engine/physics/rigid_body.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_object.h"
#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <array>

namespace hs {

HS_REGISTER_COMPONENT(RigidBody);

namespace {
// Bullet's own thresholds (0.8 m/s, 1 rad/s) put slow slides and rolls to sleep mid-motion.
constexpr float kSleepSpeed = 0.1f;
constexpr float kSleepSpin = 0.1f;
// A body with no solid collider turns like a solid ball of this radius.
constexpr float kBareBodyRadius = 0.5f;

// A zero divisor leaves its component undivided: (2, 3, 4) by (2, 0, 1) gives (1, 3, 4).
// centerOfMass() relies on this to stay finite when an axis is scaled to zero.
Vec3 safeDivide(Vec3 a, Vec3 b) {
  Vec3 out;
  for (int i = 0; i < 3; ++i) out[i] = b[i] != 0.0f ? a[i] / b[i] : a[i];
  return out;
}

// The volume of the shape's bounding box, not of the shape: a ball of radius 0.5 counts as 1, not
// 0.52. The floor keeps the total that findMassFrame() divides by above zero, even for a flat
// shape.
float volumeOf(const btCollisionShape& shape) {
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 e = hi - lo;
  return std::max(e.x() * e.y() * e.z(), 1e-9f);
}
}  // namespace

// The order must match the enumerators. The array is static because the span returned only points
// at it.
std::span<const std::string_view> enumNames(ForceMode) {
  static constexpr std::array<std::string_view, 4> names{"Force", "Acceleration", "Impulse", "VelocityChange"};
  return names;
}

void AxisFlags::reflect(Reflector& r) {
  r.field("x", x);
  r.field("y", y);
  r.field("z", z);
}

// compound_ is declared before body_, so it exists when the body takes its pointer and is
// destroyed after the body. With no motion state, poses are set and read on the body itself; the
// unit inertia holds until rebuild() finds the real one.
RigidBody::RigidBody() : compound_(std::make_unique<btCompoundShape>()) {
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get(), btVector3(1, 1, 1));
  body_ = std::make_unique<btRigidBody>(info);
  body_->setSleepingThresholds(kSleepSpeed, kSleepSpin);
  // Gravity is ours to set per body; gyroscopic torques would turn frozen axes.
  body_->setFlags(BT_DISABLE_WORLD_GRAVITY);
  tagAsBody(*body_, *this);
}

RigidBody::~RigidBody() {
  if (physics_) physics_->releaseBody(*this);
}

void RigidBody::reflect(Reflector& r) {
  r.field("mass", mass_, Range::positive(kMaxContentMass));
  r.field("drag", drag_, Range::nonNegative(1e4));
  r.field("angularDrag", angularDrag_, Range::nonNegative(1e4));
  r.field("useGravity", useGravity_);
  r.field("isKinematic", isKinematic_);
  r.field("freezeRotation", freezeRotation_);
  r.field("interpolate", interpolate_);
  if (r.reading()) keepInRange();
}

// A body needs some mass, and negative drag would feed energy in.
void RigidBody::keepInRange() {
  // Bullet takes a mass of 0 to mean an immovable body, so the floor has to stay above zero.
  mass_ = std::max(mass_, 1e-6f);
  drag_ = std::max(drag_, 0.0f);
  angularDrag_ = std::max(angularDrag_, 0.0f);
}

void RigidBody::onEnable() { world().system<PhysicsWorld>().addBody(*this); }

void RigidBody::onDisable() {
  if (physics_) physics_->removeBody(*this);
}

// ---- fields ------------------------------------------------------------------------------

void RigidBody::setMass(float kilograms) {
  mass_ = kilograms;
  keepInRange();
  // Inertia scales with mass, so both are found again together.
  if (physics_) rebuild();
}

void RigidBody::setDrag(float drag) {
  // Bullet is told nothing: beforeStep() reads the field, so new drag counts from the next step
  // and does not wake a sleeping body.
  drag_ = drag;
  keepInRange();
}

void RigidBody::setAngularDrag(float drag) {
  angularDrag_ = drag;
  keepInRange();
}

void RigidBody::setUseGravity(bool on) {
  useGravity_ = on;
  applyGravity();
  // A body asleep in mid-air would otherwise stay there after its gravity is turned on.
  wakeUp();
}

void RigidBody::setKinematic(bool on) {
  if (isKinematic_ == on) return;
  // The flag changes before rebuild(), which picks the Bullet flags, mass and activation by it. A
  // target left from the kinematic state is dropped, so it cannot be taken up after a later switch
  // back.
  isKinematic_ = on;
  kinematicTarget_.reset();
  stop();
  if (physics_) rebuild();
}

void RigidBody::setFreezeRotation(AxisFlags axes) {
  freezeRotation_ = axes;
  body_->setAngularFactor(toBullet(angularFactor()));
  // The angular factor limits only later changes, so the present spin is passed through the setter
  // to lose its frozen part: (1, 2, 3) with y frozen becomes (1, 0, 3).
  setAngularVelocity(angularVelocity());
}

Vec3 RigidBody::angularFactor() const {
  return {freezeRotation_.x ? 0.0f : 1.0f, freezeRotation_.y ? 0.0f : 1.0f, freezeRotation_.z ? 0.0f : 1.0f};
}

void RigidBody::applyGravity() {
  bool falls = useGravity_ && !isKinematic_ && physics_;
  body_->setGravity(falls ? toBullet(physics_->gravity()) : btVector3(0, 0, 0));
}

// ---- velocities and forces ------------------------------------------------------------------

Vec3 RigidBody::velocity() const { return toVec3(body_->getLinearVelocity()); }
Vec3 RigidBody::angularVelocity() const { return toVec3(body_->getAngularVelocity()); }

void RigidBody::setVelocity(Vec3 v) {
  if (isKinematic_) return;
  body_->setLinearVelocity(toBullet(v));
  wakeUp();
}

void RigidBody::setAngularVelocity(Vec3 radiansPerSecond) {
  if (isKinematic_) return;
  body_->setAngularVelocity(toBullet(radiansPerSecond * angularFactor()));
  wakeUp();
}

Vec3 RigidBody::pointVelocity(Vec3 worldPoint) const {
  // Bullet wants the offset from the centre of mass along world axes, and adds spin x offset to
  // the linear velocity. A spin of (0, 2, 0) at offset (1, 0, 0) adds (0, 0, -2).
  return toVec3(body_->getVelocityInLocalPoint(toBullet(worldPoint) - body_->getCenterOfMassPosition()));
}

void RigidBody::stop() {
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->clearForces();
  // clearForces() knows only Bullet's sums; torques waiting for the next step are held here.
  pendingAngularAcceleration_ = Vec3(0.0f);
}

void RigidBody::addForce(Vec3 force, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(toBullet(force)); break;
    // Bullet divides by the mass, so it is multiplied in first: 3 m/s^2 on 2 kg is passed as 6 N.
    case ForceMode::Acceleration: body_->applyCentralForce(toBullet(force * mass_)); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(toBullet(force)); break;
    case ForceMode::VelocityChange: body_->applyCentralImpulse(toBullet(force * mass_)); break;
  }
  wakeUp();
}

void RigidBody::addRelativeForce(Vec3 localForce, ForceMode mode) { addForce(rotation() * localForce, mode); }

void RigidBody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  bool massless = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  // Turned into a true force or impulse before the cross product, so that turnFrom() can divide
  // the torque by the inertia. An acceleration of 3 on 2 kg, half a metre off centre and square to
  // the arm, gives a push of 6 and a torque of 3.
  Vec3 push = massless ? force * mass_ : force;
  ForceMode as = instant ? ForceMode::Impulse : ForceMode::Force;
  addForce(push, as);
  addTorque(glm::cross(worldPoint - worldCenterOfMass(), push), as);
}

// Torques change the angular velocity here rather than through Bullet, which masks the
// frozen axes after dividing by the inertia and so lets a tilted body turn about them. The
// free axes respond as if the frozen ones were held by a hinge: through the inverse of the
// inertia over the free axes alone.
Vec3 RigidBody::turnFrom(Vec3 torque) const {
  Vec3 free = angularFactor();
  if (free == Vec3(1.0f)) return toVec3(body_->getInvInertiaTensorWorld() * toBullet(torque));
  const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
  // The diagonal inertia turned into world axes, R * I * R^T; scaled() multiplies the columns of R
  // by the diagonal.
  btMatrix3x3 inertia = basis.scaled(body_->getLocalInertia()) * basis.transpose();
  // Rows and columns of frozen axes become those of the identity, which uncouples them and keeps
  // the matrix invertible. With y frozen, xx, xz, zx and zz stay, yy is 1 and the rest 0; the
  // final product with `free` drops the y torque that the 1 lets through.
  btMatrix3x3 held;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) held[i][j] = free[i] != 0.0f && free[j] != 0.0f ? inertia[i][j] : btScalar(i == j);
  return toVec3(held.inverse() * toBullet(torque)) * free;
}

void RigidBody::addTorque(Vec3 torque, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    // Kept per second and multiplied by dt in beforeStep(), while the two instant modes change the
    // spin now.
    case ForceMode::Force: pendingAngularAcceleration_ += turnFrom(torque); break;
    case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; break;
    case ForceMode::Impulse: setAngularVelocity(angularVelocity() + turnFrom(torque)); break;
    case ForceMode::VelocityChange: setAngularVelocity(angularVelocity() + torque); break;
  }
  // beforeStep() uses the pending sum only on an active body, so without this a torque on a
  // sleeping one would wait.
  wakeUp();
}

void RigidBody::addRelativeTorque(Vec3 localTorque, ForceMode mode) { addTorque(rotation() * localTorque, mode); }

// ---- pose -----------------------------------------------------------------------------------

// Position and rotation apart: the position needs no matrix-to-quaternion conversion, and
// controllers ask for it many times a step.
Vec3 RigidBody::position() const {
  // The object's origin as seen from the mass frame, carried to the world. With the centre of mass
  // 1 m above the origin and an unturned body at height 5, the object is at height 4.
  return toVec3(body_->getWorldTransform() * toBullet(massFrame_.inverse().position));
}

Quat RigidBody::rotation() const {
  return glm::normalize(toQuat(body_->getWorldTransform().getRotation()) * glm::inverse(massFrame_.rotation));
}

Pose RigidBody::objectPose() const { return {position(), rotation()}; }

void RigidBody::placeAt(const Pose& object) {
  btTransform t = toBullet(object * massFrame_);
  body_->setWorldTransform(t);
  // Moving Bullet's previous pose along makes this a jump; otherwise a kinematic body would get a
  // speed from the distance covered.
  body_->setInterpolationWorldTransform(t);
  // The world inertia depends on the rotation, and turnFrom() may read it before the next step.
  body_->updateInertiaTensor();
  placedSinceCheck_ = true;
  if (physics_) physics_->updateBounds(*body_);
}

void RigidBody::placeTriggers() {
  if (triggers_.empty()) return;  // the pose read back costs more than the rest of a move
  Pose object = objectPose();
  for (Collider* t : triggers_) {
    t->object_->setWorldTransform(toBullet(object * t->offset_));
    physics_->updateBounds(*t->object_);
  }
}

void RigidBody::movePosition(Vec3 position) {
  // A target already waiting keeps its rotation, so movePosition() and moveRotation() in the same
  // step combine in either order.
  moveTo({position, kinematicTarget_ ? kinematicTarget_->rotation : rotation()});
}

void RigidBody::moveRotation(Quat rotation) {
  // The position alone is kept: the simulated rotation, costly to read back, is replaced anyway.
  moveTo({kinematicTarget_ ? kinematicTarget_->position : position(), glm::normalize(rotation)});
}

void RigidBody::moveTo(const Pose& object) {
  if (isKinematic_) {
    // Only noted here; beforeStep() carries it out, and a later call before then replaces it.
    kinematicTarget_ = object;
    return;
  }
  placeAt(object);
  placeTriggers();
  wakeUp();
}

void RigidBody::teleport(Vec3 position, Quat rotation) {
  // A waiting target would pull the body away from its new place in the next step.
  kinematicTarget_.reset();
  transform().setPositionAndRotation(position, rotation);
  lastSynced_ = {transform().position(), transform().rotation()};
  stepStart_ = lastSynced_;  // drawn at the new place at once, not swept there
  placeAt(lastSynced_);
  if (isKinematic_) stop();
  placeTriggers();
  wakeUp();
}

Pose RigidBody::drawnPose() const {
  const Pose now{transform().position(), transform().rotation()};
  // A Transform that differs from lastSynced_ was moved by the game since the last step, so it is
  // drawn where it is.
  if (!interpolate_ || !physics_ || now != lastSynced_) return now;
  const float alpha = world().time().fixedStepAlpha;
  // With alpha 0.25, a body that went from x = 0 to x = 4 in the last step is drawn at x = 1.
  return {glm::mix(stepStart_.position, now.position, alpha), slerpRotation(stepStart_.rotation, now.rotation, alpha)};
}

// ---- mass -----------------------------------------------------------------------------------

Vec3 RigidBody::centerOfMass() const { return safeDivide(massFrame_.position, transform().lossyScale()); }

void RigidBody::setCenterOfMass(Vec3 local) {
  customCenterOfMass_ = local;
  if (physics_) rebuild();
}

void RigidBody::resetCenterOfMass() {
  customCenterOfMass_.reset();
  if (physics_) rebuild();
}

Vec3 RigidBody::worldCenterOfMass() const { return toVec3(body_->getCenterOfMassPosition()); }

// ---- sleep ----------------------------------------------------------------------------------

bool RigidBody::isSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

void RigidBody::wakeUp() {
  if (!isKinematic_) body_->activate(true);
}

void RigidBody::sleep() {
  if (isKinematic_) return;
  // Cleared first, so that a later wake does not resume the old motion.
  stop();
  body_->setActivationState(ISLAND_SLEEPING);
}

// ---- simulation -----------------------------------------------------------------------------

void RigidBody::rebuild() {
  // Read before findMassFrame() changes massFrame_; the old Bullet pose read through the new frame
  // would shift the object.
  Pose object = objectPose();
  physics_->removeFromWorld(*body_);
  Pose bodyFrame{transform().position(), transform().rotation()};
  // The offsets come first because findMassFrame() reads them; the compound comes after it because
  // its children are placed relative to the new frame.
  for (Collider* c : members_) c->offset_ = bodyFrame.inverse() * c->shapePose();
  Vec3 inertia = findMassFrame();
  auto compound = std::make_unique<btCompoundShape>();
  // Children are added in the order of members_, so a child index from Bullet also finds the
  // collider.
  for (Collider* c : members_) compound->addChildShape(toBullet(massFrame_.inverse() * c->offset_), c->shape_.get());
  // The body is pointed at the new compound before the old one is destroyed by the assignment
  // below.
  body_->setCollisionShape(compound.get());
  compound_ = std::move(compound);

  if (isKinematic_) {
    body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setMassProps(0, btVector3(0, 0, 0));
    body_->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setMassProps(mass_, toBullet(inertia));
    // Forced, because the plain setter leaves DISABLE_DEACTIVATION in place and a body that was
    // kinematic could then never sleep.
    body_->forceActivationState(ACTIVE_TAG);
  }
  body_->setAngularFactor(toBullet(angularFactor()));
  applyGravity();
  placeAt(object);
  physics_->addToWorld(*this);
  placeTriggers();
}

// Mass is spread over the convex members by the volume of their bounds. The body's frame is
// their principal frame, in which Bullet's diagonal inertia is exact.
Vec3 RigidBody::findMassFrame() {
  btCompoundShape solids(false);
  std::vector<btScalar> masses;
  bool carriesMesh = false;
  for (Collider* c : members_) {
    if (!c->shape_->isConvex()) {
      carriesMesh |= c->shape_->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
      continue;
    }
    solids.addChildShape(toBullet(c->offset_), c->shape_.get());
    // Pushed together with its child, so masses and children keep the same indices when members
    // are skipped.
    masses.push_back(volumeOf(*c->shape_));
  }
  if (carriesMesh && !isKinematic_)
    log::warn("{}: a dynamic body with a triangle-mesh collider: it adds no mass and meets no other mesh; "
              "make the mesh convex or the body kinematic", gameObject().path());

  massFrame_ = {};
  // A solid ball's 2/5 * m * r^2: a mass of 10 gives 1 about each axis. Without convex members
  // this stays, with the centre of mass at the object's origin unless one is set.
  Vec3 inertia(0.4f * mass_ * kBareBodyRadius * kBareBodyRadius);
  if (!masses.empty()) {
    btScalar total = 0;
    for (btScalar m : masses) total += m;
    // Volumes become shares of the mass: 1 and 3 in a body of 8 kg become 2 and 6.
    for (btScalar& m : masses) m *= mass_ / total;
    btTransform principal;
    btVector3 principalInertia;
    solids.calculatePrincipalAxisTransform(masses.data(), principal, principalInertia);
    massFrame_ = toPose(principal);
    inertia = toVec3(principalInertia);
  }
  // Given in local units, so scale is applied here and divided out in centerOfMass(): a height of
  // 1 at scale 2 lies 2 m up.
  if (customCenterOfMass_) massFrame_.position = *customCenterOfMass_ * transform().lossyScale();
  return inertia;
}

// The write-back leaves the Transform exactly at lastSynced_, so any difference is the game's.
void RigidBody::syncFromTransform() {
  Pose now{transform().position(), transform().rotation()};
  if (now == lastSynced_) return;
  lastSynced_ = now;
  // A dynamic body jumps to the new pose at once; a kinematic one takes it as its target and
  // travels there in the coming step.
  moveTo(now);
}

void RigidBody::beforeStep(float dt) {
  // After syncFromTransform, so a move the game made is where drawing starts, not swept over.
  stepStart_ = lastSynced_;
  velocityBeforeStep_ = velocity();
  if (isKinematic_) {
    // Remembered for afterStep(), since the target itself is cleared below.
    movesThisStep_ = kinematicTarget_.has_value();
    if (!movesThisStep_) return;
    // Only the current pose moves: Bullet derives the kinematic velocity from the last one.
    body_->setWorldTransform(toBullet(*kinematicTarget_ * massFrame_));
    kinematicTarget_.reset();
    placeTriggers();
    return;
  }
  movesThisStep_ = body_->isActive();
  if (!movesThisStep_) return;
  // Drag divides the old spin only, and torque is added undamped. With drag 0.5 and dt 0.02, a
  // spin of 10 falls to about 9.9 and a pending 5 rad/s^2 adds 0.1.
  Vec3 spin = angularVelocity() / (1.0f + angularDrag_ * dt) + pendingAngularAcceleration_ * angularFactor() * dt;
  pendingAngularAcceleration_ = Vec3(0.0f);
  // Written to Bullet directly: setVelocity() and setAngularVelocity() wake the body, which
  // restarts its rest timer, and at every step that would keep it from falling asleep.
  body_->setLinearVelocity(toBullet(velocity() / (1.0f + drag_ * dt)));
  body_->setAngularVelocity(toBullet(spin * angularFactor()));
}

void RigidBody::afterStep() {
  // A dynamic body that woke during the step moved too.
  bool moved = movesThisStep_ || (!isKinematic_ && body_->isActive());
  if (!moved) return;
  Pose pose = objectPose();
  transform().setPositionAndRotation(pose.position, pose.rotation);
  // Read back from the Transform, not copied from `pose`, so that any rounding there is not taken
  // for a move by the game in the exact comparison of syncFromTransform().
  lastSynced_ = {transform().position(), transform().rotation()};
  placeTriggers();
}

}  // namespace hs
