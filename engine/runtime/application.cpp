/*
 * Broadcasts the low-memory notice on frames when the watcher's poll, given unscaled time, returns
 * true.
 */
#include "engine/runtime/application.h"

#include "engine/log/log.h"

namespace hs {

void Application::run(World& world, Phase) {
  if (!lowMemory_.poll(world.time().unscaledTime)) return;
  log::warn("the system is short of memory: asking the game to let go of what it can rebuild");
  world.sendLowMemory();
}

}  // namespace hs
