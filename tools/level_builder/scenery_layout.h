#pragma once
// Where the scenery around a laid-out track goes: trees and rocks on the land beside it, clear
// of every road; lamps and banners on the walls of long straights; grandstands by the start
// and the finish; an arch over every nitro zone. The same track always gets the same scenery.

#include "tools/level_builder/track_layout.h"

#include <string>
#include <vector>

namespace hs::levels {

struct SceneryPiece {
  std::string kind;  // the template's name in content/templates/scenery/
  Vec3 position{0.0f};
  float yaw = 0.0f;
  Vec3 scale{1.0f};
};

std::vector<SceneryPiece> placeScenery(const TrackPlan& plan, const TrackLayout& layout);

}  // namespace hs::levels
