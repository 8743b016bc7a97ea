#pragma once
// One worker thread that runs tasks after a delay of wall-clock time, in the order they fall
// due (tasks due at the same moment in the order posted). A simulated back end uses it to
// answer later and from another thread, as a real one does. Tasks still waiting when it is
// destroyed are dropped; a task already running is waited for.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace hs::services {

class DelayedTaskThread {
 public:
  using Clock = std::chrono::steady_clock;

  DelayedTaskThread();
  ~DelayedTaskThread();
  DelayedTaskThread(const DelayedTaskThread&) = delete;
  DelayedTaskThread& operator=(const DelayedTaskThread&) = delete;

  // Safe from any thread, including from inside a task. A task that throws is logged.
  void post(Clock::duration delay, std::function<void()> task);

 private:
  struct Task {
    Clock::time_point due;
    std::uint64_t order;
    std::function<void()> run;
  };

  void work(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::vector<Task> tasks_;  // a heap, soonest first
  std::uint64_t nextOrder_ = 0;
  std::jthread worker_;  // last: it starts once everything above is ready, and stops first
};

}  // namespace hs::services
