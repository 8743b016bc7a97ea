#pragma once
// The Angle mode's launch, added to a race built from its run-up: the ramp whose pitch the
// opening sets for each level, with its take-off volume; the wide landing area that ends the
// jump; and the opening itself, its camera shots round the ramp. The description's "launch"
// object says how (content/README.md, Building levels).

#include <nlohmann/json.hpp>

namespace hs::levels {

// `race` is the built race template, whose run-up ends at its finish piece: the finish gate
// goes, the ramp stands where the road ends, and the end wall moves past the landing area.
void addLaunchRamp(nlohmann::ordered_json& race, const nlohmann::json& launch);

}  // namespace hs::levels
