#pragma once
// The HUD's offers paid by a rewarded format (double coins, revive): whether the format can
// show now, and showing it with the reward it pays. The ad manager's reward dispatch pays the
// reward later through the HUD or the wrong-way alert; nothing is paid when no ad shows.

namespace hs {

class World;

enum class RewardedFormat { RewardedAd = 0, RewardedInterstitial = 2 };  // the ad manager's format types
// The reward types the dispatch knows the HUD's offers by.
inline constexpr int kRewardDoubleCoins = 3;
inline constexpr int kRewardRevive = 4;

// Asking also starts a load when the format holds no ad. False without an ad manager.
bool rewardedReady(World& world, RewardedFormat format);
// Writes the reward type into the shared state, then shows the format.
void showRewarded(World& world, RewardedFormat format, int rewardType);

}  // namespace hs
