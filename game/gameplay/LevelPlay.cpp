/*
 * Starts a level by writing the selection into the shared state and loading the gameplay scene,
 * then reads the result back. The outcome comes from the panel flow in that state, while the coin
 * and opponent counts walk the live race's object tree and are 0 when there is no race.
 */
#include "game/gameplay/LevelPlay.h"

#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "game/gameplay/GameManager.h"
#include "game/race/EnemyController.h"
#include "game/race/RaceManager_ZR.h"
#include "game/state/GlobalManager.h"
#include "game/state/LevelManagerUI.h"

#include <string>

namespace hs {
namespace {

// Tests the object's own active flag, so coins not yet taken stay uncounted when only their parent
// race is switched off.
int takenBelow(const GameObject& o) {
  int taken = o.compareTag("Pickup") && !o.activeSelf() ? 1 : 0;
  for (int i = 0; i < o.childCount(); ++i) taken += takenBelow(*o.child(i));
  return taken;
}

// Also once the race is switched off at the finish.
int opponentsBelow(const GameObject& o) {
  int cars = o.getComponent<EnemyController>() ? 1 : 0;
  for (int i = 0; i < o.childCount(); ++i) cars += opponentsBelow(*o.child(i));
  return cars;
}

}  // namespace

namespace {

// The selection is written before the load because GameManager reads it when the new scene enables
// it. Clearing PFlow keeps levelOutcome from reporting the previous level's end.
void loadGameplay(World& world, GameModeType mode, int modeIndex, int levelNo) {
  auto& state = world.system<ContentLibrary>().asset<GlobalManager>(kGlobalManagerAsset);
  state.mode = mode;
  state.SelectedModeIndex = modeIndex;
  state.LevelNo = levelNo;
  state.PFlow = PanelFlow::Nil;
  world.loadScene(int(ActiveScene::GamePlay));
}

}  // namespace

// Uses the mode's enum value as its menu index, so the two orders must agree.
void loadLevel(World& world, GameModeType mode, int levelNo) { loadGameplay(world, mode, int(mode), levelNo); }

void loadFreeMode(World& world) {
  loadGameplay(world, GameModeType::Stunt, vantor::levelmanager::LevelManagerUI::kFreeModeIndex, 1);
}

LevelOutcome levelOutcome(World& world) {
  switch (world.system<ContentLibrary>().asset<GlobalManager>(kGlobalManagerAsset).PFlow) {
    case PanelFlow::LevelComplete: return LevelOutcome::Completed;
    case PanelFlow::LevelFailed: return LevelOutcome::Failed;
    default: return LevelOutcome::Playing;
  }
}

int coinsCollected(World& world) {
  GameManager* gm = GameManager::Instance(world);
  return gm && gm->Race ? takenBelow(gm->Race->gameObject()) : 0;
}

int opponentCount(World& world) {
  GameManager* gm = GameManager::Instance(world);
  return gm && gm->Race ? opponentsBelow(gm->Race->gameObject()) : 0;
}

}  // namespace hs
