#pragma once
// What happened on a device, in the engine's own terms. The platform feed and the injector
// both hand these to Input::post, so tests and scripted runs take the players' path.

#include "engine/input/gamepad.h"
#include "engine/input/key.h"
#include "engine/input/pointer.h"
#include "engine/math/math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace hs {

struct KeyEvent {
  Key key;
  bool down;
};

struct PointerMoveEvent {
  Vec2 position;
  // How far the mouse moved, when the platform says: with the cursor locked the position
  // stops at the window's edge while the mouse goes on. Otherwise the step between positions.
  std::optional<Vec2> movement = std::nullopt;
};

struct PointerButtonEvent {
  MouseButton button;
  bool down;
  Vec2 position;  // where the pointer was when the button changed
};

struct WheelEvent {
  Vec2 delta;  // +y scrolls away from the player, +x to the right
};

struct TouchEvent {
  std::int64_t id;
  TouchPhase phase;  // Began, Moved, Ended or Cancelled
  Vec2 position;
};

struct PadConnectEvent {
  int pad;
  bool connected;   // false: the pad was unplugged
  std::string name;
};

struct PadButtonEvent {
  int pad;
  PadButton button;
  bool down;
};

struct PadAxisEvent {
  int pad;
  PadAxis axis;
  float value;  // before the dead zone: sticks -1..1, triggers 0..1
};

using InputEvent = std::variant<KeyEvent, PointerMoveEvent, PointerButtonEvent, WheelEvent, TouchEvent,
                                PadConnectEvent, PadButtonEvent, PadAxisEvent>;

}  // namespace hs
