// The windowed game's start-up figures, each with its goal, in a 1280 x 720 window:
//   windowed start: from starting a process to the end of its first frame that draws the
//                   splash (swapped and glFinish'ed), as a plain start of the game does it
//   level load:     from asking for a level to the end of its first rendered frame, from
//                   the main menu (as a player starts one: nothing of the level read yet)
//                   for stunt:3 and level 1 of each other mode, and cold for stunt:3 (a
//                   world that has drawn nothing yet, as a --level start)
//                   (cpu: the processor time of all the child's threads over the load, the
//                   figure to compare changes by on a busy machine, and the main thread's
//                   own, the part of it that the load waits for whatever the other cores do)
//   memory:         resident set after two seconds of rendering stunt:3 at full resolution
//                   (after the load, which keeps the game's automatic scale), the part of it that
//                   is mapped files (the driver and its compiler), and the resident set with
//                   only the splash drawn, for what the window and driver take by themselves
// Every figure comes from a fresh process (this program run again with the name of one
// measurement), so nothing read or compiled for one measurement helps the next; the start is
// timed by this parent from spawning the child to reading the child's word that its first
// frame is done, which takes in the loading of the program and its libraries. Medians of
// several runs, since a shared machine's wall clock wanders.
// Run under Xvfb (xvfb-run -a -s '-screen 0 1280x720x24'); without a display it says so.

#include "bench/bench_folder.h"
#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/input/sdl_input.h"
#include "engine/log/log.h"
#include "engine/platform/window.h"
#include "engine/render/freed_heap.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine_world.h"
#include "game/driving/Autopilot.h"
#include "game/driving/PadBindingSet.h"
#include "game/frontend/StoredSettings.h"
#include "game/gameplay/LevelPlay.h"
#include "game/state/GlobalManager.h"

#include <epoxy/gl.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace hs {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStartRuns = 5;
constexpr int kLoadRuns = 3;
constexpr int kMemoryFrames = 120;
constexpr int kMenuScene = 1, kMenuFrames = 10;
constexpr double kStartGoalMs = 300.0, kLoadGoalMs = 100.0, kMemoryGoalMb = 150.0;

struct LevelChoice {
  const char* name;
  GameModeType mode;
  int levelNo;
};
constexpr LevelChoice kLevels[] = {{"stunt:3", GameModeType::Stunt, 3},
                                   {"angle:1", GameModeType::Angle, 1},
                                   {"megaramp:1", GameModeType::MegaRamp, 1},
                                   {"island:1", GameModeType::Island, 1}};

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double processorMs(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// A field of /proc/self/status in MB: "VmRSS:" the whole resident set, "RssFile:" the part
// that is pages of files mapped in (the driver's and LLVM's code among them).
double statusMegabytes(const std::string& field = "VmRSS:") {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024.0;
  return 0.0;
}

// Where the resident set goes, from /proc/self/smaps: the mapped files split into LLVM, the
// rest of the driver and everything else, the window's shared picture, and the anonymous
// memory; then, from the C library's own count, how much of its heaps the program holds and
// how much is free but kept (a part of the anonymous memory; what is left of that is the
// driver's own mappings, the threads' stacks and pages never touched).
struct ResidentPart {
  const char* name;
  double megabytes;
};
std::vector<ResidentPart> residentBreakdown() {
  double llvm = 0, driver = 0, otherFiles = 0, anonymous = 0, shared = 0;
  std::ifstream smaps("/proc/self/smaps");
  std::string mapping;
  for (std::string line; std::getline(smaps, line);) {
    if (line.rfind("Rss:", 0) == 0) {
      const double mb = std::stod(line.substr(4)) / 1024.0;
      const auto named = [&](const char* part) { return mapping.find(part) != std::string::npos; };
      if (named("libLLVM")) llvm += mb;
      else if (named("_dri.so") || named("libgallium") || named("libglapi")) driver += mb;
      else if (named("SYSV")) shared += mb;
      else if (named("/")) otherFiles += mb;
      else anonymous += mb;
    } else if (!line.empty() && line.find(':') > line.find(' ')) {
      // a mapping's first line, "start-end perms offset dev inode [path]": the path, if any, is what is left
      std::istringstream fields(line);
      std::string skipped;
      for (int i = 0; i < 5; ++i) fields >> skipped;
      std::getline(fields, mapping);
    }
  }
  const struct mallinfo2 heaps = mallinfo2();
  constexpr double kMb = 1 << 20;
  return {{"llvm", llvm},
          {"driver", driver},
          {"other-files", otherFiles},
          {"window-picture", shared},
          {"anonymous", anonymous},
          {"malloc-in-use", double(heaps.uordblks + heaps.hblkhd) / kMb},
          {"malloc-free", double(heaps.fordblks) / kMb}};
}

// The child's side: one line per figure, "NAME VALUE", read by the parent.
void tell(const char* name, double value) {
  std::printf("%s %.3f\n", name, value);
  std::fflush(stdout);
}

std::unique_ptr<platform::Window> openWindow() {
  return platform::Window::open({.title = "window start bench", .width = 1280, .height = 720, .resizable = false,
                                 .vsync = false});
}

void showFrame(World& world, platform::Window& window) {
  window.pumpEvents();
  world.frame(1.0 / 60.0);
  window.swapBuffers();
  glFinish();
}

// As the game's plain start: the window, the world with the sound device, the pad bindings and
// the player's settings, the game controllers, the splash scene (which comes in at the end of
// the first frame, so the second is the first to show it).
int childStart(const std::filesystem::path& data) {
  const auto started = Clock::now();
  auto window = openWindow();
  tell("window", msSince(started));
  AudioSettings sound;
  sound.output = AudioOutput::Device;
  std::unique_ptr<World> made =
      makeWorld({.contentRoot = HS_CONTENT_DIR, .dataFolder = data, .headless = false, .audio = sound});
  World& world = *made;
  PadBindingSet::apply(world);
  settings::applyStoredSettings(world);
  initSdlGameControllers();
  world.system<Renderer>().useWindow(*window);
  tell("world", msSince(started));
  world.loadScene(0);
  showFrame(world, *window);
  showFrame(world, *window);
  tell("frame", msSince(started));
  tell("splash-memory", statusMegabytes());
  world.sendApplicationQuit();
  return 0;
}

// The level as a player reaches it, from the main menu shown for a few frames (the UI, its font
// atlas and the menu's shaders are ready, and no content of the level has been read), or cold,
// as the app's --level start asks for it: from a world that has drawn one empty frame.
int childLevel(const LevelChoice& level, bool fromMenu, bool measureMemory, const std::filesystem::path& data) {
  auto window = openWindow();
  std::unique_ptr<World> made = makeWorld({.contentRoot = HS_CONTENT_DIR, .dataFolder = data, .headless = false,
                                           .audio = {}, .quality = int(QualityLevel::High), .seed = 7});
  World& world = *made;
  auto& global = world.system<ContentLibrary>().asset<GlobalManager>(kGlobalManagerAsset);
  global.Quality = QualitySetting::High;
  global.QualityChosenForRun = true;
  world.system<Renderer>().useWindow(*window);
  if (fromMenu) world.loadScene(kMenuScene);
  for (int i = 0; i < (fromMenu ? kMenuFrames : 1); ++i) showFrame(world, *window);

  const auto started = Clock::now();
  const double cpuStarted = processorMs(), mainStarted = processorMs(CLOCK_THREAD_CPUTIME_ID);
  loadLevel(world, level.mode, level.levelNo);
  showFrame(world, *window);  // the switch, at the end of this frame
  showFrame(world, *window);  // the level's first rendered frame
  tell("load", msSince(started));
  tell("cpu", processorMs() - cpuStarted);
  tell("main-cpu", processorMs(CLOCK_THREAD_CPUTIME_ID) - mainStarted);
  if (measureMemory) {
    // At the window's full resolution: the automatic scale follows the machine's load, and
    // the pictures it draws into (and the shadow map) with it, which moved the figure by 11 MB.
    world.system<Renderer>().pinRenderScale(1.0f);
    Autopilot::engage(world);
    for (int i = 0; i < kMemoryFrames; ++i) showFrame(world, *window);
    tell("memory", statusMegabytes());
    tell("file-memory", statusMegabytes("RssFile:"));
    for (const ResidentPart& part : residentBreakdown()) tell(part.name, part.megabytes);
  }
  world.sendApplicationQuit();
  return 0;
}

struct ChildFigures {
  bool ok = false;
  double spawnToFrame = 0.0;  // ms, timed by the parent
  std::vector<std::pair<std::string, double>> told;
  std::optional<double> get(const std::string& name) const {
    for (const auto& [n, v] : told)
      if (n == name) return v;
    return std::nullopt;
  }
};

ChildFigures runChild(const std::vector<std::string>& args) {
  ChildFigures f;
  int out[2];
  if (pipe(out) != 0) return f;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  // The game's own complaints (no sound card under Xvfb) would bury the figures.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> all = {"/proc/self/exe"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const auto started = Clock::now();
  const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return f;
  }
  FILE* in = fdopen(out[0], "r");
  char name[64];
  double value = 0.0;
  while (std::fscanf(in, "%63s %lf", name, &value) == 2) {
    if (std::string(name) == "frame") f.spawnToFrame = msSince(started);
    f.told.emplace_back(name, value);
  }
  std::fclose(in);
  int status = 0;
  waitpid(pid, &status, 0);
  f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return f;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

const char* verdict(double figure, double goal) { return figure < goal ? "met" : "missed"; }

int parent() {
  {
    try {
      openWindow();
    } catch (const platform::WindowError& e) {
      std::printf("skipped: no display for a window: %s\n", e.what());
      return 0;
    }
  }
  std::vector<double> start, window, world, inProcess, splashMemory;
  for (int i = 0; i < kStartRuns; ++i) {
    const ChildFigures f = runChild({"start"});
    if (!f.ok || !f.get("frame")) {
      std::printf("windowed start: the child failed (run it alone: window_start_bench start)\n");
      return 1;
    }
    start.push_back(f.spawnToFrame);
    window.push_back(*f.get("window"));
    world.push_back(*f.get("world") - *f.get("window"));
    inProcess.push_back(*f.get("frame"));
    splashMemory.push_back(f.get("splash-memory") ? *f.get("splash-memory") : 0.0);
  }
  std::printf("windowed start to the first rendered frame of the splash: median %.1f ms of %d runs "
              "(in the process: window %.1f ms, world %.1f ms, to the frame %.1f ms) (goal: under %.0f ms, %s)\n",
              median(start), kStartRuns, median(window), median(world), median(inProcess), kStartGoalMs,
              verdict(median(start), kStartGoalMs));
  std::fflush(stdout);

  auto loads = [&](const LevelChoice& level, const char* from, int runs, bool memory) {
    std::vector<double> ms, cpu, mainCpu;
    for (int i = 0; i < runs; ++i) {
      const ChildFigures f = runChild({"level", level.name, from, i == 0 && memory ? "memory" : ""});
      if (!f.ok || !f.get("load")) {
        std::printf("level load %s from %s: the child failed (run it alone: window_start_bench level %s %s)\n",
                    level.name, from, level.name, from);
        return false;
      }
      ms.push_back(*f.get("load"));
      cpu.push_back(*f.get("cpu"));
      mainCpu.push_back(*f.get("main-cpu"));
      if (f.get("memory"))
        std::printf("resident memory rendering %s at High, full resolution, after %d frames: %.1f MB, of which %.1f MB pages of "
                    "mapped files (goal: under %.0f MB, %s); the window with the splash alone: %.1f MB\n",
                    level.name, kMemoryFrames, *f.get("memory"), f.get("file-memory") ? *f.get("file-memory") : 0.0,
                    kMemoryGoalMb, verdict(*f.get("memory"), kMemoryGoalMb), median(splashMemory));
      if (f.get("anonymous")) {
        const auto mb = [&](const char* part) { return f.get(part).value_or(0.0); };
        std::printf("  of which: LLVM %.1f MB, the rest of the driver %.1f MB, other mapped files %.1f MB, the "
                    "window's shared picture %.1f MB, anonymous %.1f MB (malloc holds %.1f MB in use and keeps "
                    "%.1f MB free)\n",
                    mb("llvm"), mb("driver"), mb("other-files"), mb("window-picture"), mb("anonymous"),
                    mb("malloc-in-use"), mb("malloc-free"));
      }
    }
    std::printf("level load %s at High from %s, content read to the first rendered frame: median %.1f ms of %d "
                "run%s, cpu %.1f ms, of which the main thread %.1f ms (goal: under %.0f ms, %s)\n",
                level.name, from, median(ms), runs, runs == 1 ? "" : "s", median(cpu), median(mainCpu), kLoadGoalMs,
                verdict(median(ms), kLoadGoalMs));
    std::fflush(stdout);
    return true;
  };
  for (const LevelChoice& level : kLevels) {
    const bool main = std::string(level.name) == "stunt:3";
    if (!loads(level, "menu", main ? kLoadRuns : 1, main)) return 1;
  }
  if (!loads(kLevels[0], "cold", kLoadRuns, false)) return 1;
  return 0;
}

}  // namespace
}  // namespace hs

int main(int argc, char** argv) {
  using namespace hs;
  shareHeapsAmongThreads();  // as the game's main does
  log::setLevel(log::Level::Error);
  if (argc < 2) return parent();
  const auto data = hs::bench::dataFolder("hoverstunt-window-start-bench");
  hs::bench::clear(data);
  std::filesystem::create_directories(data);
  int result = 2;
  const std::string what = argv[1];
  if (what == "start") result = childStart(data);
  for (const LevelChoice& level : kLevels)
    if (what == "level" && argc > 3 && level.name == std::string(argv[2]))
      result = childLevel(level, std::string(argv[3]) == "menu", argc > 4 && std::string(argv[4]) == "memory", data);
  hs::bench::clear(data);
  return result;
}
