#pragma once
// The render quality level the game picks for the machine: procedural meshes get fewer
// segments and particle systems emit less on the lower levels.

#include <array>
#include <span>
#include <string_view>

namespace hs {

enum class QualityLevel { Low = 0, Medium = 1, High = 2 };

inline std::span<const std::string_view> enumNames(QualityLevel) {
  static constexpr std::array<std::string_view, 3> names{"Low", "Medium", "High"};
  return names;
}

}  // namespace hs
