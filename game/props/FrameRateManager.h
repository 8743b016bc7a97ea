#pragma once
// A frame-rate limiter for looking at a level at a steady rate whatever the machine: at the
// end of each frame it waits until the next frame's moment, sleeping whole milliseconds and
// spinning the last 10 ms, since a sleep can overshoot by a scheduler tick.

#include "engine/core/component.h"
#include "engine/sequence/sequence.h"

#include <chrono>
#include <memory>

namespace hs {

// Real time as the limiter reads and spends it; tests hand in their own.
class LimiterClock {
 public:
  virtual ~LimiterClock() = default;
  virtual double now() = 0;  // seconds
  virtual void sleep(std::chrono::milliseconds duration) = 0;
};

// The machine's steady clock and the thread's sleep.
std::shared_ptr<LimiterClock> systemLimiterClock();

class FrameRateManager : public Component {
  HS_COMPONENT(FrameRateManager)
 public:
  int MaxRate = 9999;             // frames per second the app loop may run at: no cap of its own
  float TargetFrameRate = 60.0f;  // frames per second this limiter holds to
  double currentFrameTime = 0.0;  // seconds of real time: when the next frame may start
  std::shared_ptr<LimiterClock> clock = systemLimiterClock();

  void reflect(Reflector& r) override;
  void awake() override;
  // Waits out the rest of the frame begun at currentFrameTime and moves on to the next.
  void HoldFrame();

 private:
  Sequence LimitFrames();
};

}  // namespace hs
