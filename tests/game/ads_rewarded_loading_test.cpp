// Loading the rewarded formats: a load that fails or goes unfilled leaves the callers able to
// ask again, and the next ask loads afresh; a show asked for with nothing loaded only passes
// the overlay; and too little free memory keeps both formats from loading until there is
// enough again.

#include "game/monetisation/AdPlacements.h"
#include "tests/game/ads_test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

TEST(AdsRewardedLoading, AFailedOrUnfilledLoadLeavesTheCallerAbleToAskAgain) {
  struct Case { const char* what; nlohmann::ordered_json simulation; };
  const Case cases[] = {
      {"no fill", {{"fillRate", 0.5}}},
      {"network error", {{"loadFailureRate", 0.5}}},
  };
  for (const Case& c : cases) {
    // Offline: no other format is loaded, so the seeded draws are the rewarded ad's alone.
    AdsWorld a({.online = false, .settings = {{"simulation", c.simulation}}});
    AdsManager& ads = a.ads();
    a.w.step();
    int failed = 0;
    while (!ads.IsRewardedLoaded() && failed < 20) {
      ASSERT_NE(ads.rewardedAd1, nullptr) << c.what;  // the ask started a load
      ASSERT_TRUE(a.stepUntil([&] { return !ads.rewardedAd1 || ads.rewardedAd1->isLoaded(); })) << c.what;
      if (ads.rewardedAd1) break;
      ++failed;
      EXPECT_FALSE(ad_placements::WatchRewardedAd(a.w.world(), RewardType::FreeCoins)) << c.what;
      EXPECT_FALSE(a.loadingOverlayUp()) << c.what;
    }
    EXPECT_GE(failed, 1) << c.what << ": the seed must make the first load fail";
    ASSERT_TRUE(ads.IsRewardedLoaded()) << c.what;

    int paid = 0;
    a.coins().AddCoinsCallBackMethod.add([&](int) { ++paid; });
    ASSERT_TRUE(ad_placements::WatchRewardedAd(a.w.world(), RewardType::FreeCoins)) << c.what;
    EXPECT_TRUE(a.stepUntil([&] { return paid == 1; })) << c.what;
  }
}

TEST(AdsRewardedLoading, AShowAskedForWithNothingLoadedOnlyPassesTheOverlay) {
  AdsWorld a({.settings = {{"simulation", {{"fillRate", 0.0}}}}});
  AdsManager& ads = a.ads();
  a.w.step();
  for (int type : {0, 2, 5}) {
    ads.ShowRewardedAd(type);
    EXPECT_EQ(a.w->time().timeScale, 0.0f) << type;
    ASSERT_TRUE(a.stepUntil([&] { return !a.loadingOverlayUp(); })) << type;
    EXPECT_EQ(a.w->time().timeScale, 1.0f) << type;
    EXPECT_FALSE(a.display().presenting()) << type;
  }
}

TEST(AdsRewardedLoading, TooLittleFreeMemoryKeepsBothFormatsAwayUntilThereIsEnough) {
  AdsWorld a({.availableMemoryMB = 400});
  AdsManager& ads = a.ads();
  a.pastInitialisation();
  ASSERT_TRUE(a.stepUntil([&] { return ads.IsInterstitialLoaded(); }));  // the other formats load

  EXPECT_FALSE(ads.IsRewardedLoaded());
  EXPECT_FALSE(ads.IsRewardedStaticLoaded());
  ad_placements::PrepareRewardedInterstitial(a.w.world());
  // The revive and the pop-up show their no-ad notice.
  EXPECT_FALSE(ad_placements::WatchRewardedInterstitial(a.w.world(), RewardType::Revive));
  EXPECT_EQ(ads.rewardedAd1, nullptr);
  EXPECT_EQ(ads.rewardedInterstitialAd, nullptr);

  writePlain(a.content / "meminfo", "MemTotal: 8388608 kB\nMemAvailable: 410624 kB\n");  // 401 MB
  EXPECT_TRUE(a.stepUntil([&] { return ads.IsRewardedLoaded() && ads.IsRewardedStaticLoaded(); }));
}

}  // namespace
}  // namespace hs::test
