#pragma once
// A target board across the road, built of pieces that stand still (kinematic) until the
// player's car drives into it; then every piece falls free under physics and the board
// shatters with a crash. It is never put back together; a second hit only crashes again.

#include "game/props/BreakableBase.h"

#include <vector>

namespace hs {

class AudioSource;
class RigidBody;

class TargetBoardBreakable : public BreakableBase {
  HS_COMPONENT(TargetBoardBreakable)
 public:
  std::vector<Ref<RigidBody>> allRigidBodies;  // the board's pieces, kinematic in the template
  Ref<AudioSource> BreakSound;                 // played on every hit by the player

  void OnHit(GameObject& obj) override;

  void reflect(Reflector& r) override;
  void onTriggerEnter(Collider& other) override;
};

}  // namespace hs
