#pragma once
// UI built from code rather than content (what a service draws of its own, a hierarchy a
// component sets up when none was assigned): a child object with a layout rectangle, to which
// the caller adds its graphics.

#include "engine/math/math.h"

#include <string>

namespace hs {
class GameObject;
}

namespace hs::ui {

class UiRect;

// A 100 x 100 rectangle centred in its parent, as a new UiRect starts.
UiRect& createUiElement(std::string name, GameObject& parent);
// Stretches the rectangle over its whole parent.
void fillParent(UiRect& rect);
// Both anchors at `anchor`, the pivot there too, at that spot of the parent with this size.
void pinTo(UiRect& rect, Vec2 anchor, Vec2 size);

}  // namespace hs::ui
