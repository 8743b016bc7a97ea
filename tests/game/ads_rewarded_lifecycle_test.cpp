// The ad manager and the app's lifecycle: coming back from a pause takes down an overlay left
// up, but never one over an ad still being shown, whose game time stays still until it closes;
// quitting marks the second session once and logs every quit; removing ads keeps the
// rewarded ones.

#include "game/monetisation/AdPlacements.h"
#include "game/monetisation/AnalyicsManager.h"
#include "support/event_log.h"
#include "tests/game/ads_test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

// Runs once for each overlay, the loading one and the black one, in a fresh world, so that nothing
// left by the first pass can help the second.
TEST(AdsLifecycle, ResumingTakesDownAnOverlayLeftUpAndGivesBackTimeAndBanner) {
  for (bool black : {false, true}) {
    AdsWorld a;
    AdsManager& ads = a.ads();
    a.pastInitialisation();
    ASSERT_TRUE(a.stepUntil([&] { return ads.IsLargeBannerLoaded; }));
    ads.ShowBanner(BannerType::LargeBannerType);
    // A scale other than 1 tells the two outcomes apart: resuming must give back the 0.3 held
    // before the overlay, not simply set normal speed.
    a.w->time().timeScale = 0.3f;
    auto overlayUp = [&] { return black ? a.blackOverlayUp() : a.loadingOverlayUp(); };
    black ? ads.ToggleLoadingBlackBG(true) : ads.ToggleLoadingBG(true);  // announced, never shown

    a.w->sendApplicationPause(true);  // going away changes nothing
    EXPECT_TRUE(overlayUp()) << black;
    EXPECT_EQ(a.w->time().timeScale, 0.0f) << black;

    a.w->sendApplicationPause(false);
    EXPECT_FALSE(overlayUp()) << black;
    EXPECT_EQ(a.w->time().timeScale, 0.3f) << black;
    EXPECT_TRUE(ads.IsLargeBannerShowing) << black;
  }
}

TEST(AdsLifecycle, APauseDuringARewardedAdKeepsGameTimeStillUntilTheAdCloses) {
  struct Case { const char* what; bool onTheScreen; };
  const Case cases[] = {{"in the second before the ad", false}, {"with the ad on the screen", true}};
  for (const Case& c : cases) {
    AdsWorld a({.settings = {{"simulation", {{"autoCloseSeconds", -1}}}}});  // the player closes it
    int paid = 0;
    a.coins().AddCoinsCallBackMethod.add([&](int) { ++paid; });
    a.w.step();
    ASSERT_TRUE(a.stepUntil([&] { return a.ads().IsRewardedLoaded(); })) << c.what;
    ASSERT_TRUE(ad_placements::WatchRewardedAd(a.w.world(), RewardType::FreeCoins)) << c.what;
    // Without this wait the pause falls while the overlay is up and nothing is presenting yet, so
    // an ad on the screen cannot be the only sign that the overlay must stay.
    if (c.onTheScreen) ASSERT_TRUE(a.stepUntil([&] { return a.display().presenting(); })) << c.what;

    a.w->sendApplicationPause(true);
    a.w->sendApplicationPause(false);
    EXPECT_TRUE(a.loadingOverlayUp()) << c.what;
    // In both cases the countdown has to run out, which shows that the ad still came up and went
    // on after the resume.
    ASSERT_TRUE(a.stepUntil([&] { return a.display().countdownOver(); })) << c.what;
    // Thirty frames would be about the half second after which a reward is paid, but at a time
    // scale of 0 no game time passes, so nothing may be paid yet.
    a.w.step(30);
    EXPECT_EQ(a.w->time().timeScale, 0.0f) << c.what;
    EXPECT_EQ(paid, 0) << c.what;

    ASSERT_TRUE(a.display().pressClose()) << c.what;
    ASSERT_TRUE(a.stepUntil([&] { return !a.loadingOverlayUp(); })) << c.what;
    EXPECT_EQ(a.w->time().timeScale, 1.0f) << c.what;
    EXPECT_TRUE(a.stepUntil([&] { return paid == 1; })) << c.what;
  }
}

TEST(AdsLifecycle, TheFirstQuitMarksTheSecondSessionAndEveryQuitIsLogged) {
  AdsWorld a;
  a.w.load(R"({"objects": [{"name": "Analytics", "components": [{"type": "AnalyicsManager"}]}]})");
  auto analytics = std::make_shared<EventLog>();
  // The log goes in before the wait for initialisation, so that it is in place for both quits.
  AnalyicsManager::Instance(a.w.world())->useService(analytics);
  ASSERT_TRUE(a.stepUntil([&] { return AnalyicsManager::Instance(a.w.world())->analyticsInitialized; }));
  storage::PreferenceStore& store = storage::preferences(a.w.world());
  EXPECT_EQ(prefs::SecondSessionAD.read(store), 0);

  a.w->sendApplicationQuit();
  EXPECT_EQ(prefs::SecondSessionAD.read(store), 1);
  // A second store opened on the same file sees only what was written out. No frame runs after the
  // quit, so the value must be saved by the time the quit call returns.
  EXPECT_EQ(prefs::SecondSessionAD.read(storage::PreferenceStore(store.file())), 1);  // on disk, for the next start
  a.w->sendApplicationQuit();
  EXPECT_EQ(prefs::SecondSessionAD.read(store), 1);
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"DirectQuit", "DirectQuit"}));
}

TEST(AdsLifecycle, RemovingAdsHidesBannersAndRefusesInterstitialsButKeepsRewardedAds) {
  AdsWorld a;
  AdsManager& ads = a.ads();
  a.pastInitialisation();
  // Everything is loaded first, so that the refusals below come from the removal and not from an
  // ad that was not ready.
  ASSERT_TRUE(a.stepUntil([&] { return ads.IsBannerLoaded && ads.IsLargeBannerLoaded && ads.IsInterstitialLoaded(); }));
  ads.ShowBanner(BannerType::SmallBannerType);

  ads.RemoveADS();
  EXPECT_FALSE(ads.IsBannerShowing);
  // The flag is the manager's own account; the display tells whether the banner has really gone.
  EXPECT_FALSE(a.display().bannerOnScreen(ads.bannerView.get()));
  ads.ShowBanner(BannerType::LargeBannerType);
  EXPECT_FALSE(ads.IsLargeBannerShowing);
  EXPECT_FALSE(ads.IsInterstitialLoaded());
  // Restart from the pause panel, not skipped, is a pair that shows a loaded interstitial while
  // ads are on.
  EXPECT_FALSE(ad_placements::ShowLevelExitInterstitial(a.w.world(), ButtonFlow::RestartBtn, PanelFlow::Pause, false));

  int paid = 0;
  a.coins().AddCoinsCallBackMethod.add([&](int) { ++paid; });
  ASSERT_TRUE(a.stepUntil([&] { return ads.IsRewardedLoaded(); }));
  ASSERT_TRUE(ad_placements::WatchRewardedAd(a.w.world(), RewardType::FreeCoins));
  EXPECT_TRUE(a.stepUntil([&] { return paid == 1; }));
}

}  // namespace
}  // namespace hs::test
