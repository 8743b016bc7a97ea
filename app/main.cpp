// Hoverstunt: the executable. Parses the command line, finds the content and the user data
// folder, loads the first scene and runs the frame loop.

#include "app/content_folder.h"
#include "app/drive_run.h"
#include "app/headless_run.h"
#include "app/level_run.h"
#include "app/options.h"
#include "app/script/script_file.h"
#include "app/script/script_runner.h"
#include "app/stop_signals.h"
#include "app/window_run.h"
#include "engine/platform/window.h"
#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/device/app_info.h"
#include "engine/runtime/engine_world.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/data_folder_lock.h"
#include "engine/storage/save_writer.h"
#include "engine/content/content_library.h"
#include "engine/render/freed_heap.h"
#include "engine/render/renderer.h"
#include "game/driving/PadBindingSet.h"
#include "game/frontend/StoredSettings.h"
#include "game/gameplay/LevelPlay.h"
#include "game/props/FrameRateManager.h"
#include "game/state/GlobalManager.h"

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

// A plain start opens scene 0, the splash, as the game does on a player's machine.
constexpr const char* kDefaultScene = "0";

// A scene is an index when the whole text is an integer: "3" loads number 3, while "3rd" stops at
// the r and goes by name, as does a number too large for int.
void loadFirstScene(hs::World& world, const std::string& requested) {
  const std::string scene = requested.empty() ? kDefaultScene : requested;
  int index = 0;
  auto [end, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
  if (ec == std::errc() && end == scene.data() + scene.size()) world.loadScene(index);
  else world.loadScene(scene);
}

// The overlay survives every scene load, so each scene the run goes through shows it.
void addDebugOverlay(hs::World& world, std::optional<int> fpsLimit) {
  auto& content = world.system<hs::ContentLibrary>();
  hs::GameObject& overlay = world.instantiate(content.templateObject("templates/debug/overlay.json"));
  world.dontDestroyOnLoad(overlay);
  if (!fpsLimit) return;
  hs::GameObject* limiter = overlay.find("Frame Rate");
  if (!limiter || !limiter->getComponent<hs::FrameRateManager>()) throw hs::ContentError("templates/debug/overlay.json: no Frame Rate object with a FrameRateManager");
  limiter->getComponent<hs::FrameRateManager>()->TargetFrameRate = float(*fpsLimit);
  // Activated after the target is stored, so whatever runs on activation already finds the new
  // value.
  limiter->setActive(true);
}

// A run that saves pictures draws them at one resolution whatever the machine's load, so that
// they compare with each other; a scale given on the command line holds for the whole run.
void applyRenderScale(hs::Renderer& renderer, const hs::app::Options& o) {
  // The flag is tested before the picture rule, so a number given with --script wins over 1. With
  // neither, the renderer keeps what it has.
  const bool savesPictures = o.script || o.screenshot;
  if (o.renderScale == hs::app::kAutomaticScale) renderer.setAutomaticRenderScale();
  else if (o.renderScale) renderer.pinRenderScale(*o.renderScale);
  else if (savesPictures) renderer.pinRenderScale(1.0f);
}

// A --level run starts in the gameplay scene with that level; anything else in --scene. The
// player's stored settings are in force from the first frame; --quality and --render-scale
// flags beat them.
void startRun(hs::World& world, const hs::app::Options& o) {
  // Comes first because the flags below override it; applied later, it could overwrite what they
  // set.
  hs::settings::applyStoredSettings(world);
  if (o.quality) {
    auto& global = world.system<hs::ContentLibrary>().asset<hs::GlobalManager>(hs::kGlobalManagerAsset);
    // o.quality is 0, 1 or 2 for low, medium and high, so both enums cast from it have to keep
    // that order. The asset and the renderer are set together to keep them in agreement.
    global.Quality = hs::QualitySetting(*o.quality);
    global.QualityChosenForRun = true;
    world.system<hs::Renderer>().setQuality(hs::QualityLevel(*o.quality));
  }
  applyRenderScale(world.system<hs::Renderer>(), o);
  if (o.debug) addDebugOverlay(world, o.fpsLimit);
  // The dereference relies on the --level flag having refused text that parseLevelChoice cannot
  // read.
  if (o.level) hs::app::startLevel(world, *hs::app::parseLevelChoice(*o.level), o.autoplay, o.car);
  else loadFirstScene(world, o.scene);
}

}  // namespace

// Checks the command line, locks the data folder, builds the world and hands it to one of the run
// functions, whose result becomes the exit code. Its own codes are 2 for a command line it
// refuses, 3 for content, 5 for the window, 7 for a data folder in use and 1 for other exceptions.
int main(int argc, char** argv) {
  using namespace hs;
  shareHeapsAmongThreads();
  app::catchStopSignals();
  app::ParseResult parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  // An error anywhere on the line wins over --help, so "--help --bogus" exits with 2.
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "hoverstunt: %s\n", parsed.error.c_str());
    return 2;
  }
  const app::Options& options = parsed.options;
  // Answered before the content and data folders are looked up, so help and version work without
  // either.
  if (options.help) {
    std::printf("%s", app::helpText().c_str());
    return 0;
  }
  if (options.version) {
    fmt::print("{} {}\n", device::productName(), device::appVersion());
    return 0;
  }
  log::setLevel(levelFrom(options.logLevel));

  try {
    WorldDescription description;
    const app::ContentFolder content = app::chooseContentFolder(app::contentPlaces(options.contentDir));
    description.contentRoot = content.path;
    // chooseContentFolder can return a folder it has not tested, so the check is made here, where
    // the source can go into the message.
    if (!std::filesystem::is_directory(description.contentRoot))
      throw ContentError("the content folder '" + description.contentRoot.string() + "' (" + content.source +
                         ") does not exist or is not a folder");
    description.dataFolder = storage::resolveDataFolder(options.dataDir);
    description.headless = options.headless;
    description.unseen = options.headless;
    description.audio.output = options.headless ? AudioOutput::Silent : AudioOutput::Device;
    // Zero counts as no seed and is replaced by the clock's tick count, so such runs differ from
    // each other.
    description.seed = options.seed ? options.seed
                                    : std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    // Seeded before the world exists, so draws from these streams while it is being built follow
    // the seed too.
    seedRandomStreams(description.seed);

    std::optional<app::DriveScript> drive;
    if (options.drive) {
      // Parsed this early so that a bad script ends the run before the data folder is locked or a
      // world is built.
      drive = app::parseDriveScript(*options.drive);
      if (!drive->error.empty()) {
        std::fprintf(stderr, "hoverstunt: --drive: %s\n", drive->error.c_str());
        return 2;
      }
    }

    // The flag table judges one flag at a time; rules about combinations are kept from here to the
    // lock, so a refused command line leaves the data folder unlocked.
    if (options.drive && options.level) {
      std::fprintf(stderr, "hoverstunt: --drive drives the car of a --scene; a --level is driven by the arrows "
                           "or --autoplay, not both\n");
      return 2;
    }

    std::optional<app::LoadedScript> script;
    if (options.script) {
      if (options.drive || options.frames) {
        std::fprintf(stderr, "hoverstunt: --script does not mix with %s: the script %s\n",
                     options.drive ? "--drive" : "--frames",
                     options.drive ? "drives (press steps)" : "decides how long the run lasts (wait steps)");
        return 2;
      }
      // Read after the conflict test, so a refused combination does not consume a script from
      // standard input.
      script = app::loadScript(*options.script);
      if (!script->error.empty()) {
        std::fprintf(stderr, "hoverstunt: --script: %s\n", script->error.c_str());
        return 2;
      }
    }

    if ((options.autoplay || options.car) && !options.level) {
      std::fprintf(stderr, "hoverstunt: %s needs --level\n", options.autoplay ? "--autoplay" : "--car");
      return 2;
    }
    if (options.screenshot && (options.headless || !options.frames)) {
      std::fprintf(stderr, "hoverstunt: --screenshot needs --frames and a window (not --headless)\n");
      return 2;
    }
    if (options.renderScale == app::kAutomaticScale && (options.script || options.screenshot)) {
      std::fprintf(stderr, "hoverstunt: --render-scale auto does not mix with %s: its pictures must not "
                           "change with the machine's load (give a number, or leave the flag out for 1)\n",
                   options.script ? "--script" : "--screenshot");
      return 2;
    }
    if (options.fpsLimit && !options.debug) {
      std::fprintf(stderr, "hoverstunt: --fps-limit needs --debug\n");
      return 2;
    }
    if (options.waitForDataLock && !options.headless) {
      std::fprintf(stderr, "hoverstunt: --wait-for-data-lock needs --headless\n");
      return 2;
    }
    // Held until the world is gone, so its last writes are still covered.
    storage::DataFolderLock dataLock(description.dataFolder, options.waitForDataLock);
    if (dataLock.outcome() == storage::DataFolderLock::Outcome::InUse) {
      // The process number is added when the lock knows it; otherwise the message goes without.
      std::string holder = dataLock.holder() ? " (process " + std::to_string(*dataLock.holder()) + ")" : "";
      std::fprintf(stderr,
                   "hoverstunt: the data folder '%s' is in use by another running game%s; close it first "
                   "(a headless run may pass --wait-for-data-lock to wait for it)\n",
                   description.dataFolder.c_str(), holder.c_str());
      return 7;
    }
    // Made after the lock and before the world: it writes the world's last saves when it goes.
    storage::SaveWriter saves;
    if (options.headless) {
      // Locals are destroyed in reverse, so on return the world goes first, then the save writer,
      // then the lock. Moving one of these declarations changes that order.
      std::unique_ptr<World> made = makeWorld(description);
      World& world = *made;
      startRun(world, options);
      // startRun has already asked for the level or scene, so this order just picks who steps the
      // frames: a script given with --level plays on that level, and runLevelHeadless does not
      // report its result.
      if (script) return app::runScriptHeadless(world, script->steps);
      if (options.level) return app::runLevelHeadless(world, options);
      if (drive) return app::runDrive(world, *drive);
      return app::runHeadless(world, options);
    }
    // The window outlives the world that draws into it.
    std::unique_ptr<platform::Window> window = app::openGameWindow(options);
    std::unique_ptr<World> made = makeWorld(description);
    World& world = *made;
    PadBindingSet::apply(world);
    startRun(world, options);
    // The script was still parsed for a windowed run, so a malformed --drive exits with 2 before
    // this warning.
    if (drive) log::warn("--drive runs headless only; driving in the window is yours");
    if (script) return app::runScriptWindowed(world, *window, options, script->steps);
    return app::runWindowed(world, *window, options);
  } catch (const platform::WindowError& e) {
    // Unwinding comes before a handler runs, so whatever existed of the world, the save writer and
    // the lock is already gone here.
    std::fprintf(stderr, "hoverstunt: no window: %s (use --headless to run without one)\n", e.what());
    return 5;
  } catch (const ContentError& e) {
    std::fprintf(stderr, "hoverstunt: content error: %s\n", e.what());
    return 3;
  } catch (const std::exception& e) {
    // Kept last because the first matching handler wins, and this one would take any subclass
    // caught above. A --car the garage does not have lands here with code 1.
    std::fprintf(stderr, "hoverstunt: %s\n", e.what());
    return 1;
  }
}
