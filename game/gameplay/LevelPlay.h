#pragma once
// Starting a level straight into the gameplay scene, as the level selection will, and reading
// how it ended: for the app's --level runs, tests and benchmarks.

#include "game/state/GameStateEnums.h"

#include <string_view>

namespace hs {

class World;

// The shared game state and the gameplay scene, by content path and name.
inline constexpr std::string_view kGlobalManagerAsset = "state/global-manager.json";

// Selects the mode and level in the shared state and loads the gameplay scene; the switch
// happens at the end of the next frame.
void loadLevel(World& world, GameModeType mode, int levelNo);
// The same for the free map: the level selection's free entry (index 4), which plays as Stunt.
void loadFreeMode(World& world);

enum class LevelOutcome { Playing, Completed, Failed };
// From the panel the HUD last showed.
LevelOutcome levelOutcome(World& world);
// Coins the player's car has taken in the live race.
int coinsCollected(World& world);
// Computer cars in the live race.
int opponentCount(World& world);

}  // namespace hs
