/*
 * Reads the list of pad bindings from content and passes it to the input system of the given
 * world.
 */
#include "game/driving/PadBindingSet.h"

#include "engine/content/content_library.h"
#include "engine/input/input.h"

namespace hs {

HS_REGISTER_ASSET(PadBindingSet);

void PadBindingSet::reflect(Reflector& r) { r.field("bindings", bindings); }

void PadBindingSet::apply(World& world) {
  world.system<Input>().setPadBindings(world.system<ContentLibrary>().asset<PadBindingSet>(kContentPath).bindings);
}

}  // namespace hs
