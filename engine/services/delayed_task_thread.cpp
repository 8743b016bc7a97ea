/*
 * Keeps posted tasks in a heap ordered by due time and runs them one at a time on a single worker.
 * post() adds a task under the mutex and wakes the worker, which sleeps until the front task is
 * due.
 */
#include "engine/services/delayed_task_thread.h"

#include "engine/log/log.h"

#include <algorithm>
#include <exception>

namespace hs::services {

namespace {
// std::*_heap keep the largest first: "larger" here is due later.
struct DueLater {
  template <class T> bool operator()(const T& a, const T& b) const {
    // Equal due times fall back to the posting number, as a heap alone does not keep insertion
    // order.
    return a.due != b.due ? a.due > b.due : a.order > b.order;
  }
};
}  // namespace

DelayedTaskThread::DelayedTaskThread() : worker_([this](std::stop_token stop) { work(stop); }) {}

DelayedTaskThread::~DelayedTaskThread() {
  worker_.request_stop();  // wakes the wait below
  if (worker_.joinable()) worker_.join();
}

void DelayedTaskThread::post(Clock::duration delay, std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(Task{Clock::now() + std::max(delay, Clock::duration::zero()), nextOrder_++, std::move(task)});
    std::push_heap(tasks_.begin(), tasks_.end(), DueLater{});
  }
  wake_.notify_one();
}

void DelayedTaskThread::work(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (!stop.stop_requested()) {
    if (tasks_.empty()) {
      wake_.wait(lock, stop, [&] { return !tasks_.empty(); });
      continue;
    }
    // Copied because a post during the wait can put another task in front. While waiting for a
    // task due in 5 s, a post due in 1 s ends the wait; one due in 9 s does not.
    const Clock::time_point due = tasks_.front().due;
    if (Clock::now() < due) {
      // Woken early by a post (maybe of a sooner task) or a stop: look again.
      wake_.wait_until(lock, stop, due, [&] { return tasks_.front().due < due; });
      continue;
    }
    std::pop_heap(tasks_.begin(), tasks_.end(), DueLater{});
    Task task = std::move(tasks_.back());
    tasks_.pop_back();
    // Run unlocked, or a task that calls post() would deadlock.
    lock.unlock();
    try {
      task.run();
    } catch (const std::exception& e) {
      log::error("delayed task failed: {}", e.what());
    } catch (...) {
      log::error("delayed task failed");
    }
    lock.lock();
  }
}

}  // namespace hs::services
