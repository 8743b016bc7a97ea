#pragma once
// A simulated body: the colliders on its object and below it (down to the next RigidBody)
// give it its shape, its centre of mass and its inertia; its mass is spread over them by
// volume. Dynamic bodies move under gravity, forces and contacts and write their pose back to
// the Transform after each step; kinematic bodies move only where they are told and push
// dynamic bodies out of their way.
//
// Units: metres, seconds, kilograms; angular velocities are radians per second, as torques
// produce them, not degrees. Frozen rotation axes are world axes.
//
// Drawing: physics steps at a fixed rate that frames do not keep to, so an interpolated body
// is drawn between the poses it had before and after the last step, by how far game time has
// gone into the next one: it moves evenly at any frame rate, one step behind the simulation.
// Game code keeps reading the Transform, which holds the simulated pose. A teleport, or a move
// of the Transform by the game, is drawn as the jump it is.
//
// Drag: at each step, before forces act, velocity is divided by (1 + drag * dt) and angular
// velocity by (1 + angularDrag * dt). With no forces a body at v has v / (1 + drag * dt)^n
// after n steps, whatever the drag.

#include "engine/core/component.h"
#include "engine/physics/pose.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class btCompoundShape;
class btRigidBody;

namespace hs {

class Collider;
class PhysicsWorld;

enum class ForceMode {
  Force,           // newtons (N m for torques), over the next step
  Acceleration,    // m/s^2 (rad/s^2), over the next step, whatever the mass
  Impulse,         // N s (N m s), at once
  VelocityChange,  // m/s (rad/s), at once, whatever the mass
};
std::span<const std::string_view> enumNames(ForceMode);

// One switch per world axis.
struct AxisFlags {
  bool x = false;
  bool y = false;
  bool z = false;
  void reflect(Reflector& r);
  friend bool operator==(const AxisFlags&, const AxisFlags&) = default;
};

class RigidBody final : public Component {
  HS_COMPONENT(RigidBody)
 public:
  RigidBody();
  ~RigidBody() override;

  float mass() const { return mass_; }
  void setMass(float kilograms);
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  // Switching either way wakes the body and starts it from rest.
  void setKinematic(bool on);
  AxisFlags freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(AxisFlags axes);
  // On by default, for kinematic bodies too: one moved with movePosition travels in steps
  // just as a dynamic one does, and a car riding it must not shake against it.
  bool interpolate() const { return interpolate_; }
  void setInterpolate(bool on) { interpolate_ = on; }

  // Velocities; a kinematic body reports the speed of its last move and ignores setting.
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 radiansPerSecond);
  // Velocity of the body's material at a world point.
  Vec3 pointVelocity(Vec3 worldPoint) const;

  // Forces act on dynamic bodies only; each one wakes the body.
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);

  // The object's pose as simulated, ahead of the Transform between a move and the next step.
  Vec3 position() const;
  Quat rotation() const;
  // Kinematic bodies travel there during the next step, pushing what is in the way. Dynamic
  // bodies are placed there at once, keeping their velocity.
  void movePosition(Vec3 position);
  void moveRotation(Quat rotation);
  // Places the body and its Transform at once, keeping velocity (a kinematic body stops).
  void teleport(Vec3 position, Quat rotation);
  // Where the object is drawn this frame: between its last two step poses when interpolated
  // and still where the last step left it, else the Transform's pose.
  Pose drawnPose() const;
  // Whether the last step moved the body; only such bodies are drawn off their Transform.
  bool movedInLastStep() const { return stepStart_ != lastSynced_; }

  // Centre of mass in the object's local space; found from the colliders unless set.
  Vec3 centerOfMass() const;
  void setCenterOfMass(Vec3 local);
  void resetCenterOfMass();
  Vec3 worldCenterOfMass() const;

  // A body falls asleep after resting for about two seconds; any force, velocity or
  // kinematic change wakes it.
  bool isSleeping() const;
  void wakeUp();
  void sleep();

  // Where the body is put back, at rest, should its simulated state ever turn non-finite (see
  // body_recovery.cpp); without one, or when it has nothing to say, the last finite pose.
  void setRecoveryPoint(std::function<std::optional<Pose>()> where) { recoveryPoint_ = std::move(where); }

  // The solid colliders that make up the body, in compound order.
  const std::vector<Collider*>& colliders() const { return members_; }

  void reflect(Reflector& r) override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;

  // Remakes the compound, the mass properties and the Bullet flags from the fields and the
  // member colliders, keeping the object where it is.
  void rebuild();
  Vec3 findMassFrame();               // sets massFrame_ from the members; returns the inertia
  void keepInRange();                 // clamps the fields content or code may have set
  void applyGravity();
  Vec3 angularFactor() const;         // 0 on frozen axes, 1 on free ones
  Vec3 turnFrom(Vec3 torqueImpulse) const;  // the change of angular velocity it gives
  void stop();                        // no velocity, no pending force

  Pose objectPose() const;            // the object's pose as simulated
  void placeAt(const Pose& object);   // at once, velocity untouched
  void moveTo(const Pose& object);    // movePosition and moveRotation in one
  void placeTriggers();               // after the body moved

  // The PhysicsWorld calls these around each step.
  void syncFromTransform();
  void beforeStep(float dt);
  void afterStep();
  bool recoverIfNonFinite();  // after the world step, before afterStep; true when it had to

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  AxisFlags freezeRotation_;
  bool interpolate_ = true;
  std::optional<Vec3> customCenterOfMass_;  // object-local, scaled

  // Simulation state. The Bullet body's frame is the principal frame at the centre of mass.
  PhysicsWorld* physics_ = nullptr;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> members_;         // solid colliders, by compound child index
  std::vector<Collider*> triggers_;        // trigger colliders riding along
  Pose massFrame_;                         // the Bullet body's frame in the object's
  Pose lastSynced_;                        // the pose the Transform was last given or read at
  Pose stepStart_;                         // lastSynced_ as the last step began: drawn from there
  int layer_ = 0;                          // the object's layer when last filtered
  std::optional<Pose> kinematicTarget_;    // where a kinematic body goes in the next step
  Vec3 pendingAngularAcceleration_{0.0f};  // torques for the next step, divided by inertia
  Vec3 velocityBeforeStep_{0.0f};          // for the relative velocity of new contacts
  bool movesThisStep_ = false;             // so the step's result goes to the Transform
  bool placedSinceCheck_ = true;           // placed outside a step since the last finiteness check

  // Recovery from a non-finite state.
  std::function<std::optional<Pose>()> recoveryPoint_;
  bool reportedNonFinite_ = false;         // logged once per body
};

}  // namespace hs
