#pragma once
// The base of every collider. A collider belongs to the nearest enabled RigidBody on its own
// object or above it and moves with that body; with no body above it, it is static. Solid
// colliders of a body form one compound shape; triggers never push and are simulated on
// their own, following their body. Scale comes from the object's lossy scale and is built
// into the shape.
//
// Colliders join the simulation when enabled in an active object and leave when disabled,
// deactivated or destroyed; leaving sends exit messages for every pair it was in.

#include "engine/core/component.h"
#include "engine/physics/pose.h"

#include <cstdint>
#include <memory>
#include <optional>

class btCollisionObject;
class btCollisionShape;

namespace hs {

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
 public:
  Collider();  // out of line, with the destructor: Bullet types stay incomplete here
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool on);
  // The body this collider moves with; null for a static collider or one not simulated.
  RigidBody* attachedRigidBody() const { return body_; }

  void reflect(Reflector& r) override;
  void onEnable() override;
  void onDisable() override;

 protected:
  // The shape at the object's world scale, centred on the collider's own origin.
  virtual std::unique_ptr<btCollisionShape> buildShape(Vec3 scale) = 0;
  // Where the shape's origin sits in the object's local (scaled) space.
  virtual Vec3 localCenter() const { return Vec3(0.0f); }
  // Subclasses call this when a field that shapes the collider changes.
  void shapeChanged();

 private:
  friend class PhysicsWorld;
  friend class RigidBody;

  Pose shapePose() const;  // the shape's world placement, from the transform

  bool isTrigger_ = false;

  // Simulation state, held while the collider is part of a PhysicsWorld.
  PhysicsWorld* physics_ = nullptr;
  RigidBody* body_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // static colliders and triggers stand alone
  Vec3 shapeScale_{1.0f};                      // the scale shape_ was built for
  Pose offset_;                                // shape placement relative to the body's object
  int layer_ = 0;                              // the object's layer when last filtered
  // The local changes of the Transforms from this one up to the body's when the collider's place on
  // the body was last read; none until it is.
  std::optional<std::uint32_t> placedBy_;
  int raySlot_ = -1;                           // a static solid collider's slot among rays' statics
  bool watched_ = false;                       // static, so its Transform tells of changes
};

}  // namespace hs
