#pragma once
// A second frame-rate readout, in game time: a sample of the frame time every 0.6 s, or
// "Pause" while the game runs slowed, stopped or sped up (a reading then means nothing). It
// writes a label on its object, which the debug overlay places at x 10, y 80 from the
// screen's top left, 200 by 50, on a canvas above every other.

#include "engine/core/component.h"
#include "engine/sequence/sequence.h"

#include <string>

namespace hs {

namespace ui {
class Text;
}

class Fps : public Component {
  HS_COMPONENT(Fps)
 public:
  std::string label;   // the text shown
  float count = 0.0f;  // the last frames-per-second sample

  void start() override;

 private:
  Sequence Sample();
};

}  // namespace hs
