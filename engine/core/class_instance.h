#pragma once
// The one instance of a manager class that other code reaches class-wide, held by its world,
// so two worlds in one process each have their own. It reads as none once its object is
// destroyed, so a manager of an unloaded scene is never reached through a dangling pointer,
// and a later duplicate can see that the slot is taken.

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace hs {

template <class T>
class ClassInstance {
 public:
  static T* get(World& world) { return static_cast<T*>(slot(world).get()); }

  // Takes the slot for `self` unless another live instance holds it; returns whether it did.
  static bool claim(T& self) {
    World& world = self.world();
    if (T* held = get(world); held && held != &self) return false;
    slot(world).reset(&self);
    return true;
  }
  static void release(T& self) {
    if (get(self.world()) == &self) slot(self.world()).reset();
  }
  // For classes that look themselves up on first use when none is registered.
  static T* getOrFind(World& world) {
    if (!get(world))
      if (T* found = world.findObjectOfType<T>()) slot(world).reset(found);
    return get(world);
  }

 private:
  static Ref<Object>& slot(World& world) { return world.instanceSlot<T>(); }
};

}  // namespace hs
