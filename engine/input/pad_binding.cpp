/*
 * Gives a binding's two fields the names that content uses.
 */
#include "engine/input/pad_binding.h"

#include "engine/content/reflect.h"

namespace hs {

void PadBinding::reflect(Reflector& r) {
  r.field("control", control);
  r.field("key", key);
}

}  // namespace hs
