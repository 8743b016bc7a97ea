#pragma once
// A scene's look beyond its objects: the fog and the sky. A scene holds one RenderSettings;
// when several are enabled (scenes loaded additively) the latest enabled wins. Fog comes
// inline or from a shared preset ({"type": "FogPreset", "mode": "Linear", "color", "start",
// "end"}).
//
// A procedural sky replaces the clear colour of every camera that clears with colour: a
// gradient from the horizon up to the zenith, the sun's disc where the light comes from, and
// soft clouds at the quality levels that draw them. With fog on, the sky's lowest band fades
// into the fog colour, and fogged surfaces take the same sunward glow, so the far end of the
// world melts into the horizon. Whatever a camera can draw (its far clip, the quality
// level's draw distance) the fog closes in before it.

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

enum class SkyMode { Off, Procedural };

inline std::span<const std::string_view> enumNames(SkyMode) {
  static constexpr std::array<std::string_view, 2> names{"Off", "Procedural"};
  return names;
}

struct SkySettings {
  SkyMode mode = SkyMode::Off;
  Color zenith{0.28f, 0.47f, 0.78f, 1.0f};   // straight up
  Color horizon{0.70f, 0.80f, 0.90f, 1.0f};  // just above the haze
  float sunSize = 1.5f;       // the disc's angular radius, degrees
  float sunGlow = 0.35f;      // brightness of the haze around the sun, 0 none
  float clouds = 0.45f;       // share of the sky the clouds cover, 0 to 1
  float hazeHeight = 0.12f;   // how far up the fog colour reaches, as the sine of the elevation

  void reflect(Reflector& r);
};

// The fog as a camera that draws nothing beyond `reach` metres sees it: fog that would still
// leave surfaces showing there closes in by then (linear: start and end scaled down together;
// exponential: denser), so what the camera cuts off is already fog.
FogSettings closedBefore(FogSettings fog, float reach);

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
  SkySettings sky;

  const FogSettings& activeFog() const { return fogPreset ? fogPreset->fog : fog; }

  void reflect(Reflector& r) override;
  void onEnable() override;
  void onDisable() override;
};

}  // namespace hs
