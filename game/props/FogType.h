#pragma once
// How a fog preset thickens with distance; stored by number in level content.

#include <array>
#include <span>
#include <string_view>

namespace hs {

enum class FogType { linear = 0, exponential = 1, squaredExponential = 2 };

inline std::span<const std::string_view> enumNames(FogType) {
  static constexpr std::array<std::string_view, 3> names{"linear", "exponential", "squaredExponential"};
  return names;
}

}  // namespace hs
