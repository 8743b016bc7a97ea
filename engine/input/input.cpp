#include "engine/input/input.h"

#include <algorithm>
#include <utility>

namespace hs {

Input::Input(World&) {}

void Input::post(InputEvent event) { pending_.push_back(std::move(event)); }

void Input::run(World&, Phase) {
  for (ButtonState& k : keys_) k.beginFrame();
  for (ButtonState& b : mouseButtons_) b.beginFrame();
  for (Gamepad& p : pads_)
    for (ButtonState& b : p.buttons_) b.beginFrame();
  wheel_ = Vec2(0.0f);
  pointerMovement_ = Vec2(0.0f);
  touchTracker_.beginFrame();

  if (settingsChanged_) {
    settingsChanged_ = false;
    for (Gamepad& p : pads_) p.deadZone_ = deadZone_;
    refreshBoundKeys();
  }
  for (const InputEvent& e : pending_) std::visit([this](const auto& event) { apply(event); }, e);
  pending_.clear();
  touches_ = touchTracker_.touches();
}

const Gamepad* Input::pad(int id) const {
  auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Gamepad& p) { return p.id() == id; });
  return it == pads_.end() ? nullptr : &*it;
}

Gamepad* Input::findPad(int id) { return const_cast<Gamepad*>(std::as_const(*this).pad(id)); }

void Input::setPadBindings(std::vector<PadBinding> bindings) {
  bindings_ = std::move(bindings);
  settingsChanged_ = true;
}

void Input::setDeadZone(float deadZone) {
  deadZone_ = std::clamp(deadZone, 0.0f, 0.95f);
  settingsChanged_ = true;
}

// A key is held while the keyboard or any bound pad control holds it, so letting go of one
// source does not release a key another still holds.
void Input::refreshBoundKeys() {
  std::bitset<kKeyCount> fromPads;
  for (const PadBinding& b : bindings_)
    for (const Gamepad& p : pads_)
      if (p.amount(b.control) > 0.0f) fromPads.set(int(b.key));
  for (int k = 0; k < kKeyCount; ++k) keys_[k].set(keyboardDown_[k] || fromPads[k]);
}

void Input::apply(const KeyEvent& e) {
  keyboardDown_[int(e.key)] = e.down;
  refreshBoundKeys();
}

void Input::apply(const PointerMoveEvent& e) {
  pointerMovement_ += e.movement.value_or(e.position - pointerPosition_);
  pointerPosition_ = e.position;
  touchTracker_.apply(TouchEvent{kMouseTouchId, TouchPhase::Moved, e.position});
}

void Input::apply(const PointerButtonEvent& e) {
  apply(PointerMoveEvent{e.position});
  mouseButtons_[int(e.button)].set(e.down);
  if (e.button == MouseButton::Left)
    touchTracker_.apply(TouchEvent{kMouseTouchId, e.down ? TouchPhase::Began : TouchPhase::Ended, e.position});
}

void Input::apply(const WheelEvent& e) { wheel_ += e.delta; }

void Input::apply(const TouchEvent& e) { touchTracker_.apply(e); }

void Input::apply(const PadConnectEvent& e) {
  if (e.connected) {
    if (!findPad(e.pad)) pads_.emplace_back(e.pad, e.name, deadZone_);
    return;
  }
  std::erase_if(pads_, [&](const Gamepad& p) { return p.id() == e.pad; });
  refreshBoundKeys();  // an unplugged pad lets go of the keys it held
}

// Events from a pad that is not connected (a late event after unplugging) are dropped, so
// they cannot hold a key that nothing would release.
void Input::apply(const PadButtonEvent& e) {
  Gamepad* p = findPad(e.pad);
  if (!p) return;
  p->buttons_[int(e.button)].set(e.down);
  refreshBoundKeys();
}

void Input::apply(const PadAxisEvent& e) {
  Gamepad* p = findPad(e.pad);
  if (!p) return;
  p->rawAxes_[int(e.axis)] = e.value;
  refreshBoundKeys();
}

}  // namespace hs
