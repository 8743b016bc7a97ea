#pragma once
// The one instance of a manager class that other code reaches class-wide. It reads as none
// once its object is destroyed, so a manager of an unloaded scene is never reached through a
// dangling pointer, and a later duplicate can see that the slot is taken.

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace hs {

template <class T>
class ClassInstance {
 public:
  static T* get() { return slot().get(); }

  // Takes the slot for `self` unless another live instance holds it; returns whether it did.
  static bool claim(T& self) {
    if (T* held = get(); held && held != &self) return false;
    slot().reset(&self);
    return true;
  }
  static void release(T& self) {
    if (get() == &self) slot().reset();
  }
  // For classes that look themselves up on first use when none is registered.
  static T* getOrFind(World& world) {
    if (!get())
      if (T* found = world.findObjectOfType<T>()) slot().reset(found);
    return get();
  }

 private:
  static Ref<T>& slot() {
    static Ref<T> instance;
    return instance;
  }
};

}  // namespace hs
