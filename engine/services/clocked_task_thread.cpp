#include "engine/services/clocked_task_thread.h"

#include "engine/log/log.h"
#include "engine/time/time.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace hs::services {

namespace {
// std::*_heap keep the largest first: "larger" here is due later.
struct DueLater {
  template <class T> bool operator()(const T& a, const T& b) const {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
  }
};
}  // namespace

ClockedTaskThread::ClockedTaskThread(double now) : now_(now), worker_([this](std::stop_token stop) { work(stop); }) {}

ClockedTaskThread::~ClockedTaskThread() {
  worker_.request_stop();  // wakes the wait below
  if (worker_.joinable()) worker_.join();
}

void ClockedTaskThread::post(double delaySeconds, std::function<void()> task) {
  const double delay = std::isnan(delaySeconds) ? 0.0 : std::max(delaySeconds, 0.0);
  std::lock_guard lock(mutex_);
  tasks_.push_back(Task{now_ + delay, nextOrder_++, std::move(task)});
  std::push_heap(tasks_.begin(), tasks_.end(), DueLater{});
  // Posted from a task, it may be due within the advance: the worker looks again by itself.
}

void ClockedTaskThread::advanceTo(double now) {
  std::unique_lock lock(mutex_);
  now_ = std::max(now_, now);
  if (!dueTaskWaiting()) return;
  advancing_ = true;
  wake_.notify_one();
  caughtUp_.wait(lock, [&] { return !advancing_; });
}

double ClockedTaskThread::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

bool ClockedTaskThread::dueTaskWaiting() const { return !tasks_.empty() && hasReached(now_, tasks_.front().due); }

void ClockedTaskThread::work(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (!stop.stop_requested()) {
    if (!advancing_ || !dueTaskWaiting()) {
      if (advancing_) {  // caught up
        advancing_ = false;
        caughtUp_.notify_all();
      }
      wake_.wait(lock, stop, [&] { return advancing_; });
      continue;
    }
    std::pop_heap(tasks_.begin(), tasks_.end(), DueLater{});
    Task task = std::move(tasks_.back());
    tasks_.pop_back();
    lock.unlock();
    try {
      task.run();
    } catch (const std::exception& e) {
      log::error("clocked task failed: {}", e.what());
    } catch (...) {
      log::error("clocked task failed");
    }
    lock.lock();
  }
  // Stopped: nobody can be waiting in advanceTo (the destructor runs on the main thread).
}

}  // namespace hs::services
