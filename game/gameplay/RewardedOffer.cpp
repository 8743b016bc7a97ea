#include "game/gameplay/RewardedOffer.h"

#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "game/gameplay/LevelPlay.h"
#include "game/monetisation/AdsManager.h"
#include "game/state/GlobalManager.h"

namespace hs {
namespace {

// The rewarded formats join the ad manager separately from the HUD; until they are there, no
// rewarded ad can show and every offer takes its no-ad path.
template <class Ads> bool readyOn(Ads& ads, RewardedFormat format) {
  if constexpr (requires { ads.IsRewardedLoaded(); ads.IsRewardedStaticLoaded(); })
    return format == RewardedFormat::RewardedAd ? ads.IsRewardedLoaded() : ads.IsRewardedStaticLoaded();
  else
    return false;
}

template <class Ads> void showOn(Ads& ads, RewardedFormat format) {
  if constexpr (requires { ads.ShowRewardedAd(0); }) ads.ShowRewardedAd(int(format));
}

}  // namespace

bool rewardedReady(World& world, RewardedFormat format) {
  AdsManager* ads = AdsManager::Instance(world);
  return ads && readyOn(*ads, format);
}

void showRewarded(World& world, RewardedFormat format, int rewardType) {
  AdsManager* ads = AdsManager::Instance(world);
  if (!ads) return;
  world.system<ContentLibrary>().asset<GlobalManager>(kGlobalManagerAsset).RewardTypeIndex = rewardType;
  showOn(*ads, format);
}

}  // namespace hs
