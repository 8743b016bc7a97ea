/*
 * Breaks the board on the first hit by an object tagged Player and plays the sound on each such
 * hit. onTriggerEnter() hands the object to OnHit(), which checks the tag and broken_ before
 * Shatter() throws the pieces.
 */
#include "game/props/TargetBoardBreakable.h"

#include "engine/audio/audio_source.h"
#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

#include <algorithm>

namespace hs {

HS_REGISTER_COMPONENT(TargetBoardBreakable);

void TargetBoardBreakable::reflect(Reflector& r) {
  r.field("allRigidBodies", allRigidBodies);
  r.field("BreakSound", BreakSound);
}

void TargetBoardBreakable::onTriggerEnter(Collider& other) { OnHit(other.gameObject()); }

void TargetBoardBreakable::OnHit(GameObject& obj) {
  if (!obj.compareTag("Player")) return;
  if (!broken_) Shatter(obj);
  if (BreakSound) BreakSound->play();
}

void TargetBoardBreakable::Shatter(GameObject& by) {
  broken_ = true;
  const RigidBody* car = by.getComponentInParent<RigidBody>();
  const Vec3 carVelocity = car ? car->velocity() : Vec3(0.0f);
  const Vec3 hit = by.transform().position();
  // The pieces go on to hit the car and the road, so their throw is part of the simulation.
  Random& random = simulationRandom();
  for (auto& piece : allRigidBodies) {
    if (!piece) continue;
    piece->setKinematic(false);
    const Vec3 away = piece->position() - hit;
    const float distance = glm::length(away);
    // The factor is 0.75 at 2 m and 0.5 at 4 m; from 6.8 m on it stays at 0.15, so far pieces
    // still move.
    const float near = std::clamp(1.0f - distance / kBurstReach, 0.15f, 1.0f);
    // A piece almost at the hit point has no usable direction, and dividing by its distance could
    // blow up, so it goes straight up.
    const Vec3 out = distance > 1e-3f ? away / distance : kUp;
    piece->setVelocity(carVelocity * (kCarry * near) + out * (kScatter * near) + kUp * (kLift * near));
    piece->setAngularVelocity(random.onUnitSphere() * (kSpin * near));
  }
}

}  // namespace hs
