/*
 * Holds pending calls in one list, in the order scheduled, and fires the due ones on each tick.
 * Cancelling only marks a call as done; erasing waits until no tick is running, so that the loop's
 * indices stay valid. A call may therefore schedule or cancel others, or cancel itself, while it
 * runs.
 */
#include "engine/sequence/scheduler.h"

#include "engine/log/log.h"
#include "engine/sequence/exception_text.h"
#include "engine/time/time.h"

#include <algorithm>
#include <cmath>

namespace hs {

void Scheduler::invoke(const void* owner, std::string name, double delay,
                       std::function<void()> call, double now) {
  schedule(owner, std::move(name), delay, 0.0, std::move(call), now);
}

void Scheduler::invokeRepeating(const void* owner, std::string name, double delay, double rate,
                                std::function<void()> call, double now) {
  // Written as a negation so that NaN is refused too.
  if (!(rate > 0.0)) {
    log::error("repeating call '{}' needs a positive rate, got {}; not scheduled", name, rate);
    return;
  }
  schedule(owner, std::move(name), delay, rate, std::move(call), now);
}

void Scheduler::schedule(const void* owner, std::string name, double delay, double rate,
                         std::function<void()> call, double now) {
  calls_.push_back({owner, std::move(name), std::move(call), now + std::max(delay, 0.0), rate, now});
}

void Scheduler::cancel(const void* owner, std::string_view name) {
  cancelWhere([&](const Call& c) { return c.owner == owner && c.name == name; });
}

void Scheduler::cancelAll(const void* owner) {
  cancelWhere([&](const Call& c) { return c.owner == owner; });
}

bool Scheduler::isInvoking(const void* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.done && c.owner == owner && c.name == name;
  });
}

template <class Match>
void Scheduler::cancelWhere(Match match) {
  for (Call& c : calls_)
    if (match(c)) c.done = true;
  eraseDone();
}

void Scheduler::eraseDone() {
  if (!ticking_) std::erase_if(calls_, [](const Call& c) { return c.done; });
}

void Scheduler::tick(double gameTime) {
  ticking_ = true;
  // By index: calls scheduled from inside a call may move the others.
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    Call& call = calls_[i];
    // The loop also reaches calls added during this tick; one armed at this same game time is held
    // back until time moves on.
    if (call.done || !(gameTime > call.armedAt) || !hasReached(gameTime, call.due)) continue;
    call.armedAt = gameTime;
    if (call.rate > 0.0) {
      // Leaving the tolerance aside: due 1.0, rate 0.5 and time 2.2 give missed = 2, so the next
      // due time is 2.5, still on the original beat.
      const double missed = std::floor((gameTime - call.due + kTimeTolerance) / call.rate);
      call.due += (missed + 1.0) * call.rate;
    } else {
      // Set before the call runs, so isInvoking no longer counts it from inside.
      call.done = true;
    }
    // Moved out while it runs, for the same reason.
    std::function<void()> fn = std::move(call.fn);
    try {
      fn();
    } catch (...) {
      log::error("scheduled call '{}' failed: {}", calls_[i].name,
                 exceptionText(std::current_exception()));
      calls_[i].done = true;
    }
    // Looked up again by index, since `call` dangles if the list grew; a repeating call gets its
    // function back for the next time.
    if (!calls_[i].done) calls_[i].fn = std::move(fn);
  }
  ticking_ = false;
  eraseDone();
}

}  // namespace hs
