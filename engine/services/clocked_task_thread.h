#pragma once
// One worker thread that runs tasks once a clock reaches their due moment, in the order they
// fall due (tasks due at the same moment in the order posted). The clock does not run by
// itself: the main thread moves it forward and waits there while the worker runs what fell
// due. A simulated back end answers from this thread, as a real one does from its own, yet
// always in the same frame for the same run: a headless game, which steps frames faster than
// the wall clock, sees the same answers as a game in a window.
//
// Tasks run only inside advanceTo, so they never run beside the main thread. Tasks still
// waiting when it is destroyed are dropped.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace hs::services {

class ClockedTaskThread {
 public:
  explicit ClockedTaskThread(double now = 0.0);
  ~ClockedTaskThread();
  ClockedTaskThread(const ClockedTaskThread&) = delete;
  ClockedTaskThread& operator=(const ClockedTaskThread&) = delete;

  // Due `delaySeconds` (negative or NaN: 0) after the clock's present moment. Safe from any
  // thread, including from inside a task. A task that throws is logged.
  void post(double delaySeconds, std::function<void()> task);
  // Main thread. Moves the clock to `now` (it never goes back) and returns once every task due
  // by then has run, those that fell due by then through tasks posted meanwhile included.
  void advanceTo(double now);
  double now() const;

 private:
  struct Task {
    double due;
    std::uint64_t order;
    std::function<void()> run;
  };

  bool dueTaskWaiting() const;  // under the lock
  void work(std::stop_token stop);

  mutable std::mutex mutex_;
  std::condition_variable_any wake_;  // the worker: an advance began, or stop
  std::condition_variable caughtUp_;  // advanceTo: nothing due is left
  std::vector<Task> tasks_;           // a heap, soonest first
  std::uint64_t nextOrder_ = 0;
  double now_;
  bool advancing_ = false;            // the worker may run what is due
  std::jthread worker_;  // last: it starts once everything above is ready, and stops first
};

}  // namespace hs::services
