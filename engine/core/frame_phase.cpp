/*
 * Turns a frame phase into its name through a table that must follow the enum's order.
 */
#include "engine/core/frame_phase.h"

namespace hs {

std::string_view phaseName(Phase phase) {
  static constexpr std::array<std::string_view, kPhaseCount> kNames = {
      "Input", "EarlyFrame", "FixedStep", "Update", "LateFrame", "Cameras", "Render", "UI", "Audio", "EndOfFrame"};
  return kNames[int(phase)];
}

}  // namespace hs
