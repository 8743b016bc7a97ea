#pragma once
// A level played from the command line: --level stunt:2, driven by the player or, with
// --autoplay, by the autopilot.

#include "app/options.h"
#include "game/state/GameStateEnums.h"

#include <optional>
#include <string>
#include <string_view>

namespace hs {
class World;
}

namespace hs::app {

struct LevelChoice {
  GameModeType mode = GameModeType::Stunt;
  int levelNo = 1;
  bool free = false;  // the free map: no level number, no finish
};

// "stunt:2", "angle:1", "megaramp:3", "island:1" or "free"; nullopt for anything else.
std::optional<LevelChoice> parseLevelChoice(std::string_view text);

// Loads the gameplay scene with the level; the autopilot takes the controls when asked. A car
// ID is first stored as the selected car; one the garage does not sell throws
// std::invalid_argument, a coin file that cannot take it std::runtime_error.
void startLevel(World& world, const LevelChoice& level, bool autoplay, std::optional<int> carID = {});

// Plays frames of 1/60 s until the level is completed or failed (or --frames is reached; the
// free map, which never ends, for kFreeRoamSeconds of game time, and that run exits 0),
// then prints one JSON line: level, result, frames, game_time, wall_time, coins, time_left,
// opponents (computer cars in the level), respawns (the car put back on the track) and saved. Exits
// 0 when the level ended either way, 6 when it had not ended, 8 when it ended but a save or
// preference write failed (the coins shown were then not all kept).
int runLevelHeadless(World& world, const Options& options);

inline constexpr double kFreeRoamSeconds = 60.0;

}  // namespace hs::app
