#include "app/script/script_runner.h"

#include "app/window_run.h"
#include "engine/core/world.h"
#include "engine/input/input_injector.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_system.h"
#include "game/driving/Autopilot.h"
#include "game/state/GameStateEnums.h"
#include "game/state/UserDataJason_SO.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

namespace hs::app {
namespace {

constexpr double kFrameTime = 1.0 / 60.0;
constexpr double kClickTimeout = 10.0;   // unscaled seconds a button may take to appear
constexpr double kExpectTimeout = 10.0;  // ... a text
constexpr double kSceneTimeout = 30.0;   // ... a scene (a load through a loading screen)
// Frame times summed to a whole number of seconds land a hair short of it.
constexpr double kTimeSlack = 1e-6;

// Reports carry texts from the script and the screen; never let a stray byte stop the report.
void printJson(const nlohmann::ordered_json& line) {
  std::printf("%s\n", line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  std::fflush(stdout);
}

nlohmann::ordered_json rectJson(const ui::Rect& r) {
  return {r.min.x, r.min.y, r.size().x, r.size().y};
}

// The game's scenes by role sit at fixed places in the scene list; any scene also by its name.
bool sceneMatches(const Scene* scene, std::string_view name) {
  if (!scene) return false;
  if (equalsIgnoringCase(scene->name(), name)) return true;
  constexpr std::pair<std::string_view, ActiveScene> kRoles[] = {
      {"splash", ActiveScene::Splash}, {"menu", ActiveScene::MainMenu}, {"gameplay", ActiveScene::GamePlay}};
  for (auto [role, index] : kRoles)
    if (equalsIgnoringCase(role, name)) return scene->buildIndex() == int(index);
  return false;
}

// The player's coins as stored; 0 before the first save, null when the file is damaged.
nlohmann::ordered_json storedCoins(World& world) {
  vantor::currency::UserDataJason_SO store;
  if (!store.CheckIfFileExist(world)) return 0;
  if (auto data = store.GetUserData(world)) return data->currency;
  return nullptr;
}

class ScriptPlayer {
 public:
  ScriptPlayer(World& world, const std::vector<ScriptStep>& steps, bool windowed)
      : world_(world), steps_(steps), windowed_(windowed), inject_(world.system<Input>()) {}

  // After each frame, drawn but not yet shown: takes the script as far as it goes without
  // another frame. False once the script has ended, either way.
  bool afterFrame() {
    ++frames_;
    if (started_) {
      elapsed_ += world_.time().unscaledDeltaTime;
      ++stepFrames_;
    }
    while (!failure_ && next_ < steps_.size()) {
      if (!started_) begin();
      if (!advance(steps_[next_])) return !failure_;
      ++next_;
      started_ = false;
    }
    return false;
  }

  // The frame loop stopped under the script.
  void interrupt(std::string why) {
    if (!failure_ && next_ < steps_.size()) failure_ = std::move(why);
  }

  int report() {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    nlohmann::ordered_json line;
    if (failure_) {
      line["script"] = "failed";
      line["step"] = next_ + 1;
      line["line"] = steps_[next_].text;
      line["error"] = *failure_;
      printJson(line);
      return 1;
    }
    line["script"] = "ok";
    line["scene"] = world_.activeScene() ? world_.activeScene()->name() : "";
    line["frames"] = frames_;
    line["game_time"] = world_.time().time;
    line["wall_time"] = wall;
    line["coins"] = storedCoins(world_);
    printJson(line);
    return 0;
  }

 private:
  void begin() {
    started_ = true;
    elapsed_ = 0.0;
    stepBegan_ = std::chrono::steady_clock::now();
    stepFrames_ = 0;
    clickStage_ = ClickStage::Looking;
    problem_.clear();
    if (steps_[next_].command == ScriptCommand::Press) inject_.keyDown(steps_[next_].key);
  }

  bool timedOut(double limit) const { return elapsed_ + kTimeSlack >= limit; }

  // A headless frame takes microseconds, so the frames in between are slowed to a millisecond
  // each: the game's own threads get the machine, not a spinning loop.
  bool idled(double seconds) const {
    const std::chrono::duration<double> idle = std::chrono::steady_clock::now() - stepBegan_;
    if (idle.count() >= seconds) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return false;
  }
  bool fail(std::string why) {
    failure_ = std::move(why);
    return false;
  }

  // True when the step is done; false while it waits for frames or when it failed.
  bool advance(const ScriptStep& step) {
    switch (step.command) {
      case ScriptCommand::Wait: return timedOut(step.seconds);
      case ScriptCommand::Idle: return idled(step.seconds);
      case ScriptCommand::Press:
        if (stepFrames_ == 0 || !timedOut(step.seconds)) return false;
        inject_.keyUp(step.key);
        return true;
      case ScriptCommand::Autoplay: return setAutoplay(step.on);
      case ScriptCommand::Click: return click(step.argument);
      case ScriptCommand::Expect: return expectText(step.argument);
      case ScriptCommand::ExpectScene: return expectScene(step.argument);
      case ScriptCommand::Screenshot: return screenshot(step.argument);
      case ScriptCommand::Dump: return dump();
      case ScriptCommand::ExpectQuit: return expectQuit();
    }
    return fail("unknown step");
  }

  bool setAutoplay(bool on) {
    if (on) Autopilot::engage(world_).setEnabled(true);
    else if (Autopilot* autopilot = world_.findSystem<Autopilot>()) autopilot->setEnabled(false);
    return true;
  }

  // Laid out now: a headless run lays out the UI only for presses, so the last layout may be
  // long gone.
  ui::VisibleUi seenNow() {
    world_.system<ui::UiSystem>().layout();
    return ui::visibleUi(world_);
  }

  // Pressed in one frame and released in the next, at the button's centre, so the UI's own
  // hit test and click path decide what happens.
  bool click(const std::string& label) {
    if (clickStage_ == ClickStage::Pressed) {
      inject_.pointerUp(clickAt_);
      clickStage_ = ClickStage::Released;
      return false;
    }
    if (clickStage_ == ClickStage::Released) return true;

    for (const ui::VisibleButton& b : seenNow().buttons) {
      if (!equalsIgnoringCase(b.label, label) && !equalsIgnoringCase(b.name, label)) continue;
      if (!b.interactable) {
        problem_ = fmt::format("button '{}' ({}) is not interactable", label, b.path);
        continue;
      }
      if (!b.reachable) {
        problem_ = fmt::format("button '{}' ({}) is covered by something else at its centre", label, b.path);
        continue;
      }
      clickAt_ = b.screenRect.center();
      inject_.pointerMove(clickAt_);
      inject_.pointerDown(clickAt_);
      clickStage_ = ClickStage::Pressed;
      return false;
    }
    if (problem_.empty()) problem_ = fmt::format("no visible button '{}'", label);
    if (timedOut(kClickTimeout)) return fail(fmt::format("{} after {} s", problem_, kClickTimeout));
    return false;
  }

  bool expectText(const std::string& wanted) {
    for (const ui::VisibleText& t : seenNow().texts)
      if (t.text.find(wanted) != std::string::npos) return true;
    if (timedOut(kExpectTimeout)) return fail(fmt::format("no visible text contains '{}' after {} s", wanted, kExpectTimeout));
    return false;
  }

  bool expectScene(const std::string& name) {
    if (sceneMatches(world_.activeScene(), name)) return true;
    if (timedOut(kSceneTimeout)) {
      const std::string now = world_.activeScene() ? world_.activeScene()->name() : "none";
      return fail(fmt::format("the scene is still '{}', not '{}', after {} s", now, name, kSceneTimeout));
    }
    return false;
  }

  // The game ending the run is this step's success, not an interruption: the frame loops see
  // the script ended before they see the quit.
  bool expectQuit() {
    if (world_.quitRequested()) return true;
    if (timedOut(kExpectTimeout)) return fail(fmt::format("the game did not quit within {} s", kExpectTimeout));
    return false;
  }

  bool screenshot(const std::string& file) {
    if (!windowed_) return fail("screenshot needs a window; this run is --headless");
    try {
      world_.system<Renderer>().saveScreenshot(file);
    } catch (const std::exception& e) {
      return fail(fmt::format("cannot save the screenshot '{}': {}", file, e.what()));
    }
    return true;
  }

  bool dump() {
    const ui::VisibleUi seen = seenNow();
    nlohmann::ordered_json line;
    line["dump"] = world_.activeScene() ? world_.activeScene()->name() : "";
    line["buttons"] = nlohmann::ordered_json::array();
    for (const ui::VisibleButton& b : seen.buttons)
      line["buttons"].push_back({{"name", b.name},
                                 {"path", b.path},
                                 {"label", b.label},
                                 {"rect", rectJson(b.screenRect)},
                                 {"interactable", b.interactable},
                                 {"reachable", b.reachable}});
    line["texts"] = nlohmann::ordered_json::array();
    for (const ui::VisibleText& t : seen.texts)
      line["texts"].push_back({{"path", t.path}, {"text", t.text}, {"rect", rectJson(t.screenRect)}});
    printJson(line);
    return true;
  }

  enum class ClickStage { Looking, Pressed, Released };

  World& world_;
  const std::vector<ScriptStep>& steps_;
  const bool windowed_;
  InputInjector inject_;
  const std::chrono::steady_clock::time_point wallStart_ = std::chrono::steady_clock::now();
  std::int64_t frames_ = 0;
  std::size_t next_ = 0;        // the step under way, or the next to begin
  bool started_ = false;        // it has begun
  double elapsed_ = 0.0;        // unscaled seconds since it began
  std::chrono::steady_clock::time_point stepBegan_;
  std::int64_t stepFrames_ = 0; // frames since it began
  ClickStage clickStage_ = ClickStage::Looking;
  Vec2 clickAt_{0.0f};
  std::string problem_;         // why the awaited button is not there yet
  std::optional<std::string> failure_;
};

}  // namespace

int runScriptHeadless(World& world, const std::vector<ScriptStep>& steps) {
  ScriptPlayer player(world, steps, false);
  for (;;) {
    world.frame(kFrameTime);
    if (!player.afterFrame()) break;
    if (world.quitRequested()) {
      player.interrupt("the game quit before the script ended");
      break;
    }
  }
  world.sendApplicationQuit();
  return player.report();
}

int runScriptWindowed(World& world, platform::Window& window, const Options& options,
                      const std::vector<ScriptStep>& steps) {
  ScriptPlayer player(world, steps, true);
  bool ended = false;
  runWindowed(
      world, window, options,
      [&] {
        ended = !player.afterFrame();
        return !ended;
      },
      PointerSource::DriverOnly);
  if (!ended)
    player.interrupt(world.quitRequested() ? "the game quit before the script ended"
                                           : "the window was closed before the script ended");
  return player.report();
}

}  // namespace hs::app
