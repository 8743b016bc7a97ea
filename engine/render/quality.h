#pragma once
// The render quality level the game picks for the machine, and what each level spends: the
// shadow map, the anti-aliasing pass, the sky's clouds, particle counts, the draw distance,
// the sun's highlights and the segments of procedural meshes. Low is for a software
// rasteriser on two cores.

#include <array>
#include <span>
#include <string_view>

namespace hs {

enum class QualityLevel { Low = 0, Medium = 1, High = 2 };

inline std::span<const std::string_view> enumNames(QualityLevel) {
  static constexpr std::array<std::string_view, 3> names{"Low", "Medium", "High"};
  return names;
}

struct QualityProfile {
  int shadowMapSize = 0;        // texels along a side of the sun's shadow map; 0: no shadows
  float shadowDistance = 0.0f;  // metres from the camera that shadows reach, fading out before
  int shadowTaps = 0;           // filtered samples per pixel: 1 hard-edged, 4 soft (PCF)
  bool antialias = false;       // the scene is drawn offscreen and smoothed (FXAA) onto the screen
  int cloudOctaves = 0;         // noise layers in the sky's clouds; 0: a clear sky
  float particleShare = 1.0f;   // of the particles a system emits
  float drawDistance = 0.0f;    // metres; nothing farther is drawn (0: the camera's far clip)
  bool highlights = true;       // the sun's highlights; without, lit surfaces are diffuse only
};

inline constexpr QualityProfile qualityProfile(QualityLevel level) {
  switch (level) {
    case QualityLevel::Low: return {0, 0.0f, 0, false, 0, 0.5f, 400.0f, false};
    case QualityLevel::Medium: return {768, 40.0f, 1, true, 2, 0.75f, 650.0f};
    case QualityLevel::High: break;
  }
  return {1024, 60.0f, 4, true, 4, 1.0f, 0.0f};
}

}  // namespace hs
