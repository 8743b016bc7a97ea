// Full-screen ads behind the overlays: game time stands still while one is up and runs on at
// the scale it had once it is gone, also when the network fails to show the ad or never shows
// it; what loads at start-up on a first and a later run, what loads again after a close, and
// the switches that keep formats away.

#include "engine/storage/saved_preferences.h"
#include "engine/log/log.h"
#include "engine/ui/text.h"
#include "tests/game/ads_test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

// Initialised, with the interstitial loaded.
void loadInterstitial(AdsWorld& a) {
  a.pastInitialisation();
  ASSERT_TRUE(a.stepUntil([&] { return a.ads().IsInterstitialLoaded(); }));
}

TEST(AdsInterstitial, GameTimeStandsStillWhileItIsUpAndRunsOnAtItsScaleAfter) {
  for (float before : {1.0f, 0.3f, 0.0f}) {
    AdsWorld a({.settings = {{"simulation", {{"autoCloseSeconds", 0.5}}}}});
    loadInterstitial(a);
    a.w->time().timeScale = before;
    const auto shown = a.ads().interstitial;
    a.ads().ShowInterstitial(0);
    EXPECT_EQ(a.w->time().timeScale, 0.0f) << before;
    EXPECT_TRUE(a.loadingOverlayUp()) << before;
    EXPECT_EQ(a.ads().LoadingText->text, "LOADING AD....") << before;

    ASSERT_TRUE(a.stepUntil([&] { return a.display().presenting(); })) << before;
    EXPECT_EQ(a.w->time().timeScale, 0.0f) << before;
    ASSERT_TRUE(a.stepUntil([&] { return !a.loadingOverlayUp(); })) << before;
    EXPECT_FALSE(a.display().presenting()) << before;
    EXPECT_EQ(a.w->time().timeScale, before);
    EXPECT_EQ(a.ads().LoadingText->text, "LOADING....") << before;
    // The next one started loading as soon as this one closed.
    EXPECT_NE(a.ads().interstitial, shown) << before;
    EXPECT_TRUE(a.stepUntil([&] { return a.ads().IsInterstitialLoaded(); })) << before;
  }
}

TEST(AdsInterstitial, TheBannerThatShowedBeforeComesBackAfter) {
  AdsWorld a;
  loadInterstitial(a);
  ASSERT_TRUE(a.stepUntil([&] { return a.ads().IsLargeBannerLoaded; }));
  a.ads().ShowBanner(BannerType::LargeBannerType);
  a.ads().ShowInterstitial(0);
  EXPECT_FALSE(a.ads().IsLargeBannerShowing);
  EXPECT_TRUE(a.ads().LargeBannerStatus);
  ASSERT_TRUE(a.stepUntil([&] { return !a.loadingOverlayUp(); }));
  EXPECT_TRUE(a.ads().IsLargeBannerShowing);
  EXPECT_FALSE(a.ads().IsBannerShowing);
  EXPECT_TRUE(a.display().bannerOnScreen(a.ads().bannerView_Large.get()));
}

TEST(AdsInterstitial, TheGameIsNeverLeftFrozenWhenTheNetworkFailsOrStalls) {
  struct Case { const char* what; nlohmann::ordered_json simulation; };
  const Case cases[] = {
      {"the show fails", {{"showFailureRate", 1.0}}},
      {"the ad never comes on the screen", {{"presentSeconds", 600}}},
  };
  for (const Case& c : cases) {
    log::Capture logged;
    AdsWorld a({.settings = {{"simulation", c.simulation}}});
    loadInterstitial(a);
    a.ads().ShowInterstitial(0);
    ASSERT_EQ(a.w->time().timeScale, 0.0f) << c.what;
    // The lead second and, at worst, the two-second overlay timeout of the test settings.
    const double shownAt = a.w->time().unscaledTime;
    ASSERT_TRUE(a.stepUntil([&] { return a.w->time().timeScale == 1.0f; })) << c.what;
    EXPECT_LE(a.w->time().unscaledTime - shownAt, 3.1) << c.what;
    EXPECT_FALSE(a.loadingOverlayUp()) << c.what;
    EXPECT_FALSE(a.display().presenting()) << c.what;
  }
}

TEST(AdsInterstitial, AnAdLaterThanItsOverlayIsDroppedNotShownOverTheRunningGame) {
  // The overlay gives up a tenth of a second after its lead second (frame time); the ad would
  // come on the screen two seconds of wall-clock time after its show.
  AdsWorld a({.settings = {{"overlayTimeoutSeconds", 0.1}, {"simulation", {{"presentSeconds", 2}}}}});
  loadInterstitial(a);
  const auto shownAt = std::chrono::steady_clock::now();
  a.ads().ShowInterstitial(0);
  ASSERT_TRUE(a.stepUntil([&] { return a.w->time().timeScale == 1.0f; }));
  ASSERT_LT(std::chrono::steady_clock::now() - shownAt, std::chrono::seconds(2)) << "the ad was not late";
  EXPECT_FALSE(a.loadingOverlayUp());

  // Past the moment the ad was due: it never comes up, and the game runs on.
  EXPECT_FALSE(a.stepUntil([&] { return a.display().presenting(); }, std::chrono::milliseconds(2500)));
  EXPECT_EQ(a.w->time().timeScale, 1.0f);
  // The next interstitial loads in its place.
  EXPECT_TRUE(a.stepUntil([&] { return a.ads().IsInterstitialLoaded(); }));
}

TEST(AdsInterstitial, NothingIsRaisedForAnInterstitialThatDidNotLoad) {
  AdsWorld a({.settings = {{"simulation", {{"fillRate", 0.0}}}}});
  a.pastInitialisation();
  ASSERT_TRUE(a.stepUntil([&] { return a.ads().interstitial != nullptr; }));
  a.stepUntil([] { return false; }, std::chrono::milliseconds(50));  // its load has come back empty
  ASSERT_FALSE(a.ads().interstitial->isLoaded());
  a.ads().ShowInterstitial(0);
  EXPECT_EQ(a.w->time().timeScale, 1.0f);
  a.ads().Show_InterstitialStatic();  // a caller that did not check: up, and down again at once
  EXPECT_EQ(a.w->time().timeScale, 0.0f);
  a.w.step(62);
  EXPECT_EQ(a.w->time().timeScale, 1.0f);
  EXPECT_FALSE(a.loadingOverlayUp());
}

TEST(AdsInterstitial, OverlaysAreCountedSoTheLastOneRestoresWhatTheFirstFound) {
  AdsWorld a;
  a.w.step();
  AdsManager& ads = a.ads();
  a.w->time().timeScale = 0.3f;
  ads.ToggleLoadingBG(true);
  ads.ToggleLoadingBG(true);
  ads.ToggleLoadingBlackBG(true);
  EXPECT_EQ(ads.LastTimeScale, 0.3f);  // not the 0 the first one set
  ads.ToggleLoadingBlackBG(false);
  EXPECT_FALSE(a.blackOverlayUp());
  ads.ToggleLoadingBG(false);
  EXPECT_TRUE(a.loadingOverlayUp());
  EXPECT_EQ(a.w->time().timeScale, 0.0f);
  ads.ToggleLoadingBG(false);
  EXPECT_FALSE(a.loadingOverlayUp());
  EXPECT_EQ(a.w->time().timeScale, 0.3f);

  a.w->time().timeScale = 2.0f;
  ads.ToggleLoadingBlackBG(false);  // none up: nothing to restore
  EXPECT_EQ(a.w->time().timeScale, 2.0f);
}

TEST(AdsInterstitial, AManagerGoingAwayUnderItsOverlayUnfreezesTheGame) {
  AdsWorld a;
  loadInterstitial(a);
  a.ads().ShowInterstitial(0);
  a.w->destroy(a.w.object("AdsManager"));
  a.w.step();
  EXPECT_EQ(a.w->time().timeScale, 1.0f);
}

TEST(AdsStartUp, AFirstRunLoadsEveryFormatAndTheAppOpenAd) {
  AdsWorld a;
  a.w.step();
  EXPECT_TRUE(prefs::RemoveAds.exists(storage::preferences(a.w.world())));
  EXPECT_TRUE(a.global().IsFirstSession);
  a.pastInitialisation();
  AdsManager& ads = a.ads();
  ASSERT_TRUE(a.stepUntil([&] {
    return ads.IsBannerLoaded && ads.IsLargeBannerLoaded && ads.IsInterstitialLoaded() &&
           ads.IsInterstitialStaticReady() && ads.IsAppOpenAdLoaded() && ads.rewardedAd1 &&
           ads.rewardedAd1->isLoaded();
  }));

  // The app-open ad goes behind the black overlay and is dropped once shown.
  ads.ShowAppOpenAd();
  EXPECT_TRUE(a.blackOverlayUp());
  EXPECT_FALSE(a.loadingOverlayUp());
  ASSERT_TRUE(a.stepUntil([&] { return !a.blackOverlayUp(); }));
  EXPECT_FALSE(ads.IsAppOpenAdLoaded());
  EXPECT_EQ(a.w->time().timeScale, 1.0f);

  // The start-up interstitial is not loaded again after its close.
  ads.Show_InterstitialStatic();
  ASSERT_TRUE(a.stepUntil([&] { return !a.loadingOverlayUp(); }));
  a.w.step(10);
  EXPECT_EQ(ads.interstitial_Static, nullptr);
}

TEST(AdsStartUp, ALaterRunLoadsNoAppOpenAd) {
  AdsWorld a({.storedRemoveAds = 0});
  a.pastInitialisation();
  ASSERT_TRUE(a.stepUntil([&] { return a.ads().IsInterstitialStaticReady(); }));
  EXPECT_FALSE(a.global().IsFirstSession);
  EXPECT_EQ(a.ads().AppOpenAd, nullptr);
}

TEST(AdsStartUp, OnlyBannersLoadsTheBannersAlone) {
  AdsWorld a({.settings = {{"IsOnlyBanners", true}}});
  a.pastInitialisation();
  ASSERT_TRUE(a.stepUntil([&] { return a.ads().IsBannerLoaded && a.ads().IsLargeBannerLoaded; }));
  a.ads().RequestInterstitial();  // as a screen might, regardless
  ASSERT_TRUE(a.stepUntil([&] { return a.ads().interstitial->isLoaded(); }));
  EXPECT_FALSE(a.ads().IsInterstitialLoaded());
  EXPECT_FALSE(a.ads().IsInterstitialStaticReady());
  EXPECT_FALSE(a.ads().IsAppOpenAdLoaded());
  EXPECT_EQ(a.ads().rewardedAd1, nullptr);
}

TEST(AdsStartUp, WithoutANetworkTheAdNetworkIsNeverStarted) {
  AdsWorld a({.online = false});
  a.pastInitialisation();
  a.w.step(120);
  EXPECT_FALSE(a.ads().AllPluginsInitialized);
  EXPECT_EQ(a.ads().bannerView, nullptr);
  EXPECT_FALSE(a.ads().IsInterstitialLoaded());
}

TEST(AdsStartUp, TestModeUsesTheNetworksTestUnitsButKeepsTheAppOpenUnit) {
  AdsWorld a({.settings = {{"isTestAds", true}}});
  a.w.step();
  const AdsManager& ads = a.ads();
  EXPECT_EQ(ads.InterstitialID, "test-interstitial");
  EXPECT_EQ(ads.InterstitialStaticID, "test-interstitial");
  EXPECT_EQ(ads.SmallBannerID, "test-banner");
  EXPECT_EQ(ads.LargeBannerID, "test-banner");
  EXPECT_EQ(ads.AdmobRewardedID, "test-rewarded");
  EXPECT_EQ(ads.AdmobRewardedInterstitialID, "test-rewarded");
  EXPECT_EQ(ads.AppOpenID, "app-open");
}

TEST(AdsStartUp, ALaterCopyRemovesItselfAndLeavesTheSharedStateAlone) {
  AdsWorld a;
  a.w.step();
  AdsManager* first = AdsManager::Instance(a.w.world());
  a.global().PFlow = PanelFlow::Settings;
  a.w.load(R"({"objects": [{"name": "Copy", "components": [{"type": "AdsManager",
      "_globalManager": "@state/global-manager.json"}]}]})");
  a.w.step();
  EXPECT_EQ(a.w->find("Copy"), nullptr);
  EXPECT_EQ(AdsManager::Instance(a.w.world()), first);
  EXPECT_TRUE(a.global().IsFirstSession);
  EXPECT_EQ(a.global().PFlow, PanelFlow::Settings);
}

}  // namespace
}  // namespace hs::test
