#pragma once
// What a contact message carries. Each side of a touching pair gets its own view: `collider`
// is always the other side, and normals point from the other side towards the receiver.

#include "engine/math/math.h"

#include <vector>

namespace hs {

class Collider;
class GameObject;
class RigidBody;

struct ContactPoint {
  Vec3 point{0.0f};      // midway between the two surfaces
  Vec3 normal{0.0f};     // unit, from the other collider towards this one
  float separation = 0;  // negative while the shapes overlap
};

struct Collision {
  Collider* collider = nullptr;     // the other collider
  RigidBody* body = nullptr;        // the other collider's body; null for a static collider
  GameObject* gameObject = nullptr; // the other collider's object
  std::vector<ContactPoint> contacts;  // empty in exit messages
  // The other side's velocity minus this side's, taken before the step that found the
  // contact, so an impact reads at full speed although the solver has already stopped it.
  Vec3 relativeVelocity{0.0f};
};

}  // namespace hs
