/*
 * Steps a world through fixed frames until a limit or a quit request, runs the quit handlers,
 * saves preferences and reports the run as JSON.
 */
#include "app/headless_run.h"

#include "app/run_summary.h"
#include "engine/core/world.h"
#include "engine/storage/saved_preferences.h"
#include "engine/storage/preferences.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>

namespace hs::app {

int runHeadless(World& world, const Options& options) {
  constexpr double kFrameTime = 1.0 / 60.0;
  auto started = std::chrono::steady_clock::now();
  std::int64_t frames = 0;
  // Tested before each frame, so a limit of 0 plays none; without a limit, the loop ends only when
  // a quit is requested.
  while (!world.quitRequested() && (!options.frames || frames < *options.frames)) {
    world.frame(kFrameTime);
    ++frames;
  }
  world.sendApplicationQuit();
  storage::preferences(world).save();  // what the quit handlers stored
  // Taken after the save, so the time includes it.
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  nlohmann::ordered_json summary;
  summary["scene"] = world.activeScene() ? world.activeScene()->name() : "";
  summary["frames"] = frames;
  summary["game_time"] = world.time().time;
  summary["wall_time"] = wall;
  return finishSummary(summary, 0);
}

}  // namespace hs::app
