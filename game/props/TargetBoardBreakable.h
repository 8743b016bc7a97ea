#pragma once
// A target board across the road, built of pieces that stand still (kinematic) until the
// player's car drives into it; then every piece falls free under physics and the board
// shatters with a crash. Loose pieces stacked edge to edge would only stand there with a
// car-shaped hole in them, so the hit also throws them: along with the car, out from where it
// struck, up and tumbling, the nearest hardest. It is never put back together; a second hit
// only crashes again.

#include "game/props/BreakableBase.h"

#include <vector>

namespace hs {

class AudioSource;
class RigidBody;

class TargetBoardBreakable : public BreakableBase {
  HS_COMPONENT(TargetBoardBreakable)
 public:
  static constexpr float kBurstReach = 8.0f;  // metres from the hit at which the throw is weakest
  static constexpr float kCarry = 0.7f;       // share of the car's velocity the nearest piece takes
  static constexpr float kScatter = 4.0f;     // m/s out from the hit, at the hit
  static constexpr float kLift = 2.0f;        // m/s up, at the hit
  static constexpr float kSpin = 6.0f;        // rad/s of tumble, at the hit

  std::vector<Ref<RigidBody>> allRigidBodies;  // the board's pieces, kinematic in the template
  Ref<AudioSource> BreakSound;                 // played on every hit by the player

  void OnHit(GameObject& obj) override;

  void reflect(Reflector& r) override;
  void onTriggerEnter(Collider& other) override;

 private:
  void Shatter(GameObject& by);

  bool broken_ = false;
};

}  // namespace hs
