/*
 * Builds float colours from bytes or hex text and blends them channel by channel, alpha included.
 */
#include "engine/math/color.h"

#include "engine/math/math.h"

#include <charconv>

namespace hs {

Color Color::fromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

std::optional<Color> Color::fromHex(std::string_view hex) {
  // Checking the size first also keeps front() off an empty string.
  if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
  if (hex.front() != '#') return std::nullopt;
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  // Seven characters give three passes and leave alpha at 255; nine give a fourth that overwrites
  // it, so "#FF000080" ends with alpha 128 / 255, about 0.5.
  for (std::size_t i = 0; 1 + 2 * i < hex.size(); ++i) {
    const char* first = hex.data() + 1 + 2 * i;
    // from_chars alone would accept a single digit followed by junk; both must be digits.
    auto [end, error] = std::from_chars(first, first + 2, bytes[i], 16);
    if (error != std::errc() || end != first + 2) return std::nullopt;
  }
  return fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color Color::lerp(Color from, Color to, float t) {
  return {hs::lerp(from.r, to.r, t), hs::lerp(from.g, to.g, t), hs::lerp(from.b, to.b, t),
          hs::lerp(from.a, to.a, t)};
}

}  // namespace hs
