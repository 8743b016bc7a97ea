#pragma once
// The kinds of race, how a race's clock runs, how a Timer label shows its seconds, and the
// records a race template and the gameplay manager hold. The numbers are fixed: content may
// give either the number or the name.

#include "engine/content/content_link.h"
#include "engine/content/reflect.h"
#include "engine/core/object.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace hs {

class RaceManager_ZR;

enum class RaceTypes { Stunt = 0, AngleRamp = 1, MegaRamp = 2, Island = 3, FreeMode = 4 };
// Timer: the race's own countdown decides; FinishingFirst: the clock counts the time taken.
enum class WinFactor { Timer = 0, FinishingFirst = 1 };
// The name is the number format of a Timer label: fixed-point with 0, 1 or 2 decimals.
enum class TimeShowType { F0 = 0, F1 = 1, F2 = 2 };

namespace detail {
inline constexpr std::array<std::string_view, 5> kRaceTypesNames{"Stunt", "AngleRamp", "MegaRamp", "Island",
                                                                 "FreeMode"};
inline constexpr std::array<std::string_view, 2> kWinFactorNames{"Timer", "FinishingFirst"};
inline constexpr std::array<std::string_view, 3> kTimeShowTypeNames{"F0", "F1", "F2"};
}  // namespace detail

inline std::span<const std::string_view> enumNames(RaceTypes) { return detail::kRaceTypesNames; }
inline std::span<const std::string_view> enumNames(WinFactor) { return detail::kWinFactorNames; }
inline std::span<const std::string_view> enumNames(TimeShowType) { return detail::kTimeShowTypeNames; }

// One node path: the node objects in driving order.
struct Paths {
  std::vector<Ref<GameObject>> nodes;
  void reflect(Reflector& r);
};

// A race template of a mode's level list.
struct Race {
  ContentLink<RaceManager_ZR> race;  // loaded when its level is played
  RaceTypes RaceType = RaceTypes::Stunt;
  void reflect(Reflector& r);
};

}  // namespace hs
