#pragma once
// A prop group's trigger area. Its props stand frozen (kinematic, costing no physics) until the
// player's car drives in; then they fall, tumble and can be pushed. Once the car has left and
// `Time` has passed they are cleared away one a frame, and after another `Time` the area
// itself switches off. Opponents pass through without waking anything.

#include "engine/core/component.h"
#include "engine/sequence/sequence.h"

#include <vector>

namespace hs {

class RigidBody;

class PhysicalObjectHandler : public Component {
  HS_COMPONENT(PhysicalObjectHandler)
 public:
  Ref<GameObject> AreaCollider;          // the trigger area, switched off at the end
  std::vector<Ref<RigidBody>> RigidBodies;  // the group's props, kinematic in the template
  float Time = 5.0f;                     // seconds before clearing, and again before the area goes

  void reflect(Reflector& r) override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

  // Every exit of the player starts its own run; a return meanwhile does not stop it.
  Sequence PhysicsDisabler();

 private:
  void setKinematic(bool on);
};

}  // namespace hs
