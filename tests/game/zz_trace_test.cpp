/*
 * Drives a stunt level with the autopilot and prints the car's state twice per simulated second,
 * as a trace to read: it holds no expectations. The LEVEL environment variable picks the level, 1
 * when unset. The run ends at the first outcome other than Playing, or after 6000 steps, 100 s at
 * 60 steps a second.
 */
#include "engine/core/world.h"
#include "game/driving/Autopilot.h"
#include "game/driving/CarController_ZR.h"
#include "game/driving/PlayerInput.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelPlay.h"
#include "game/race/PathController.h"
#include "support/test_world.h"
#include <gtest/gtest.h>
#include <cstdlib>
namespace hs::test {
TEST(ZZTrace, Level) {
  int level = std::getenv("LEVEL") ? std::atoi(std::getenv("LEVEL")) : 1;
  TestWorld w{HS_CONTENT_DIR};
  loadLevel(w.world(), GameModeType::Stunt, level);
  w->system<Autopilot>();
  for (int f = 0; f < 60 * 100; ++f) {
    w.step(1);
    auto* gm = GameManager::Instance();
    // Steps before the manager and its car exist print nothing and skip the outcome check below
    // too.
    if (!gm || !gm->PlayerCar) continue;
    auto* car = gm->PlayerCar.get();
    if (f % 30 == 0) {
      Vec3 p = car->transform().position();
      auto* path = car->getComponent<PathController>();
      printf("t=%.1f pos=(%.1f %.1f %.1f) speed=%.1f ground=%d node=%d nitro=%.2f nos=%d turn=%.2f timer=%.1f stunt=%d halted=%d\n",
             w->time().time, p.x, p.y, p.z, car->speed, car->isOnGround, path->CurrentNodeIndex, gm->Nitrous,
             car->NosMultiply, car->getComponent<PlayerInput>()->_turn, gm->Timer, car->AllowStunt, gm->IsGamePlayHalted);
    }
    if (levelOutcome(w.world()) != LevelOutcome::Playing) { printf("outcome %d at %.2f coins %d\n", int(levelOutcome(w.world())), w->time().time, coinsCollected(w.world())); break; }
  }
}
}
