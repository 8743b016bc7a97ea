#pragma once
// Holds the frame rate to a target when the display's refresh does not: at the end of each
// frame it says how long to sleep so frames begin one period apart. A frame that ran late
// starts the next period from now rather than rushing to catch up.

#include <chrono>
#include <optional>

namespace hs {

class FrameLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  // 0 or negative: unlimited.
  explicit FrameLimiter(int targetFrameRate = 0) { setTargetFrameRate(targetFrameRate); }
  void setTargetFrameRate(int framesPerSecond);
  int targetFrameRate() const { return target_; }

  // Called once as each frame ends, `now` being that moment. Zero when unlimited, when vsync
  // paces the frames or on the first frame.
  Clock::duration endFrame(Clock::time_point now, bool vsync);
  // endFrame at this moment, then sleeps that long.
  void sleepRemainder(bool vsync);

 private:
  int target_ = 0;
  Clock::duration period_{};
  std::optional<Clock::time_point> frameStart_;
};

}  // namespace hs
