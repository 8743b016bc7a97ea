/*
 * Maps the ad configuration asset's fields to their content names: switches, live and test unit
 * ids, two delays and the simulation settings. It only reads and bounds values; choosing between
 * live and test ids is not done here.
 */
#include "game/monetisation/AdSettings.h"

#include "engine/content/reflect.h"

namespace hs {

HS_REGISTER_ASSET(AdSettings);

void AdSettings::reflect(Reflector& r) {
  r.field("isTestAds", isTestAds);
  r.field("IsOnlyBanners", IsOnlyBanners);
  r.field("InterstitialID", InterstitialID);
  r.field("InterstitialStaticID", InterstitialStaticID);
  r.field("AppOpenID", AppOpenID);
  r.field("SmallBannerID", SmallBannerID);
  r.field("LargeBannerID", LargeBannerID);
  r.field("AdmobRewardedID", AdmobRewardedID);
  r.field("AdmobRewardedInterstitialID", AdmobRewardedInterstitialID);
  r.field("testInterstitialID", testInterstitialID);
  r.field("testBannerID", testBannerID);
  r.field("testRewardedID", testRewardedID);
  // Both delays accept zero and share one upper limit with the simulated services.
  r.field("overlayTimeoutSeconds", overlayTimeoutSeconds, Range::nonNegative(services::kMaxSimulatedDelaySeconds));
  r.field("lateRewardSeconds", lateRewardSeconds, Range::nonNegative(services::kMaxSimulatedDelaySeconds));
  r.field("simulation", simulation);
}

}  // namespace hs
