/*
 * Plays a parsed drive script as key presses at a fixed 1/60 s per frame, then reads the car's
 * fields into a JSON summary. The first scene must already have been requested, because the
 * opening frame brings it in before any key goes down. "accelerate 5" thus plays 1 + 300 + 1 = 302
 * frames.
 */
#include "app/drive_run.h"

#include "app/run_summary.h"
#include "engine/core/world.h"
#include "engine/input/input_injector.h"
#include "game/driving/CarController_ZR.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>

namespace hs::app {

int runDrive(World& world, const DriveScript& script) {
  constexpr double kFrameTime = 1.0 / 60.0;
  auto started = std::chrono::steady_clock::now();
  InputInjector inject(world.system<Input>());
  world.frame(kFrameTime);  // the scene switch happens at the end of the first frame
  std::int64_t frames = 1;
  for (const DriveStep& step : script.steps) {
    if (step.key) inject.keyDown(*step.key);
    // Rounded to whole frames: 0.5 s gives 30, while 0.005 s is 0.3 of a frame and gives none, so
    // the key goes down and up with no frame between.
    auto count = std::int64_t(std::llround(step.seconds / kFrameTime));
    for (std::int64_t i = 0; i < count; ++i, ++frames) world.frame(kFrameTime);
    if (step.key) inject.keyUp(*step.key);
  }
  // Lets one frame run with the last key released before the car is read.
  world.frame(kFrameTime);
  ++frames;
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  // Looked up after the drive, so a scene without a car still plays the whole script before exit
  // code 4.
  CarController_ZR* car = world.findObjectOfType<CarController_ZR>();
  if (!car) {
    std::fprintf(stderr, "hoverstunt: the scene has no player car to drive\n");
    return 4;
  }
  nlohmann::ordered_json summary;
  summary["scene"] = world.activeScene() ? world.activeScene()->name() : "";
  summary["frames"] = frames;
  summary["speed"] = car->speed;
  summary["max_speed"] = car->MaximumSpeed;
  summary["ride_height"] = car->rideHeight;
  summary["on_ground"] = car->isOnGround;
  summary["position"] = {car->transform().position().x, car->transform().position().y,
                         car->transform().position().z};
  summary["game_time"] = world.time().time;
  summary["wall_time"] = wall;
  return finishSummary(summary, 0);
}

}  // namespace hs::app
