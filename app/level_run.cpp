#include "app/level_run.h"

#include "app/run_summary.h"

#include "game/monetisation/AnalyicsManager.h"

#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "game/driving/Autopilot.h"
#include "game/garage/GarageSystem_SO.h"
#include "game/garage/ItemBase.h"
#include "game/gameplay/AngleDangleResults.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelPlay.h"

#include <thread>
#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace hs::app {
namespace {

constexpr std::pair<std::string_view, GameModeType> kModes[] = {{"stunt", GameModeType::Stunt},
                                                                {"angle", GameModeType::Angle},
                                                                {"megaramp", GameModeType::MegaRamp},
                                                                {"island", GameModeType::Island}};

// A level that is still going after this much play is stuck (a revive offer nobody answers).
constexpr double kGiveUpAfter = 15.0 * 60.0;

// An Angle level is over when its jump lands on the jump-end area: the results come up, and
// the panels after them wait for a player.
AngleDangleResults* angleLanding(World& world) {
  GameManager* gm = GameManager::Instance(world);
  AngleDangleResults* results = gm ? gm->angleDangleResults.get() : nullptr;
  return results && results->isActiveAndEnabled() ? results : nullptr;
}

LevelOutcome outcomeOf(World& world) {
  const LevelOutcome shown = levelOutcome(world);
  return shown == LevelOutcome::Playing && angleLanding(world) ? LevelOutcome::Completed : shown;
}

}  // namespace

std::optional<LevelChoice> parseLevelChoice(std::string_view text) {
  if (text == "free") return LevelChoice{.free = true};
  auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view name = text.substr(0, colon), number = text.substr(colon + 1);
  for (auto [modeName, mode] : kModes) {
    if (name != modeName) continue;
    int levelNo = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), levelNo);
    if (ec != std::errc() || end != number.data() + number.size() || levelNo < 1) return std::nullopt;
    return LevelChoice{mode, levelNo};
  }
  return std::nullopt;
}

// In the game the analytics manager comes up in the splash scene, long before a level starts;
// a direct level run brings it up first too, so that the level's start event finds it ready.
// Its check completes in wall-clock time, so the wait steps no frames: one frame starts the
// check, one more configures the manager. A seed then plays the same frames on a busy
// machine as on an idle one.
void bringUpAnalytics(World& world) {
  GameObject& holder = world.createObject("Analytics");
  auto& analytics = holder.addComponent<AnalyicsManager>();
  world.frame(1.0 / 60.0);
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!analytics.dependenciesChecked() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  world.frame(1.0 / 60.0);
}

// The garage's catalogue and selection as the game has them, so the level creates the car the
// way it always does.
void selectCar(World& world, int carID) {
  auto& garage = world.system<ContentLibrary>().asset<vantor::garage::GarageSystem_SO>(vantor::garage::kGarageAsset);
  if (!garage.GetItemByID(carID)) {
    std::string ids;
    for (const auto& car : garage.AllCars) ids += (ids.empty() ? "" : ", ") + std::to_string(car->GetItemID());
    throw std::invalid_argument("--car " + std::to_string(carID) + ": the garage has no such car (it has " + ids + ")");
  }
  if (!garage.currencySystem->SetSelectedCar(world, carID))
    throw std::runtime_error("--car " + std::to_string(carID) + ": the coin file cannot be written");
}

void startLevel(World& world, const LevelChoice& level, bool autoplay, std::optional<int> carID) {
  if (carID) selectCar(world, *carID);
  bringUpAnalytics(world);
  if (level.free) loadFreeMode(world);
  else loadLevel(world, level.mode, level.levelNo);
  if (autoplay) Autopilot::engage(world);
}

int runLevelHeadless(World& world, const Options& options) {
  constexpr double kFrameTime = 1.0 / 60.0;
  auto started = std::chrono::steady_clock::now();
  std::int64_t frames = 0;
  LevelOutcome outcome = LevelOutcome::Playing;
  const bool free = parseLevelChoice(*options.level)->free;
  const double stopAt = free ? kFreeRoamSeconds : kGiveUpAfter;
  while (outcome == LevelOutcome::Playing && !world.quitRequested() && world.time().time < stopAt &&
         (!options.frames || frames < *options.frames)) {
    world.frame(kFrameTime);
    ++frames;
    outcome = outcomeOf(world);
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  GameManager* gm = GameManager::Instance(world);
  nlohmann::ordered_json summary;
  summary["level"] = *options.level;
  summary["result"] = outcome == LevelOutcome::Completed ? "completed"
                      : outcome == LevelOutcome::Failed  ? "failed"
                                                         : "unfinished";
  summary["frames"] = frames;
  summary["game_time"] = world.time().time;
  summary["wall_time"] = wall;
  summary["coins"] = coinsCollected(world);
  summary["time_left"] = gm ? gm->Timer : 0.0f;
  summary["opponents"] = opponentCount(world);
  summary["respawns"] = gm ? gm->RespawnCount : 0;
  if (options.level->rfind("angle:", 0) == 0)
    summary["distance"] = angleLanding(world) ? angleLanding(world)->dist : 0;  // whole metres
  // The free map has nothing to end it: its roam running out is how it ends.
  return finishSummary(summary, outcome == LevelOutcome::Playing && !free ? 6 : 0);
}

}  // namespace hs::app
