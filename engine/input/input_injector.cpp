/*
 * Wraps each call's arguments in an input event and queues it, so calls made between two frames
 * are applied in call order within one run.
 */
#include "engine/input/input_injector.h"

namespace hs {

void InputInjector::keyDown(Key key) { input_.post(KeyEvent{key, true}); }
void InputInjector::keyUp(Key key) { input_.post(KeyEvent{key, false}); }
// On a key the keyboard already holds, the press changes nothing and the release lets go in that
// same frame, unless a bound pad control still holds it.
void InputInjector::tap(Key key) {
  keyDown(key);
  keyUp(key);
}

// Leaves the movement unset, so Input takes the step from the last position: going from (10, 10)
// to (15, 10) adds (5, 0).
void InputInjector::pointerMove(Vec2 position) { input_.post(PointerMoveEvent{position}); }
void InputInjector::pointerDown(Vec2 position, MouseButton button) {
  input_.post(PointerButtonEvent{button, true, position});
}
void InputInjector::pointerUp(Vec2 position, MouseButton button) {
  input_.post(PointerButtonEvent{button, false, position});
}
void InputInjector::wheel(Vec2 delta) { input_.post(WheelEvent{delta}); }

void InputInjector::touchBegin(std::int64_t id, Vec2 position) {
  input_.post(TouchEvent{id, TouchPhase::Began, position});
}
void InputInjector::touchMove(std::int64_t id, Vec2 position) {
  input_.post(TouchEvent{id, TouchPhase::Moved, position});
}
void InputInjector::touchEnd(std::int64_t id, Vec2 position) {
  input_.post(TouchEvent{id, TouchPhase::Ended, position});
}
void InputInjector::touchCancel(std::int64_t id, Vec2 position) {
  input_.post(TouchEvent{id, TouchPhase::Cancelled, position});
}

// Has to come before the pad's buttons and axes, since Input drops events from an id it does not
// know. Connecting an id that is already present changes nothing.
void InputInjector::padConnect(int pad, std::string name) {
  input_.post(PadConnectEvent{pad, true, std::move(name)});
}
void InputInjector::padDisconnect(int pad) { input_.post(PadConnectEvent{pad, false, {}}); }
void InputInjector::padButton(int pad, PadButton button, bool down) {
  input_.post(PadButtonEvent{pad, button, down});
}
// The value stays in force until the next one for this axis, so a script lets go by sending 0.
void InputInjector::padAxis(int pad, PadAxis axis, float value) {
  input_.post(PadAxisEvent{pad, axis, value});
}

}  // namespace hs
