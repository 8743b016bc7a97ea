#pragma once
// The ad configuration of the game, a content file (by convention "settings/ads.json"; its
// fields and defaults are listed in content/README.md): the publisher's unit id for each ad
// format, the network's test unit ids and the switch to use them, the only-banners switch,
// how long an ad overlay waits for its ad and a rewarded ad for its late reward, and how the
// simulated ad network behaves.

#include "engine/core/data_asset.h"
#include "engine/services/simulated_ad_network_options.h"

#include <string>

namespace hs {

class AdSettings : public DataAsset {
  HS_DATA_ASSET(AdSettings)
 public:
  bool isTestAds = false;      // use the test unit ids below instead of the publisher's
  bool IsOnlyBanners = false;  // banners only: no full-screen format is loaded or shown

  std::string InterstitialID;
  std::string InterstitialStaticID;
  std::string AppOpenID;
  std::string SmallBannerID;
  std::string LargeBannerID;
  std::string AdmobRewardedID;
  std::string AdmobRewardedInterstitialID;

  // The network's published test unit ids. The app-open ad has none: it keeps AppOpenID.
  std::string testInterstitialID;  // for both interstitials
  std::string testBannerID;        // for both banners
  std::string testRewardedID;      // for both rewarded formats

  // Real seconds an overlay waits for its ad to come on the screen before it gives up.
  float overlayTimeoutSeconds = 10.0f;
  // Real seconds after a rewarded ad closed during which its reward, should it arrive that
  // late, is still paid; a reward later than that is not.
  float lateRewardSeconds = 30.0f;

  services::SimulatedAdNetworkOptions simulation;

  void reflect(Reflector& r) override;
};

}  // namespace hs
