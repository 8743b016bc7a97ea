#pragma once
// One on/off control seen frame by frame: held, and the frames it went down and up. Every
// press is seen for at least one frame: a press and release between two frames reads as
// went-down (and held) in the first frame and went-up in the next.

namespace hs {

class ButtonState {
 public:
  bool held() const { return held_; }
  bool wentDown() const { return wentDown_; }
  bool wentUp() const { return wentUp_; }
  // The control's level after the latest event; differs from held() in the frame of a tap.
  bool pressed() const { return pressed_; }

  void set(bool pressed);  // an event: repeats of the current level change nothing
  void beginFrame();       // clears last frame's edges and lands a release held back by a tap

 private:
  bool pressed_ = false;
  bool held_ = false;
  bool wentDown_ = false;
  bool wentUp_ = false;
};

}  // namespace hs
