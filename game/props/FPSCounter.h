#pragma once
// Frames per second on a label ("58 FPS"), counted over half-second periods of real time, so
// it reads the same paused or in slow motion.

#include "engine/core/component.h"

namespace hs {

namespace ui {
class Text;
}

class FPSCounter : public Component {
  HS_COMPONENT(FPSCounter)
 public:
  static constexpr double kPeriod = 0.5;  // seconds of real time per reading

  int m_FpsAccumulator = 0;     // frames counted in the current period
  double m_FpsNextPeriod = 0.0;  // real time at which the period ends
  int m_CurrentFps = 0;
  ui::Text* m_Text = nullptr;   // the label on the same object

  void start() override;
  void update() override;
};

}  // namespace hs
