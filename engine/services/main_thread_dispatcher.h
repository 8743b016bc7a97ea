#pragma once
// Hands work from any thread to the game's main thread, where it runs at the start of the
// next frame, before any component's update. Third-party services call back on threads of
// their own; game state is only ever touched from the main thread, through this.
//
//   auto post = world.system<services::MainThreadDispatcher>().poster();
//   std::thread([post] { post([] { /* main thread, next frame */ }); }).detach();

#include "engine/core/world.h"

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace hs::services {

class MainThreadDispatcher final : public WorldSystem {
 public:
  using Work = std::function<void()>;
  // Safe from any thread, and also once the dispatcher is gone: the work is then dropped.
  using Poster = std::function<void(Work)>;

  // The thread that makes the dispatcher is the main thread.
  explicit MainThreadDispatcher(World& world);

  Poster poster() const;

  // Runs, in the order posted, what was posted before the call; work posted meanwhile waits
  // for the next call. Work that throws is logged and the rest still runs. Main thread only.
  void runPending();
  bool onMainThread() const { return std::this_thread::get_id() == mainThread_; }

  void run(World& world, Phase phase) override { runPending(); }  // EarlyFrame

 private:
  struct Queue {
    std::mutex mutex;
    std::vector<Work> work;
  };

  std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
  std::thread::id mainThread_;
};

}  // namespace hs::services
