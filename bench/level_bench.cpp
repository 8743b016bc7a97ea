// Each Stunt level played by the autopilot, headless: the finish time and how many game
// seconds of a real level the machine plays per wall second, drawing nothing as a headless
// run does. Prints one line per level.

#include "bench/bench_folder.h"
#include "engine/runtime/engine_world.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/driving/Autopilot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelPlay.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

int main() {
  using namespace hs;
  log::setLevel(log::Level::Warn);
  auto data = hs::bench::dataFolder("hoverstunt-level-bench");
  int failures = 0;
  for (int level = 1; level <= 3; ++level) {
    hs::bench::clear(data);
    std::filesystem::create_directories(data);
    std::unique_ptr<World> made =
        makeWorld({.contentRoot = HS_CONTENT_DIR, .dataFolder = data, .headless = true, .unseen = true});
  World& world = *made;
    loadLevel(world, GameModeType::Stunt, level);
    Autopilot::engage(world);
    auto started = std::chrono::steady_clock::now();
    while (levelOutcome(world) == LevelOutcome::Playing && world.time().time < 300.0) world.frame(1.0 / 60.0);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const bool completed = levelOutcome(world) == LevelOutcome::Completed;
    failures += completed ? 0 : 1;
    GameManager* gm = GameManager::Instance(world);
    std::printf("stunt:%d %s in %.1f game s (%.1f s left), %d coins; %.0f game s per wall s (goal: at least 2000)\n",
                level, completed ? "completed" : "not completed", world.time().time, gm ? gm->Timer : 0.0f,
                coinsCollected(world), world.time().time / wall);
  }
  hs::bench::clear(data);
  return failures == 0 ? 0 : 1;
}
