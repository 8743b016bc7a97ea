#pragma once
// The gamepad controls that stand in for the driving keys, as content
// ("settings/pad-bindings.json"): d-pad and left stick steer, right trigger and A accelerate,
// left trigger and B brake, X boosts, Y changes the camera, Start pauses and goes back.

#include "engine/core/data_asset.h"
#include "engine/input/pad_binding.h"

#include <string_view>
#include <vector>

namespace hs {

class World;

class PadBindingSet final : public DataAsset {
  HS_DATA_ASSET(PadBindingSet)
 public:
  static constexpr std::string_view kContentPath = "settings/pad-bindings.json";

  std::vector<PadBinding> bindings;
  void reflect(Reflector& r) override;

  // Hands the content's bindings to the world's input.
  static void apply(World& world);
};

}  // namespace hs
