/*
 * Turns raw stick and trigger readings into values with the dead zone taken out, and measures any
 * control, button or axis direction, as one amount. Input writes the raw state and later asks
 * amount whether a bound key is held. Buttons are answered from held, and the rest go through
 * axisDirection and then axis, so key bindings and direct axis reads share one dead zone.
 */
#include "engine/input/gamepad.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace hs {

namespace {
constexpr std::string_view kPadControlNames[] = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder",
    "RightShoulder", "DpadUp", "DpadDown", "DpadLeft", "DpadRight",
    "LeftStickLeft", "LeftStickRight", "LeftStickUp", "LeftStickDown",
    "RightStickLeft", "RightStickRight", "RightStickUp", "RightStickDown",
    "LeftTrigger", "RightTrigger",
};
static_assert(std::size(kPadControlNames) == int(PadControl::RightTrigger) + 1, "one name per control");
static_assert(int(PadControl::DpadRight) == int(PadButton::DpadRight), "buttons lead, in PadButton order");

struct AxisDirection {
  PadAxis axis;
  float sign;
};
AxisDirection axisDirection(PadControl c) {
  switch (c) {
    case PadControl::LeftStickLeft: return {PadAxis::LeftX, -1};
    case PadControl::LeftStickRight: return {PadAxis::LeftX, 1};
    case PadControl::LeftStickUp: return {PadAxis::LeftY, -1};
    case PadControl::LeftStickDown: return {PadAxis::LeftY, 1};
    case PadControl::RightStickLeft: return {PadAxis::RightX, -1};
    case PadControl::RightStickRight: return {PadAxis::RightX, 1};
    case PadControl::RightStickUp: return {PadAxis::RightY, -1};
    case PadControl::RightStickDown: return {PadAxis::RightY, 1};
    case PadControl::LeftTrigger: return {PadAxis::LeftTrigger, 1};
    case PadControl::RightTrigger: return {PadAxis::RightTrigger, 1};
    default: return {PadAxis::LeftX, 0};  // a button: no axis moves it
  }
}
}  // namespace

std::span<const std::string_view> enumNames(PadControl) { return kPadControlNames; }

float Gamepad::axis(PadAxis a) const {
  const float raw = rawAxes_[int(a)];
  const float beyond = std::abs(raw) - deadZone_;
  if (beyond <= 0.0f) return 0.0f;
  // Rescales the travel left beyond the dead zone, so the value grows from 0 instead of jumping:
  // with a zone of 0.25, a raw -0.625 gives 0.375 / 0.75 = 0.5, returned as -0.5. Input keeps the
  // zone at 0.95 or less, so the divisor stays positive.
  return std::copysign(std::min(beyond / (1.0f - deadZone_), 1.0f), raw);
}

float Gamepad::amount(PadControl c) const {
  if (int(c) < kPadButtonCount) return held(PadButton(int(c))) ? 1.0f : 0.0f;
  const AxisDirection d = axisDirection(c);
  // A push the other way comes out negative and is cut to 0: with LeftX at -0.5, LeftStickLeft is
  // 0.5 and LeftStickRight is 0.
  return std::max(axis(d.axis) * d.sign, 0.0f);
}

}  // namespace hs
