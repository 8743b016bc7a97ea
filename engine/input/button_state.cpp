#include "engine/input/button_state.h"

namespace hs {

void ButtonState::set(bool pressed) {
  if (pressed == pressed_) return;
  pressed_ = pressed;
  if (pressed) {
    if (held_) return;  // pressed again before a held-back release landed: it never lets go
    held_ = true;
    wentDown_ = true;
  } else if (!wentDown_) {
    held_ = false;
    wentUp_ = true;
  }
  // A release in the frame of its press waits for beginFrame, so the press is not lost.
}

void ButtonState::beginFrame() {
  wentDown_ = false;
  wentUp_ = false;
  if (held_ && !pressed_) {
    held_ = false;
    wentUp_ = true;
  }
}

}  // namespace hs
