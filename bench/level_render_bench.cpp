// Frame time of a real level in a 1280 x 720 window at each quality level: Stunt level 3 (eight
// opponents), the autopilot driving the same seeded run each time, so the chase camera takes
// the same path. A frame is World::frame (physics, game, render), the swap and glFinish, so
// the software rasteriser's work is all counted. Prints the median and the 95th percentile
// per level, and High's goal for the cores this process may use: a 120 Hz frame on a full
// machine, a 60 Hz one on two cores (taskset -c 0,1). Wall time counts whatever else the
// machine is doing; the processor time of all this process's threads per frame (cpu) does
// not, and is the figure to compare changes by on a busy machine.
// Each level is measured twice: at the window's full resolution, and with the render scale
// automatic, holding the goal's frame time as its budget; that line adds the scale the run
// settled at and the range it moved through while measured.
// The argument Low, Medium or High measures that level alone.
// Run under Xvfb (xvfb-run -a -s '-screen 0 1280x720x24'); without a display it says so.

#include "bench/bench_folder.h"
#include "bench/bench_window.h"
#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine_world.h"
#include "game/driving/Autopilot.h"
#include "game/gameplay/LevelPlay.h"
#include "game/state/GlobalManager.h"

#include <epoxy/gl.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace hs {
namespace {

constexpr int kLevel = 3;
constexpr int kWarmUpFrames = 300;  // the countdown, uploads, the cars getting under way
constexpr int kMeasuredFrames = 600;

int usableCores() {
  cpu_set_t set;
  return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

double processorMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

struct Figures {
  double median = 0.0, p95 = 0.0;
  double cpu = 0.0;  // ms of processor time per frame, all threads
  RenderStats stats;
  float lowestScale = 1.0f, highestScale = 0.0f;  // while measured
};

// budget: the automatic render scale's; none for the full resolution.
Figures measure(platform::Window& window, QualityLevel quality, const std::filesystem::path& data,
                std::optional<FrameBudgetConfig> budget) {
  hs::bench::clear(data);
  std::filesystem::create_directories(data);
  std::unique_ptr<World> made = makeWorld({.contentRoot = HS_CONTENT_DIR, .dataFolder = data, .headless = false,
                                           .quality = int(quality), .seed = 7});
  World& world = *made;
  auto& global = world.system<ContentLibrary>().asset<GlobalManager>(kGlobalManagerAsset);
  global.Quality = QualitySetting(int(quality));
  global.QualityChosenForRun = true;  // or the level's ad manager sets the machine's own
  world.system<Renderer>().useWindow(window);
  if (budget) world.system<Renderer>().setAutomaticRenderScale(*budget);
  loadLevel(world, GameModeType::Stunt, kLevel);
  world.frame(1.0 / 60.0);
  Autopilot::engage(world);

  auto step = [&] {
    window.pumpEvents();
    world.frame(1.0 / 60.0);
    window.swapBuffers();
    glFinish();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) step();
  std::vector<double> ms;
  Figures f;
  const double cpuStarted = processorMs();
  for (int i = 0; i < kMeasuredFrames; ++i) {
    auto started = std::chrono::steady_clock::now();
    step();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    const float scale = world.system<Renderer>().stats().renderScale;
    f.lowestScale = std::min(f.lowestScale, scale);
    f.highestScale = std::max(f.highestScale, scale);
  }
  f.cpu = (processorMs() - cpuStarted) / kMeasuredFrames;
  f.stats = world.system<Renderer>().stats();
  std::sort(ms.begin(), ms.end());
  f.median = ms[ms.size() / 2];
  f.p95 = ms[ms.size() * 95 / 100];
  world.sendApplicationQuit();
  return f;
}

}  // namespace
}  // namespace hs

int main(int argc, char** argv) {
  using namespace hs;
  log::setLevel(log::Level::Error);
  const std::unique_ptr<platform::Window> window = hs::bench::openWindow("level render bench");
  if (!window) return 0;
  const auto data = hs::bench::dataFolder("hoverstunt-level-render-bench");
  const int cores = usableCores();
  const double goal = cores <= 2 ? 16.7 : 8.3;
  for (QualityLevel q : {QualityLevel::High, QualityLevel::Medium, QualityLevel::Low}) {
    if (argc > 1 && std::string_view(argv[1]) != enumNames(q)[int(q)]) continue;  // one level only
    const Figures f = measure(*window, q, data, std::nullopt);
    std::printf("stunt:%d 1280x720 %-6s median %5.2f ms, p95 %5.2f ms, cpu %5.1f ms (%d draws, %d triangles, %d "
                "shadow casters)",
                kLevel, std::string(enumNames(q)[int(q)]).c_str(), f.median, f.p95, f.cpu, f.stats.drawCalls,
                f.stats.triangles, f.stats.shadowCasters);
    if (q == QualityLevel::High)
      std::printf("; goal on %d core%s: median <= %.1f ms, %s", cores, cores == 1 ? "" : "s", goal,
                  f.median <= goal ? "met" : "missed");
    std::printf("\n");
    const Figures a = measure(*window, q, data, FrameBudgetConfig{.budget = goal / 1000.0});
    std::printf("stunt:%d 1280x720 %-6s auto scale (budget %.1f ms): median %5.2f ms, p95 %5.2f ms, cpu %5.1f ms, "
                "settled at %.3f (%.3f to %.3f while measured)",
                kLevel, std::string(enumNames(q)[int(q)]).c_str(), goal, a.median, a.p95, a.cpu, a.stats.renderScale,
                a.lowestScale, a.highestScale);
    if (q == QualityLevel::High) std::printf("; goal %s", a.median <= goal ? "met" : "missed");
    std::printf("\n");
    std::fflush(stdout);
  }
  hs::bench::clear(data);
  return 0;
}
