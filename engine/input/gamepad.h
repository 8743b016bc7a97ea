#pragma once
// A game controller in the common layout (A at the bottom of the face buttons, two sticks,
// two analogue triggers), as the desktop's controller database maps every pad it knows.

#include "engine/input/button_state.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace hs {

enum class PadButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
};
inline constexpr int kPadButtonCount = int(PadButton::DpadRight) + 1;

// Sticks read -1..1 with y growing downwards; triggers read 0..1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kPadAxisCount = int(PadAxis::RightTrigger) + 1;

// Anything on a pad that can be bound to a key: every button, each direction of each stick,
// and the triggers. The buttons come first, in PadButton order.
enum class PadControl {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  LeftStickLeft, LeftStickRight, LeftStickUp, LeftStickDown,
  RightStickLeft, RightStickRight, RightStickUp, RightStickDown,
  LeftTrigger, RightTrigger,
};
std::span<const std::string_view> enumNames(PadControl);

inline constexpr float kDefaultDeadZone = 0.25f;

class Gamepad {
 public:
  Gamepad(int id, std::string name, float deadZone) : id_(id), name_(std::move(name)), deadZone_(deadZone) {}

  int id() const { return id_; }  // the platform's id for this connection
  const std::string& name() const { return name_; }

  bool held(PadButton b) const { return buttons_[int(b)].held(); }
  bool wentDown(PadButton b) const { return buttons_[int(b)].wentDown(); }
  bool wentUp(PadButton b) const { return buttons_[int(b)].wentUp(); }
  // 0 inside the dead zone, then rising to full travel, so small drift never moves anything.
  float axis(PadAxis a) const;
  // How far a control is pushed, 0..1 after the dead zone (a button is 0 or 1).
  float amount(PadControl c) const;

 private:
  friend class Input;
  int id_;
  std::string name_;
  float deadZone_;
  std::array<ButtonState, kPadButtonCount> buttons_{};
  std::array<float, kPadAxisCount> rawAxes_{};  // as last reported, before the dead zone
};

}  // namespace hs
