#pragma once
// Gamepad controls standing in for keys ("virtual keys"), so keyboard-driven controls also
// work from a pad. Plain data: the game sets a list, content can carry one.

#include "engine/input/gamepad.h"
#include "engine/input/key.h"

#include <vector>

namespace hs {

class Reflector;

// While the control is pushed past the dead zone on any connected pad, the key is held.
struct PadBinding {
  PadControl control = PadControl::A;
  Key key = Key::Space;
  void reflect(Reflector& r);  // "control" and "key", by name
};

}  // namespace hs
