#pragma once
// Something the player's car can break: the trigger around it reports each hit, and each kind
// of breakable decides what a hit by that object does.

#include "engine/core/component.h"

namespace hs {

class BreakableBase : public Component {
 public:
  // A hit by `obj`, the object of the collider that entered.
  virtual void OnHit(GameObject& obj) = 0;
  // Prepares the breakable; nothing to do unless a kind needs it.
  virtual void SetUp() {}
};

}  // namespace hs
