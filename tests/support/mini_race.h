#pragma once
// A small race on a straight for the game tests: the HUD's panels, labels, wrong-way alert and fade, the real car
// template at the start, five nodes (node 1 a checkpoint, node 2 not for respawning), a
// finish with its five children, an end wall, a coin, a respawn volume, a revive volume below
// the ground, one prop, a spawn point and a camera rig. No level build:
// the race places the car itself, and play is not halted unless a test halts it.
//
// Along +z: spawn at 5, nodes at 40, 80, 120, 160 and 200, coin at 60, respawn volume at 100,
// finish at 230, end wall at 300.

#include <string>

namespace hs::test {

// `raceFields` are added to the RaceManager_ZR, e.g. R"("isReverseTimer": true, "TimeRequired": 30)".
std::string miniRace(const std::string& raceFields = "");

}  // namespace hs::test
