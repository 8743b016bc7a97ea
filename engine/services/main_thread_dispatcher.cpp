/*
 * Collects work from other threads in a shared queue and runs it in batches on the main thread.
 * Posters hold the queue only weakly, so they neither keep it alive nor need the dispatcher
 * itself.
 */
#include "engine/services/main_thread_dispatcher.h"

#include "engine/log/log.h"

#include <cassert>
#include <exception>

namespace hs::services {

MainThreadDispatcher::MainThreadDispatcher(World&) : mainThread_(std::this_thread::get_id()) {}

MainThreadDispatcher::Poster MainThreadDispatcher::poster() const {
  return [weak = std::weak_ptr<Queue>(queue_)](Work work) {
    if (std::shared_ptr<Queue> queue = weak.lock()) {
      std::lock_guard lock(queue->mutex);
      queue->work.push_back(std::move(work));
    }
  };
}

void MainThreadDispatcher::runPending() {
  assert(onMainThread() && "posted work must run on the main thread");
  std::vector<Work> due;
  {
    std::lock_guard lock(queue_->mutex);
    // Taking the whole batch lets work run unlocked, so it can post more without deadlocking or
    // growing the vector being looped over.
    due.swap(queue_->work);
  }
  for (Work& work : due) {
    try {
      work();
    } catch (const std::exception& e) {
      log::error("main thread work failed: {}", e.what());
    } catch (...) {
      log::error("main thread work failed");
    }
  }
}

}  // namespace hs::services
