// The headless game's figures, each with its goal: stunt:3 with its eight opponents played
// by the autopilot in a world nobody looks at, with saves on their own thread, as
// `hoverstunt --headless --level stunt:3 --autoplay` plays it.
//   start-up:    from making the world to the end of the level's first simulated frame, wall
//                and processor time of the thread (the second hardly moves with the load)
//   speed:       game seconds played per wall second, one thread
//   allocations: heap allocations of the main thread per frame while driving
//   memory:      resident set at the end of the level
// Exits 1 when the level is not completed; the goals are reported, not enforced, since a
// busy machine misses them.

#include "bench/bench_folder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/runtime/engine_world.h"
#include "engine/storage/save_writer.h"
#include "game/driving/Autopilot.h"
#include "game/gameplay/LevelPlay.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include <time.h>

namespace {

// Counted on the thread that plays the frames only; the save writer's do not block a frame.
thread_local bool countThisThread = false;
thread_local long allocations = 0;

void* allocate(std::size_t size) {
  if (countThisThread) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double residentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0.0;
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (countThisThread) ++allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

int main() {
  using namespace hs;
  using Clock = std::chrono::steady_clock;
  constexpr double kFrame = 1.0 / 60.0;
  // Driving: after the countdown and the first seconds, before the finish comes near.
  constexpr int kDrivingFrom = 600, kDrivingFrames = 1200;
  log::setLevel(log::Level::Warn);
  const auto data = hs::bench::dataFolder("hoverstunt-headless-bench");
  hs::bench::clear(data);
  std::filesystem::create_directories(data);

  bool completed = false;
  {
    storage::SaveWriter saves;
    const auto started = Clock::now();
    const double startedProcessor = threadSeconds();
    std::unique_ptr<World> made =
        makeWorld({.contentRoot = HS_CONTENT_DIR, .dataFolder = data, .headless = true, .unseen = true});
    World& world = *made;
    loadLevel(world, GameModeType::Stunt, 3);
    Autopilot::engage(world);
    world.frame(kFrame);  // switches to the level's scene at its end
    world.frame(kFrame);  // the level's first simulated frame
    const double startup = std::chrono::duration<double>(Clock::now() - started).count();
    const double startupProcessor = threadSeconds() - startedProcessor;

    std::vector<long> perFrame;
    const auto playing = Clock::now();
    const double gameStart = world.time().time;
    for (int frame = 0; levelOutcome(world) == LevelOutcome::Playing && world.time().time < 300.0; ++frame) {
      const bool driving = frame >= kDrivingFrom && frame < kDrivingFrom + kDrivingFrames;
      allocations = 0;
      countThisThread = driving;
      world.frame(kFrame);
      countThisThread = false;
      if (driving) perFrame.push_back(allocations);
    }
    const double wall = std::chrono::duration<double>(Clock::now() - playing).count();
    completed = levelOutcome(world) == LevelOutcome::Completed;

    std::sort(perFrame.begin(), perFrame.end());
    long total = 0;
    for (long n : perFrame) total += n;
    const long zero = long(std::count(perFrame.begin(), perFrame.end(), 0L));
    std::printf("stunt:3 %s in %.1f game s\n", completed ? "completed" : "not completed", world.time().time);
    std::printf("start-up to the first simulated frame: %.1f ms, processor %.1f ms (goal: under 50 ms)\n",
                startup * 1000.0, startupProcessor * 1000.0);
    std::printf("speed: %.0fx real time on one thread (goal: at least 2000x)\n",
                (world.time().time - gameStart) / wall);
    if (!perFrame.empty())
      std::printf("allocations per driving frame: %.2f on average, %ld at most, %ld of %zu frames none "
                  "(goal: 0 in steady driving; a coin taken writes its save)\n",
                  double(total) / double(perFrame.size()), perFrame.back(), zero, perFrame.size());
    std::printf("resident memory: %.1f MB (goal: under 40 MB)\n", residentMegabytes());
  }
  hs::bench::clear(data);
  return completed ? 0 : 1;
}
