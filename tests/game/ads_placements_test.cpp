// The ads the gameplay scene asks for: the interstitial on leaving a level only by the rule
// of the button and the panel it was pressed on, and the rewarded formats only when loaded,
// with the caller's reward written before the ad.

#include "game/monetisation/AdPlacements.h"
#include "tests/game/ads_test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

TEST(AdsPlacements, LeavingALevelShowsALoadedInterstitialOnlyByTheRule) {
  struct Case { ButtonFlow button; PanelFlow flow; bool skipped; bool shown; };
  const Case cases[] = {
      {ButtonFlow::RestartBtn, PanelFlow::LevelFailed, false, true},
      {ButtonFlow::RestartBtn, PanelFlow::Pause, false, true},
      {ButtonFlow::NextBtn, PanelFlow::LevelComplete, false, true},
      {ButtonFlow::NextBtn, PanelFlow::LevelComplete, true, false},  // a skipped level
      {ButtonFlow::HomeBtn, PanelFlow::Pause, false, true},
      {ButtonFlow::HomeBtn, PanelFlow::LevelFailed, false, false},
      {ButtonFlow::HomeBtn, PanelFlow::LevelComplete, false, false},
  };
  for (const Case& c : cases) {
    AdsWorld a;
    a.pastInitialisation();
    ASSERT_TRUE(a.stepUntil([&] { return a.ads().IsInterstitialLoaded(); }));
    const std::string what = std::string(enumNames(c.button)[int(c.button)]) + " from " +
                             std::string(enumNames(c.flow)[int(c.flow)]) + (c.skipped ? ", skipped" : "");
    EXPECT_EQ(ad_placements::ShowLevelExitInterstitial(a.w.world(), c.button, c.flow, c.skipped), c.shown) << what;
    EXPECT_EQ(a.loadingOverlayUp(), c.shown) << what;
  }
}

TEST(AdsPlacements, ARewardedFormatNotLoadedShowsNothingAndStartsLoading) {
  AdsWorld a;
  AdsManager& ads = a.ads();
  a.w.step();
  EXPECT_FALSE(ad_placements::WatchRewardedInterstitial(a.w.world(), RewardType::Revive));
  EXPECT_FALSE(a.loadingOverlayUp());
  EXPECT_EQ(a.global().RewardTypeIndex, 0);
  ASSERT_TRUE(a.stepUntil([&] { return ads.rewardedInterstitialAd && ads.rewardedInterstitialAd->isLoaded(); }));

  const auto held = ads.rewardedInterstitialAd;
  ad_placements::PrepareRewardedInterstitial(a.w.world());  // the HUD's start, with one held
  EXPECT_EQ(ads.rewardedInterstitialAd, held);
  EXPECT_TRUE(ad_placements::WatchRewardedInterstitial(a.w.world(), RewardType::Revive));
  EXPECT_EQ(a.global().RewardTypeIndex, int(RewardType::Revive));
  EXPECT_TRUE(a.loadingOverlayUp());
}

}  // namespace
}  // namespace hs::test
