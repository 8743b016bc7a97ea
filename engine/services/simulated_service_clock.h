#pragma once
// The clock the simulated services keep their delays by: the frames' unscaled time, the time
// a script's waits count. Each frame, before the work handed to the main thread runs, it moves
// every attached worker to the frame's moment, so what fell due answers in this very frame.
// A simulated ad takes as many frames to load in a headless run as in a window.

#include "engine/core/world.h"

#include <vector>

namespace hs::services {

class ClockedTaskThread;

class SimulatedServiceClock final : public WorldSystem {
 public:
  explicit SimulatedServiceClock(World& world) : world_(world) {}

  double now() const { return world_.time().unscaledTime; }
  // Main thread. A worker is attached from its making (at now()) until it goes.
  void attach(ClockedTaskThread& worker);
  void detach(ClockedTaskThread& worker);

  void run(World& world, Phase phase) override;  // EarlyFrame

 private:
  World& world_;
  std::vector<ClockedTaskThread*> workers_;
};

}  // namespace hs::services
