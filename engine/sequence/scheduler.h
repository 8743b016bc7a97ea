#pragma once
// Calls scheduled by name on behalf of an owner (in practice a component, kept opaque here):
// "fire in 2 s", "spawn a coin every 0.5 s", cancelled by the same name. Runs on game time, so
// nothing fires while the game is paused.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

class Scheduler {
 public:
  // `now` is the game time the delay counts from. A call fires at the first tick whose game
  // time has reached now + delay and moved past now, so even a zero delay waits for time to
  // move on. One name may be scheduled several times; each call fires.
  void invoke(const void* owner, std::string name, double delay, std::function<void()> call,
              double now);
  // Fires after `delay`, then every `rate` seconds. A call that fell several periods behind
  // (a hitch) fires once, not once per missed period, since every one of those calls would
  // see the same game state; it then keeps its original phase. A rate <= 0 is logged and
  // nothing is scheduled.
  void invokeRepeating(const void* owner, std::string name, double delay, double rate,
                       std::function<void()> call, double now);

  // Safe from inside a call: a cancelled call that has not fired yet this tick does not fire.
  void cancel(const void* owner, std::string_view name);
  void cancelAll(const void* owner);
  bool isInvoking(const void* owner, std::string_view name) const;

  // Fires, in the order they were scheduled, the calls that are due. One that throws is logged
  // and cancelled; the exception goes no further.
  void tick(double gameTime);

 private:
  struct Call {
    const void* owner;
    std::string name;
    std::function<void()> fn;
    double due;
    double rate;       // 0 for a call that fires once
    double armedAt;    // game time it was scheduled or last fired; it fires only after this
    bool done = false; // fired for the last time or cancelled; erased once no tick is running
  };

  void schedule(const void* owner, std::string name, double delay, double rate,
                std::function<void()> call, double now);
  template <class Match> void cancelWhere(Match match);
  void eraseDone();

  std::vector<Call> calls_;
  bool ticking_ = false;
};

}  // namespace hs
