#pragma once
// The player's controls as the game reads them each frame: keys, mouse, touches and gamepads.
// Events arrive between frames (from the platform feed or an injector) and are applied
// together at the start of the next frame, so a whole frame sees one consistent state:
// went-down and went-up are true for exactly one frame, and held is the state after them.
// A press and release between two frames still reads as went-down in the first frame and
// went-up in the next, so a short tap is never lost.
//
// One per world: world.system<Input>().

#include "engine/core/world.h"
#include "engine/input/button_state.h"
#include "engine/input/gamepad.h"
#include "engine/input/input_event.h"
#include "engine/input/key.h"
#include "engine/input/pad_binding.h"
#include "engine/input/pointer.h"
#include "engine/input/touch_tracker.h"

#include <array>
#include <bitset>
#include <vector>

namespace hs {

class Input : public WorldSystem {
 public:
  explicit Input(World& world);

  void post(InputEvent event);  // applied at the start of the next frame
  void run(World& world, Phase phase) override;  // Input: applies the events posted since the last frame

  // Keys, from the keyboard or from a pad control bound to them.
  bool held(Key key) const { return keys_[int(key)].held(); }
  bool wentDown(Key key) const { return keys_[int(key)].wentDown(); }
  bool wentUp(Key key) const { return keys_[int(key)].wentUp(); }

  // The mouse.
  Vec2 pointerPosition() const { return pointerPosition_; }
  bool held(MouseButton b) const { return mouseButtons_[int(b)].held(); }
  bool wentDown(MouseButton b) const { return mouseButtons_[int(b)].wentDown(); }
  bool wentUp(MouseButton b) const { return mouseButtons_[int(b)].wentUp(); }
  Vec2 wheel() const { return wheel_; }  // scrolled this frame
  Vec2 pointerMovement() const { return pointerMovement_; }  // pixels moved this frame, y down

  // Fingers on the screen, and the mouse while its left button is down (id kMouseTouchId).
  const std::vector<Touch>& touches() const { return touches_; }

  // Connected gamepads, in the order they were plugged in; valid until the next frame.
  const std::vector<Gamepad>& pads() const { return pads_; }
  const Gamepad* pad(int id) const;  // null when not connected

  // Pad controls that hold keys; none until the game sets its own. Like the
  // dead zone, a change takes effect at the start of the next frame.
  void setPadBindings(std::vector<PadBinding> bindings);
  const std::vector<PadBinding>& padBindings() const { return bindings_; }
  // How far a stick or trigger must move before it counts, as a fraction of its travel.
  void setDeadZone(float deadZone);  // clamped to [0, 0.95]
  float deadZone() const { return deadZone_; }

 private:
  void apply(const KeyEvent& e);
  void apply(const PointerMoveEvent& e);
  void apply(const PointerButtonEvent& e);
  void apply(const WheelEvent& e);
  void apply(const TouchEvent& e);
  void apply(const PadConnectEvent& e);
  void apply(const PadButtonEvent& e);
  void apply(const PadAxisEvent& e);
  Gamepad* findPad(int id);
  void refreshBoundKeys();

  std::vector<InputEvent> pending_;
  std::array<ButtonState, kKeyCount> keys_{};
  std::bitset<kKeyCount> keyboardDown_;  // the keyboard's own level, apart from pad bindings
  std::array<ButtonState, kMouseButtonCount> mouseButtons_{};
  Vec2 pointerPosition_{0.0f};
  Vec2 wheel_{0.0f};
  Vec2 pointerMovement_{0.0f};
  TouchTracker touchTracker_;
  std::vector<Touch> touches_;  // this frame's view of touchTracker_
  std::vector<Gamepad> pads_;
  std::vector<PadBinding> bindings_;
  float deadZone_ = kDefaultDeadZone;
  bool settingsChanged_ = false;  // bindings or dead zone, not yet applied
};

}  // namespace hs
