// A headless drive of 60 game seconds on the test track: how many game seconds the machine
// simulates per wall second, the figure that bounds headless tests and autoplay runs.
// Prints its result as the last line.

#include "bench/bench_folder.h"
#include "engine/runtime/engine_world.h"
#include "engine/core/world.h"
#include "engine/input/input_injector.h"
#include "engine/log/log.h"
#include "game/driving/CarController_ZR.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

int main() {
  using namespace hs;
  log::setLevel(log::Level::Warn);
  auto data = hs::bench::dataFolder("hoverstunt-drive-bench");
  std::filesystem::create_directories(data);
  std::unique_ptr<World> made =
      makeWorld({.contentRoot = HS_CONTENT_DIR, .dataFolder = data, .headless = true, .unseen = true});
  World& world = *made;
  world.loadScene("test-track");
  world.frame(1.0 / 60.0);
  InputInjector inject(world.system<Input>());
  inject.keyDown(Key::Up);

  constexpr double kFrame = 1.0 / 60.0;
  auto started = std::chrono::steady_clock::now();
  double startGame = world.time().time;
  int frame = 0;
  while (world.time().time - startGame < 60.0) {
    // Weave across the straight so steering, grip and alignment all do work.
    if (frame % 240 == 0) inject.keyDown(Key::Right);
    if (frame % 240 == 30) inject.keyUp(Key::Right);
    if (frame % 240 == 120) inject.keyDown(Key::Left);
    if (frame % 240 == 150) inject.keyUp(Key::Left);
    world.frame(kFrame);
    ++frame;
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  double game = world.time().time - startGame;
  auto* car = world.findObjectOfType<CarController_ZR>();
  std::printf("drive: %.1f game s in %.3f wall s, final speed %.1f\n", game, wall, car ? car->speed : 0.0f);
  std::printf("game seconds per wall second: %.0f (goal: at least 2000, as a headless level)\n", game / wall);
  hs::bench::clear(data);
  return 0;
}
