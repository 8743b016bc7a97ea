#pragma once
// A scene's look beyond its objects: the fog. A scene holds one RenderSettings; when several
// are enabled (scenes loaded additively) the latest enabled wins. Fog comes inline or from a
// shared preset ({"type": "FogPreset", "mode": "Linear", "color", "start", "end"}).

#include "engine/core/component.h"
#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

#include <array>
#include <span>
#include <string_view>

namespace hs {

enum class FogMode { Off, Linear, Exponential, ExponentialSquared };

inline std::span<const std::string_view> enumNames(FogMode) {
  static constexpr std::array<std::string_view, 4> names{"Off", "Linear", "Exponential", "ExponentialSquared"};
  return names;
}

// By distance d from the camera, the share of a surface's own colour that is left:
// Linear (end - d) / (end - start) clamped; Exponential exp(-density d); ExponentialSquared
// exp(-(density d)^2). The rest is fog colour.
struct FogSettings {
  FogMode mode = FogMode::Off;
  Color color{0.7f, 0.75f, 0.8f, 1.0f};
  float start = 30.0f;  // Linear
  float end = 300.0f;   // Linear
  float density = 0.01f;  // Exponential modes, per metre

  void reflect(Reflector& r);
};

class FogPreset : public DataAsset {
  HS_DATA_ASSET(FogPreset)
 public:
  FogSettings fog;
  void reflect(Reflector& r) override { fog.reflect(r); }
};

class RenderSettings : public Component {
  HS_COMPONENT(RenderSettings)
 public:
  FogSettings fog;          // used unless fogPreset is set
  Ref<FogPreset> fogPreset;

  const FogSettings& activeFog() const { return fogPreset ? fogPreset->fog : fog; }

  void reflect(Reflector& r) override;
  void onEnable() override;
  void onDisable() override;
};

}  // namespace hs
