#pragma once
// The three kinds of crate the reward screens open, from the plainest up.

#include <array>
#include <span>
#include <string_view>

namespace vantor::garage {

enum class Crate_Type { Silver = 0, Gold = 1, Legendry = 2 };

inline constexpr int kCrateTypeCount = 3;

namespace detail {
inline constexpr std::array<std::string_view, kCrateTypeCount> kCrateTypeNames{"Silver", "Gold", "Legendry"};
}
inline std::span<const std::string_view> enumNames(Crate_Type) { return detail::kCrateTypeNames; }

// The number a content action passes for a crate, when it names one.
inline bool isCrateType(int type) { return type >= 0 && type < kCrateTypeCount; }

}  // namespace vantor::garage
