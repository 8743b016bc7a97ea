// Hoverstunt: the executable. Parses the command line, finds the content and the user data
// folder, loads the first scene and runs the frame loop.

#include "app/drive_run.h"
#include "app/headless_run.h"
#include "app/level_run.h"
#include "app/options.h"
#include "app/window_run.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/window.h"
#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/storage/data_folder.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

hs::log::Level levelFrom(const std::string& name) {
  if (name == "debug") return hs::log::Level::Debug;
  if (name == "warn") return hs::log::Level::Warn;
  if (name == "error") return hs::log::Level::Error;
  if (name == "off") return hs::log::Level::Off;
  return hs::log::Level::Info;
}

std::filesystem::path contentFolder(const hs::app::Options& o) {
  if (o.contentDir) return *o.contentDir;
  if (const char* env = std::getenv("HOVERSTUNT_CONTENT_DIR"); env && *env) return env;
  return HS_CONTENT_DIR;
}

void loadFirstScene(hs::World& world, const std::string& scene) {
  if (scene.empty()) {
    world.loadScene(0);
    return;
  }
  int index = 0;
  auto [end, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
  if (ec == std::errc() && end == scene.data() + scene.size()) world.loadScene(index);
  else world.loadScene(scene);
}

// A --level run starts in the gameplay scene with that level; anything else in --scene.
void startRun(hs::World& world, const hs::app::Options& o) {
  if (o.level) hs::app::startLevel(world, *hs::app::parseLevelChoice(*o.level), o.autoplay);
  else loadFirstScene(world, o.scene);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace hs;
  app::ParseResult parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "hoverstunt: %s\n", parsed.error.c_str());
    return 2;
  }
  const app::Options& options = parsed.options;
  if (options.help) {
    std::printf("%s", app::helpText().c_str());
    return 0;
  }
  log::setLevel(levelFrom(options.logLevel));

  try {
    WorldConfig config;
    config.contentRoot = contentFolder(options);
    config.dataFolder = storage::resolveDataFolder(options.dataDir);
    std::uint64_t seed = options.seed ? options.seed
                                      : std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    seedDefaultRandom(seed);

    std::optional<app::DriveScript> drive;
    if (options.drive) {
      drive = app::parseDriveScript(*options.drive);
      if (!drive->error.empty()) {
        std::fprintf(stderr, "hoverstunt: --drive: %s\n", drive->error.c_str());
        return 2;
      }
    }

    if (options.autoplay && !options.level) {
      std::fprintf(stderr, "hoverstunt: --autoplay needs --level\n");
      return 2;
    }
    if (options.screenshot && (options.headless || !options.frames)) {
      std::fprintf(stderr, "hoverstunt: --screenshot needs --frames and a window (not --headless)\n");
      return 2;
    }
    if (options.headless) {
      AudioSystem::configure({AudioOutput::Silent});
      World world(config);
      startRun(world, options);
      if (options.level) return app::runLevelHeadless(world, options);
      if (drive) return app::runDrive(world, *drive);
      return app::runHeadless(world, options);
    }
    // The window outlives the world that draws into it.
    std::unique_ptr<platform::Window> window = app::openGameWindow(options);
    World world(config);
    startRun(world, options);
    if (drive) log::warn("--drive runs headless only; driving in the window is yours");
    return app::runWindowed(world, *window, options);
  } catch (const platform::WindowError& e) {
    std::fprintf(stderr, "hoverstunt: no window: %s (use --headless to run without one)\n", e.what());
    return 5;
  } catch (const ContentError& e) {
    std::fprintf(stderr, "hoverstunt: content error: %s\n", e.what());
    return 3;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hoverstunt: %s\n", e.what());
    return 1;
  }
}
