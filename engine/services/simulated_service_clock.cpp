/*
 * Moves the attached workers to the frame's unscaled time, in the order they were attached. It
 * doesn't own them, so each must be detached before it is destroyed.
 */
#include "engine/services/simulated_service_clock.h"

#include "engine/services/clocked_task_thread.h"

#include <algorithm>

namespace hs::services {

void SimulatedServiceClock::attach(ClockedTaskThread& worker) { workers_.push_back(&worker); }

void SimulatedServiceClock::detach(ClockedTaskThread& worker) { std::erase(workers_, &worker); }

void SimulatedServiceClock::run(World& world, Phase) {
  for (ClockedTaskThread* worker : workers_) worker->advanceTo(world.time().unscaledTime);
}

}  // namespace hs::services
