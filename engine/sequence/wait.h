#pragma once
// What a sequence can co_await to pause itself: hs::wait::seconds(1.5), hs::wait::nextFrame()...

#include "engine/sequence/clock.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace hs {

namespace detail {
struct SequencePromise;
}

class Wait;

namespace wait {
Wait seconds(double gameSeconds);  // stands still while the time scale is 0
Wait realSeconds(double seconds);
Wait nextFrame();
Wait endOfFrame();
// Checked once per frame. GCC 12 destroys a lambda written inside a co_await expression one
// time too many: when the condition captures anything with a destructor (a shared_ptr), make
// the Wait a named local first and co_await std::move(it).
Wait until(std::function<bool()> condition);
}  // namespace wait

// Every wait but endOfFrame resumes in the Frame phase of a later frame than the one it began
// in, so even a wait that is already over lasts one frame and never resumes in the same tick.
class Wait {
 public:
  Wait() = default;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<detail::SequencePromise> sequence);
  void await_resume() const noexcept {}

 private:
  friend class SequenceRunner;
  // Fixes the wait's deadline against the moment it began.
  void begin(const Clock& now);
  // May call the condition of an until wait, and so throw.
  bool ready(SequencePhase phase, const Clock& now) const;

  enum class Kind { GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };

  friend Wait wait::seconds(double);
  friend Wait wait::realSeconds(double);
  friend Wait wait::nextFrame();
  friend Wait wait::endOfFrame();
  friend Wait wait::until(std::function<bool()>);
  Wait(Kind kind, double seconds, std::function<bool()> condition = {})
      : kind_(kind), seconds_(seconds), condition_(std::move(condition)) {}

  Kind kind_ = Kind::NextFrame;
  double seconds_ = 0.0;
  std::function<bool()> condition_;
  double deadline_ = 0.0;       // game or real time at which a seconds wait is over
  std::uint64_t beganFrame_ = 0;
};

}  // namespace hs
