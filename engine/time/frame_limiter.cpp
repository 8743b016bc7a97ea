#include "engine/time/frame_limiter.h"

#include <thread>

namespace hs {

void FrameLimiter::setTargetFrameRate(int framesPerSecond) {
  target_ = framesPerSecond > 0 ? framesPerSecond : 0;
  period_ = target_ > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / target_
                        : Clock::duration::zero();
}

FrameLimiter::Clock::duration FrameLimiter::endFrame(Clock::time_point now, bool vsync) {
  if (target_ == 0 || vsync || !frameStart_) {
    frameStart_ = now;
    return Clock::duration::zero();
  }
  const Clock::time_point due = *frameStart_ + period_;
  if (now >= due) {
    frameStart_ = now;
    return Clock::duration::zero();
  }
  // The next frame starts when this one is due, not when the sleep happens to end, so a
  // sleep that overshoots is taken back from the next one.
  frameStart_ = due;
  return due - now;
}

void FrameLimiter::sleepRemainder(bool vsync) {
  const Clock::duration rest = endFrame(Clock::now(), vsync);
  if (rest > Clock::duration::zero()) std::this_thread::sleep_for(rest);
}

}  // namespace hs
