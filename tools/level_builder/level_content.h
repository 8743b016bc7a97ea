#pragma once
// Turns a laid-out track into the race template the game loads: one root object carrying the
// RaceManager_ZR, with the road, nodes, volumes, finish and scenery below it.

#include "tools/level_builder/track_layout.h"

#include <nlohmann/json.hpp>

namespace hs::levels {

nlohmann::ordered_json raceTemplate(const TrackPlan& plan, const TrackLayout& layout);

// Content text: nested objects one member a line, short objects and number arrays on one.
std::string contentText(const nlohmann::ordered_json& content);

}  // namespace hs::levels
