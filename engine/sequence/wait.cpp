/*
 * Builds the waits a sequence can co_await and decides when each is over. Awaiting moves the Wait
 * into the root promise; begin() then records the starting frame and deadline, which ready()
 * compares with the clock.
 */
#include "engine/sequence/wait.h"

#include "engine/sequence/sequence.h"
#include "engine/time/time.h"

namespace hs {

namespace wait {
Wait seconds(double gameSeconds) { return {Wait::Kind::GameSeconds, gameSeconds}; }
Wait realSeconds(double seconds) { return {Wait::Kind::RealSeconds, seconds}; }
Wait nextFrame() { return {Wait::Kind::NextFrame, 0.0}; }
Wait endOfFrame() { return {Wait::Kind::EndOfFrame, 0.0}; }
Wait until(std::function<bool()> condition) { return {Wait::Kind::Until, 0.0, std::move(condition)}; }
}  // namespace wait

void Wait::await_suspend(std::coroutine_handle<detail::SequencePromise> sequence) {
  detail::SequencePromise& root = *sequence.promise().root;
  root.wait = std::move(*this);
  root.leaf = sequence;
}

void Wait::begin(const Clock& now) {
  beganFrame_ = now.frame;
  // A 1.5 second game wait begun at game time 10.0 gets deadline 11.5.
  deadline_ = seconds_ + (kind_ == Kind::RealSeconds ? now.realTime : now.gameTime);
}

bool Wait::ready(SequencePhase phase, const Clock& now) const {
  // Tested before the frame check, because this kind alone may finish in the frame it began.
  if (kind_ == Kind::EndOfFrame) return phase == SequencePhase::EndOfFrame;
  if (phase != SequencePhase::Frame || now.frame <= beganFrame_) return false;
  switch (kind_) {
    case Kind::GameSeconds: return hasReached(now.gameTime, deadline_);
    case Kind::RealSeconds: return hasReached(now.realTime, deadline_);
    case Kind::Until: return condition_();
    case Kind::NextFrame:
    case Kind::EndOfFrame: break;
  }
  return true;
}

}  // namespace hs
