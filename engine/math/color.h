#pragma once
// Linear RGBA with float channels in [0, 1]; content files write colours as hex strings.

#include <cstdint>
#include <optional>
#include <string_view>

namespace hs {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  static Color fromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
  // "#RRGGBB" or "#RRGGBBAA", either case; nothing for anything else.
  static std::optional<Color> fromHex(std::string_view hex);
  static Color lerp(Color from, Color to, float t);  // t clamped to [0, 1]

  bool operator==(const Color&) const = default;
};

}  // namespace hs
