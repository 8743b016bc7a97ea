// Builds a level file from a track description:
//   hs_level_builder tools/levels/stunt/level-1.json content/levels/stunt/level-1.json
// The output is the race template the game loads; its nodes are numbered in driving order.

#include "engine/json/bounded_parse.h"
#include "tools/level_builder/launch_ramp.h"
#include "tools/level_builder/level_content.h"
#include "tools/level_builder/track_layout.h"
#include "tools/level_builder/track_plan.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv) {
  using namespace hs::levels;
  if (argc != 3) {
    std::fprintf(stderr, "usage: hs_level_builder DESCRIPTION.json LEVEL.json\n");
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw PlanError("cannot read the description");
    std::stringstream source;
    source << in.rdbuf();
    hs::json::Parsed description = hs::json::parseBounded(source.str());
    if (!description.value) throw PlanError(description.error);
    nlohmann::json track = *description.value;
    // An Angle race: the run-up is an ordinary track, the launch is added to what it builds.
    nlohmann::json launch = track.contains("launch") ? track["launch"] : nlohmann::json();
    track.erase("launch");
    TrackPlan plan = readTrackPlan(track);
    nlohmann::ordered_json race = raceTemplate(plan, layOutTrack(plan));
    if (!launch.is_null()) addLaunchRamp(race, launch);
    std::string text = contentText(race);
    std::ofstream out(argv[2], std::ios::binary);
    out << text;
    if (!out.flush()) throw PlanError(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hs_level_builder: %s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
