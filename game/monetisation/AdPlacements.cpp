/*
 * Connects moments in a level to calls on the ad manager, which is looked up on each call and may
 * be absent. Both rewarded calls go through watch, which checks readiness, stores the reward and
 * then shows the ad. The level exit call combines a pure rule with a loaded check.
 */
#include "game/monetisation/AdPlacements.h"

#include "game/state/GlobalManager.h"

namespace hs::ad_placements {

namespace {

// The caller's choice of reward goes in the shared state just before the ad, where the
// reward dispatch reads it.
bool watch(World& world, RewardType reward, bool (AdsManager::*ready)(), int format) {
  // The readiness check and the format number must describe the same kind of ad, since one is
  // tested and the other shown. When none is ready the stored reward stays untouched.
  AdsManager* ads = AdsManager::Instance(world);
  if (!ads || !(ads->*ready)()) return false;
  if (ads->_globalManager) ads->_globalManager->RewardTypeIndex = int(reward);
  ads->ShowRewardedAd(format);
  return true;
}

}  // namespace

void ShowSmallBanner(World& world) {
  if (AdsManager* ads = AdsManager::Instance(world)) ads->ShowBanner(BannerType::SmallBannerType);
}

void ShowLargeBanner(World& world) {
  if (AdsManager* ads = AdsManager::Instance(world)) ads->ShowBanner(BannerType::LargeBannerType);
}

void PrepareRewardedInterstitial(World& world) {
  // An ad already held is kept and no second request is made.
  if (AdsManager* ads = AdsManager::Instance(world); ads && !ads->rewardedInterstitialAd)
    ads->RequestAndLoadRewardedInterstitialAd();
}

bool WatchRewardedAd(World& world, RewardType reward) {
  return watch(world, reward, &AdsManager::IsRewardedLoaded, 0);
}

bool WatchRewardedInterstitial(World& world, RewardType reward) {
  return watch(world, reward, &AdsManager::IsRewardedStaticLoaded, 2);
}

bool LevelExitShowsInterstitial(ButtonFlow button, PanelFlow flow, bool levelSkipped) {
  switch (button) {
    case ButtonFlow::RestartBtn: return true;
    case ButtonFlow::NextBtn: return flow == PanelFlow::LevelComplete && !levelSkipped;
    case ButtonFlow::HomeBtn: return flow == PanelFlow::Pause;
  }
  return false;
}

bool ShowLevelExitInterstitial(World& world, ButtonFlow button, PanelFlow flow, bool levelSkipped) {
  AdsManager* ads = AdsManager::Instance(world);
  // The loaded check comes before the rule, so it runs even for exits that show no ad.
  if (!ads || !ads->IsInterstitialLoaded() || !LevelExitShowsInterstitial(button, flow, levelSkipped)) return false;
  ads->ShowInterstitial(0);
  return true;
}

}  // namespace hs::ad_placements
