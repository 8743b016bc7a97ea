#pragma once
// The four upgrade tracks of a car, in the order the garage lists its stat bars.

namespace vantor::garage {

enum class UpgradeTrack { speed = 0, acceleration = 1, handling = 2, braking = 3 };

inline constexpr UpgradeTrack kUpgradeTracks[] = {UpgradeTrack::speed, UpgradeTrack::acceleration,
                                                  UpgradeTrack::handling, UpgradeTrack::braking};

}  // namespace vantor::garage
