#pragma once
// A commercial break every AdBreakTime seconds of play: a panel counts down WaitTime seconds
// with popping numbers while a bar fills, a black image zooms over the screen, and the ad
// manager is asked for an interstitial; then the count starts again. All of it runs in game
// time, so it stands still while the game is paused or an ad is up.

#include "engine/core/component.h"

namespace hs {

namespace ui {
class Canvas;
class Image;
class Text;
}  // namespace ui

class CommercialBreak : public Component {
  HS_COMPONENT(CommercialBreak)
 public:
  Ref<ui::Canvas> CommercialBreakUI;  // the break panel
  Ref<GameObject> TimerPanel;         // its countdown part
  Ref<ui::Image> BlackImage;          // zoomed over the screen before the ad
  Ref<ui::Image> FillerImage;         // filled during the countdown
  int AdBreakTime = 60;               // seconds of play between breaks
  int WaitTime = 3;                   // seconds of countdown
  Ref<ui::Text> WaitTimeText;         // the countdown number
  float timer = 0.0f;                 // game seconds since the last break
  int waittimer = 0;                  // the countdown value

  void reflect(Reflector& r) override;
  void start() override;
  void update() override;

 private:
  void CountdownStep();
  Sequence BreakSequence();
  void resetCycle();
};

}  // namespace hs
