#pragma once
// Plays the player's part for tests, the autopilot and scripted runs. Everything goes through
// Input::post like real device events, so it is seen at the start of the next frame.

#include "engine/input/input.h"

#include <string>

namespace hs {

class InputInjector {
 public:
  explicit InputInjector(Input& input) : input_(input) {}

  void keyDown(Key key);
  void keyUp(Key key);
  void tap(Key key);  // down and up before the same frame: went-down now, went-up the frame after

  void pointerMove(Vec2 position);
  void pointerDown(Vec2 position, MouseButton button = MouseButton::Left);
  void pointerUp(Vec2 position, MouseButton button = MouseButton::Left);
  void wheel(Vec2 delta);

  void touchBegin(std::int64_t id, Vec2 position);
  void touchMove(std::int64_t id, Vec2 position);
  void touchEnd(std::int64_t id, Vec2 position);
  void touchCancel(std::int64_t id, Vec2 position);

  void padConnect(int pad, std::string name = "Injected pad");
  void padDisconnect(int pad);
  void padButton(int pad, PadButton button, bool down);
  void padAxis(int pad, PadAxis axis, float value);  // before the dead zone

 private:
  Input& input_;
};

}  // namespace hs
