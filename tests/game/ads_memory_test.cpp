// The ad manager's memory rules: the machine's system memory picks the quality class and
// whether ads run at all, and the available memory guards the rewarded formats. A memory
// report that does not say counts as enough memory.

#include "engine/log/log.h"
#include "engine/render/renderer.h"
#include "engine/runtime/application.h"
#include "tests/game/ads_test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

TEST(AdsMemory, SystemMemoryPicksTheQualityClassAndBelow1600MbNoAds) {
  struct Case { int megabytes; bool adsDisabled; QualitySetting quality; };
  const Case cases[] = {
      {1599, true, QualitySetting::Low},      {1600, false, QualitySetting::Low},
      {2199, false, QualitySetting::Low},     {2200, false, QualitySetting::Medium},
      {4399, false, QualitySetting::Medium},  {4400, false, QualitySetting::High},
  };
  for (const Case& c : cases) {
    AdsWorld a({.systemMemoryMB = c.megabytes});
    a.pastInitialisation();
    ASSERT_TRUE(a.stepUntil([&] { return c.adsDisabled || a.ads().IsBannerLoaded; })) << c.megabytes << " MB";
    EXPECT_EQ(a.ads().isAdsDisabled, c.adsDisabled) << c.megabytes << " MB";
    EXPECT_EQ(a.ads().AllPluginsInitialized, !c.adsDisabled) << c.megabytes << " MB";
    EXPECT_EQ(a.global().Quality, c.quality) << c.megabytes << " MB";
    EXPECT_EQ(a.w->system<Renderer>().quality(), QualityLevel(int(c.quality))) << c.megabytes << " MB";
    // The app-wide settings of the start-up apply on every machine, with ads or without.
    EXPECT_EQ(a.w->system<Application>().targetFrameRate(), 60) << c.megabytes << " MB";
    EXPECT_TRUE(a.w->system<Application>().screenNeverSleeps()) << c.megabytes << " MB";
  }
}

// A run started at a chosen quality (--quality, the render benchmark) keeps it on any machine;
// the memory still decides whether there are ads.
TEST(AdsMemory, AQualityChosenForTheRunIsKept) {
  AdsWorld a({.systemMemoryMB = 1500});
  a.global().Quality = QualitySetting::High;
  a.global().QualityChosenForRun = true;
  a.w->system<Renderer>().setQuality(QualityLevel(2));
  a.pastInitialisation();
  EXPECT_TRUE(a.ads().isAdsDisabled);
  EXPECT_EQ(a.global().Quality, QualitySetting::High);
  EXPECT_EQ(a.w->system<Renderer>().quality(), QualityLevel(2));
}

TEST(AdsMemory, AMachineWithoutAdsNeverShowsOne) {
  AdsWorld a({.systemMemoryMB = 1599});
  a.pastInitialisation();
  a.ads().InitialieAdsIfNot();
  a.ads().RequestBanner();  // as a screen might, regardless
  a.ads().RequestInterstitial();
  a.stepUntil([&] { return a.ads().interstitial->isLoaded(); });
  a.ads().ShowBanner(BannerType::SmallBannerType);
  a.ads().ShowInterstitial(0);
  EXPECT_FALSE(a.ads().AllPluginsInitialized);
  EXPECT_FALSE(a.ads().IsBannerShowing);
  EXPECT_FALSE(a.ads().IsInterstitialLoaded());
  EXPECT_FALSE(a.loadingOverlayUp());
  EXPECT_EQ(a.w->time().timeScale, 1.0f);
}

TEST(AdsMemory, AnUnknownSystemMemoryCountsAsEnoughAndIsLogged) {
  for (const char* report : {"MemFree: 100 kB\n", "MemTotal: plenty\n"}) {
    log::Capture logged;
    AdsWorld a({.memoryReport = report});
    a.w.step();
    EXPECT_FALSE(a.ads().isAdsDisabled) << report;
    EXPECT_EQ(a.global().Quality, QualitySetting::High) << report;
    EXPECT_TRUE(logged.contains(log::Level::Warn, "MemTotal")) << report;
  }
}

TEST(AdsMemory, AvailableMemoryAtOrBelowTheThresholdIsLow) {
  struct Case { std::string report; int threshold; bool low; };
  const Case cases[] = {
      {"MemAvailable: 409600 kB\n", -1, true},   // 400 MB, the default threshold
      {"MemAvailable: 410623 kB\n", -1, true},   // a kB short of 401 MB
      {"MemAvailable: 410624 kB\n", -1, false},  // 401 MB
      {"MemAvailable: 410624 kB\n", 401, true},
      {"MemTotal: 8388608 kB\n", -1, false},     // no such line: unknown, not low
      {"", -1, false},
  };
  for (const Case& c : cases) {
    AdsWorld a({.memoryReport = c.report});
    EXPECT_EQ(a.ads().isLowMemory(c.threshold), c.low) << c.report << " threshold " << c.threshold;
  }
}

TEST(AdsMemory, LowMemoryKeepsTheRewardedFormatsFromLoadingOnly) {
  struct DebugLines {
    log::Level before = log::level();
    DebugLines() { log::setLevel(log::Level::Debug); }
    ~DebugLines() { log::setLevel(before); }
  } debugLines;
  log::Capture logged;
  AdsWorld a({.availableMemoryMB = 300});
  a.pastInitialisation();
  ASSERT_TRUE(a.stepUntil([&] { return a.ads().IsBannerLoaded && a.ads().interstitial; }));
  a.ads().RequestAndLoadRewardedInterstitialAd();
  EXPECT_EQ(a.ads().rewardedAd1, nullptr);
  EXPECT_EQ(a.ads().rewardedInterstitialAd, nullptr);
  EXPECT_TRUE(logged.contains(log::Level::Debug, "Available Momory is below from threshold"));
}

}  // namespace
}  // namespace hs::test
