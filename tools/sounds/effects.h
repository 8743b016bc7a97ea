#pragma once
// The game's short sounds, each a recipe that returns mono samples at the given rate.

#include <functional>
#include <string>
#include <vector>

namespace sounds {

struct Effect {
  std::string name;  // file name without extension
  float peak;        // loudest sample after normalising, 0..1: sets the sound's level in the mix
  std::function<std::vector<float>(int rate)> make;
};

// Every effect the game plays, in no particular order.
std::vector<Effect> allEffects();

}  // namespace sounds
