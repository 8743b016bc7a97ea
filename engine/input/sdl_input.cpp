/*
 * Translates SDL events into the engine's own input events and posts them to Input, one SDL event
 * per call of feedSdlEvent. Small lookups convert scancodes, mouse buttons and finger positions,
 * and whatever has no counterpart is dropped without a post. SDL reports a controller's buttons
 * and axes only once it is open, so the added event opens the device and the removed event closes
 * it. Those events need initSdlGameControllers to have succeeded. Nothing is stored here: SDL
 * keeps the open controllers, and they are found again by instance id.
 */
#include "engine/input/sdl_input.h"

#include "engine/log/log.h"

#include <algorithm>
#include <optional>

namespace hs {

namespace {

std::optional<Key> keyFor(SDL_Scancode code) {
  // Both enums run from A to Z without gaps, so the offset carries over: SDL_SCANCODE_C is 2 past
  // A and gives Key::C.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return Key(int(Key::A) + (code - SDL_SCANCODE_A));
  // SDL places 0 after 9, while Key has Digit0 before Digit1, so 0 cannot share this offset and is
  // handled in the switch.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return Key(int(Key::Digit1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return Key(int(Key::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    case SDL_SCANCODE_0: return Key::Digit0;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN:
    // Both Enter keys feed the one Key::Enter level, so a release of either counts as its release.
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_INSERT: return Key::Insert;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_PAUSE: return Key::Pause;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_MINUS: return Key::Minus;
    case SDL_SCANCODE_EQUALS: return Key::Equals;
    case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
    case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
    case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return Key::Apostrophe;
    case SDL_SCANCODE_GRAVE: return Key::Grave;
    case SDL_SCANCODE_COMMA: return Key::Comma;
    case SDL_SCANCODE_PERIOD: return Key::Period;
    case SDL_SCANCODE_SLASH: return Key::Slash;
    default: return std::nullopt;
  }
}

std::optional<MouseButton> mouseButtonFor(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_X1: return MouseButton::X1;
    case SDL_BUTTON_X2: return MouseButton::X2;
    default: return std::nullopt;
  }
}

// SDL's controller enums list the common buttons and axes first, in our order.
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT == int(PadButton::DpadRight));
// feedSdlEvent casts SDL's button and axis numbers straight to PadButton and PadAxis, which works
// only while the two orders agree.
static_assert(SDL_CONTROLLER_AXIS_TRIGGERRIGHT == int(PadAxis::RightTrigger));

// SDL's finger positions are fractions of the window; ours are pixels like the mouse's.
std::optional<Vec2> fingerPixels(const SDL_TouchFingerEvent& f) {
  SDL_Window* window = SDL_GetWindowFromID(f.windowID);
  // With no window there is no size to scale by, so feedFinger posts nothing.
  if (!window) return std::nullopt;
  int w = 0, h = 0;
  // SDL gives the window size in the same units as mouse positions, which the drawable size may
  // not match on high-density screens. A finger at (0.5, 0.25) in an 800 by 600 window lands at
  // (400, 150).
  SDL_GetWindowSize(window, &w, &h);
  return Vec2(f.x * float(w), f.y * float(h));
}

void feedFinger(Input& input, const SDL_TouchFingerEvent& f, TouchPhase phase) {
  if (f.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse, already seen as itself
  if (auto at = fingerPixels(f)) input.post(TouchEvent{std::int64_t(f.fingerId), phase, *at});
}

// The device index is good only for opening the controller. Later events name it by its instance
// id, so that is the id posted to Input.
void controllerAdded(Input& input, int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  // No connect event is posted for a controller that fails to open, so Input never lists it.
  if (!controller) {
    log::warn("gamepad {} could not be opened: {}", deviceIndex, SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  const char* name = SDL_GameControllerName(controller);
  // SDL may have no name for the controller and return null, which a std::string cannot be built
  // from.
  input.post(PadConnectEvent{id, true, name ? name : "Gamepad"});
}

void controllerRemoved(Input& input, SDL_JoystickID id) {
  // Balances the open in controllerAdded. The disconnect is posted even when SDL finds no open
  // controller, so Input still forgets the pad and releases the keys it held.
  if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(controller);
  input.post(PadConnectEvent{id, false, {}});
}

}  // namespace

// A failure is logged and reported but stops nothing else: keyboard, mouse and touch events do not
// depend on this subsystem.
bool initSdlGameControllers() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) return true;
  log::warn("gamepads are unavailable: {}", SDL_GetError());
  return false;
}

void feedSdlEvent(Input& input, const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.repeat) return;  // the key is already held
      if (auto key = keyFor(event.key.keysym.scancode)) input.post(KeyEvent{*key, event.type == SDL_KEYDOWN});
      return;

    // SDL also reports touches as a mouse; those are already seen as fingers.
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        input.post(PointerMoveEvent{Vec2(float(event.motion.x), float(event.motion.y)),
                                    Vec2(float(event.motion.xrel), float(event.motion.yrel))});
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      if (auto button = mouseButtonFor(event.button.button))
        input.post(PointerButtonEvent{*button, event.type == SDL_MOUSEBUTTONDOWN,
                                      Vec2(float(event.button.x), float(event.button.y))});
      return;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
      // With flipped ("natural") scrolling SDL reports the opposite signs, and multiplying by -1
      // turns them back, so that +y keeps the meaning WheelEvent gives it.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.post(WheelEvent{Vec2(event.wheel.preciseX, event.wheel.preciseY) * flip});
      return;
    }

    case SDL_FINGERDOWN: feedFinger(input, event.tfinger, TouchPhase::Began); return;
    case SDL_FINGERMOTION: feedFinger(input, event.tfinger, TouchPhase::Moved); return;
    case SDL_FINGERUP: feedFinger(input, event.tfinger, TouchPhase::Ended); return;

    // Here `which` is a device index, while in the other controller events below it is an instance
    // id.
    case SDL_CONTROLLERDEVICEADDED: controllerAdded(input, event.cdevice.which); return;
    case SDL_CONTROLLERDEVICEREMOVED: controllerRemoved(input, event.cdevice.which); return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // SDL numbers further buttons, such as paddles, after the D-pad; they have no PadButton and
      // would index past the pad's button array.
      if (event.cbutton.button < kPadButtonCount)
        input.post(PadButtonEvent{event.cbutton.which, PadButton(event.cbutton.button),
                                  event.type == SDL_CONTROLLERBUTTONDOWN});
      return;
    case SDL_CONTROLLERAXISMOTION:
      // The raw range is -32768..32767; the extra step below zero would overshoot -1.
      if (event.caxis.axis < kPadAxisCount)
        input.post(PadAxisEvent{event.caxis.which, PadAxis(event.caxis.axis),
                                std::max(float(event.caxis.value) / 32767.0f, -1.0f)});
      return;
    default: return;
  }
}

}  // namespace hs
