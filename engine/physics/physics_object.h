#pragma once
// What a Bullet collision object stands for. Bodies and standalone colliders tag their
// objects, so that contacts, rays and the pair filter can find their way back to components.

#include <cstdint>

class btCollisionObject;

namespace hs {

class Collider;
class RigidBody;

void tagAsCollider(btCollisionObject& object, Collider& collider);
void tagAsBody(btCollisionObject& object, RigidBody& body);

// The collider of the object's shape; for a body's compound, of its child shape `child`.
Collider* colliderAt(const btCollisionObject& object, int child);
// The body the object moves with; null for a static collider.
RigidBody* bodyOf(const btCollisionObject& object);
bool isTrigger(const btCollisionObject& object);
// The layer pairs are filtered by: the body's object's for a compound, else the collider's.
int layerOf(const btCollisionObject& object);
// The layer bits of every collider in the object: a ray whose mask has none of them can
// hit nothing there.
std::uint32_t colliderLayers(const btCollisionObject& object);
// The mask bit of a layer; none for a layer outside 0..31, which nothing meets.
inline std::uint32_t layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

}  // namespace hs
