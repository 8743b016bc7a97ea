/*
 * On each update, checks the bindings in list order against this frame's key edges in Input and
 * invokes their calls.
 */
#include "engine/input/key_actions.h"

#include "engine/input/input.h"

namespace hs {

HS_REGISTER_COMPONENT(KeyActions);

void KeyBinding::reflect(Reflector& r) {
  r.field("key", key);
  r.field("onDown", onDown);
  r.field("onUp", onUp);
}

void KeyActions::reflect(Reflector& r) { r.field("bindings", bindings); }

void KeyActions::update() {
  const Input& input = world().system<Input>();
  for (const KeyBinding& b : bindings) {
    // Both edges can show in one frame, when a held key is released and pressed again between
    // frames; onDown then runs first.
    if (input.wentDown(b.key)) b.onDown.invoke();
    if (input.wentUp(b.key)) b.onUp.invoke();
  }
}

}  // namespace hs
