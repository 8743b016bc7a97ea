// Banners: none shows before it has loaded, the first load stays hidden until a screen asks,
// the small and the large banner exclude each other, and the banner holder's background
// follows the banner that shows, sized for the screen's density.

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "tests/game/ads_test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

// Each test builds its own AdsWorld and passes it to these helpers, because the settings, the
// stored preference or the screen density have to differ from test to test.
class AdsBanners : public ::testing::Test {
 protected:
  // Initialised, with both banners loaded (and hidden, as a first load is).
  void loadBanners(AdsWorld& world) {
    world.pastInitialisation();
    ASSERT_TRUE(world.stepUntil([&] { return world.ads().IsBannerLoaded && world.ads().IsLargeBannerLoaded; }));
    world.w.step();
  }
  // Asks the simulated display rather than the manager's flags, so a test can check both what the
  // manager believes and what is really up. The view's address is the key.
  bool onScreen(AdsWorld& world, const std::shared_ptr<services::BannerView>& view) {
    return world.display().bannerOnScreen(view.get()).has_value();
  }
  // The background is judged by whether its game object is active. A BannerHolder must already be
  // in the world, since the instance is used without a check.
  GameObject& background(AdsWorld& world) { return BannerHolder::Instance(world.w.world())->bannerBgBlack->gameObject(); }
};

TEST_F(AdsBanners, AShowBeforeTheFirstLoadShowsNothing) {
  // A load of 30 seconds keeps both banners pending for the whole test.
  AdsWorld a({.settings = {{"simulation", {{"loadSeconds", 30}}}}});
  a.pastInitialisation();
  ASSERT_TRUE(a.stepUntil([&] { return a.ads().bannerView != nullptr; }));  // requested, still loading
  a.ads().ShowBanner(BannerType::SmallBannerType);
  a.ads().ShowLargeAdmobBanner();
  // The holder gets a frame to react, so a background raised by mistake would be seen below.
  a.w.step();
  EXPECT_FALSE(a.ads().IsBannerShowing);
  EXPECT_FALSE(a.ads().IsLargeBannerShowing);
  EXPECT_FALSE(BannerHolder::Instance(a.w.world())->showBG);
  EXPECT_FALSE(background(a).activeSelf());
}

TEST_F(AdsBanners, TheFirstLoadStaysHiddenUntilAScreenAsks) {
  AdsWorld a;
  loadBanners(a);
  EXPECT_FALSE(onScreen(a, a.ads().bannerView));
  EXPECT_FALSE(onScreen(a, a.ads().bannerView_Large));
  a.ads().ShowBanner(BannerType::SmallBannerType);
  // No step comes between the request and this check: showing reaches the display within the call.
  EXPECT_TRUE(onScreen(a, a.ads().bannerView));
}

TEST_F(AdsBanners, TheSmallAndTheLargeBannerExcludeEachOther) {
  AdsWorld a;
  loadBanners(a);
  AdsManager& ads = a.ads();
  ads.ShowBanner(BannerType::LargeBannerType);
  EXPECT_TRUE(ads.IsLargeBannerShowing);
  EXPECT_TRUE(onScreen(a, ads.bannerView_Large));
  EXPECT_EQ(BannerHolder::Instance(a.w.world())->adBgPosition, services::BannerPosition::TopRight);

  ads.ShowBanner(BannerType::SmallBannerType);
  EXPECT_FALSE(ads.IsLargeBannerShowing);
  EXPECT_FALSE(onScreen(a, ads.bannerView_Large));
  EXPECT_TRUE(ads.IsBannerShowing);
  EXPECT_TRUE(onScreen(a, ads.bannerView));
  // The holder has the small banner's geometry.
  EXPECT_EQ(BannerHolder::Instance(a.w.world())->adBgPosition, services::BannerPosition::Bottom);
  // The holder's width is the bare banner width in pixels; the side padding is added only to the
  // background's size.
  EXPECT_EQ(BannerHolder::Instance(a.w.world())->width, float(ads.bannerView->widthInPixels()));

  ads.ShowBanner(BannerType::LargeBannerType);
  EXPECT_FALSE(onScreen(a, ads.bannerView));
  EXPECT_TRUE(onScreen(a, ads.bannerView_Large));

  ads.HideBanners();
  EXPECT_FALSE(onScreen(a, ads.bannerView_Large));
  EXPECT_FALSE(ads.IsBannerShowing || ads.IsLargeBannerShowing);
}

TEST_F(AdsBanners, TheHoldersBackgroundFitsTheBannerOnTheScreensDensity) {
  struct Case {
    const char* what;
    float dpi;
    BannerType banner;
    float padding;
    Vec2 anchor;
    bool stripAbove;
  };
  // Expected paddings are written out because they do not scale with the density: 360 to 200 dpi
  // is a ratio of 1.8, 30 to 15 a ratio of 2.
  const Case cases[] = {
      {"360-dpi phone, small banner at the bottom", 360.0f, BannerType::SmallBannerType, 30.0f, {0.5f, 0.0f}, true},
      {"200-dpi tablet, large banner top right", 200.0f, BannerType::LargeBannerType, 15.0f, {1.0f, 1.0f}, false},
  };
  for (const Case& c : cases) {
    AdsWorld a;
    a.w->system<ui::UiSystem>().setHeadlessScreenDpi(c.dpi);
    loadBanners(a);
    a.ads().ShowBanner(c.banner);
    a.w.step();

    const BannerHolder& holder = *BannerHolder::Instance(a.w.world());
    const bool large = c.banner == BannerType::LargeBannerType;
    const auto& view = large ? a.ads().bannerView_Large : a.ads().bannerView;
    // The 30-pixel padding makes the bottom banner's background 60 wider than its view, the corner
    // one's 15 makes it 15 wider. The height gets no margin.
    const float margin = large ? c.padding : 2.0f * c.padding;  // a corner banner has one open side
    const ui::UiRect& bg = *holder.bannerBgBlack;
    EXPECT_TRUE(bg.gameObject().activeSelf()) << c.what;
    EXPECT_EQ(holder.padding, c.padding) << c.what;
    EXPECT_EQ(bg.sizeDelta, Vec2(float(view->widthInPixels()) + margin, float(view->heightInPixels()))) << c.what;
    EXPECT_EQ(bg.anchorMin, c.anchor) << c.what;
    // With the pivot equal to the anchor, the background grows inwards from the screen edge or
    // corner it is fixed to.
    EXPECT_EQ(bg.pivot, c.anchor) << c.what;

    // The "ADVERTISEMENT" strip, padding high, on the side facing the screen's middle.
    const ui::UiRect& strip = *holder.adTextBG->getComponent<ui::UiRect>();
    // Resolved against the background's own rect, the strip's edges can be compared with it
    // directly.
    const ui::Rect placed = strip.rectIn(bg.rect());
    EXPECT_FLOAT_EQ(placed.size().y, c.padding) << c.what;
    EXPECT_FLOAT_EQ(placed.size().x, bg.rect().size().x) << c.what;
    // The y axis points up, so a strip above starts at the background's max.y and one below ends
    // at its min.y.
    if (c.stripAbove) EXPECT_FLOAT_EQ(placed.min.y, bg.rect().max.y) << c.what;
    else EXPECT_FLOAT_EQ(placed.max.y, bg.rect().min.y) << c.what;
    // Both cases use this tag, the small banner's included.
    EXPECT_TRUE(holder.largeBannerAdTag->gameObject().activeSelf()) << c.what;
    EXPECT_EQ(holder.largeBannerAdTag->text, "ADVERTISEMENT") << c.what;
    EXPECT_FALSE(holder.smallBannerAdTag->gameObject().activeSelf()) << c.what;
  }
}

TEST_F(AdsBanners, HidingTheBannerTakesTheBackgroundAwayInTheSameFrame) {
  AdsWorld a;
  loadBanners(a);
  a.ads().ShowBanner(BannerType::SmallBannerType);
  a.w.step();
  // Without this, the final check would also pass if the background had never come up.
  ASSERT_TRUE(background(a).activeSelf());
  a.ads().HideBanners();
  a.w.step();
  EXPECT_FALSE(background(a).activeSelf());
}

TEST_F(AdsBanners, WithAdsRemovedNoBannerIsRequestedOrShown) {
  AdsWorld a({.storedRemoveAds = 1});
  a.pastInitialisation();
  // Rewarded ads still load with ads removed. Waiting for one gives the null checks below their
  // meaning, as before any request those pointers would be null in every run.
  ASSERT_TRUE(a.stepUntil([&] { return a.ads().rewardedAd1 && a.ads().rewardedAd1->isLoaded(); }));
  EXPECT_TRUE(a.ads().isRemoveAds);
  EXPECT_EQ(a.ads().bannerView, nullptr);
  EXPECT_EQ(a.ads().interstitial, nullptr);
  a.ads().RequestBanner();  // as a screen might, regardless
  // The banner does load when asked for directly, so the refusal below comes from the removed ads
  // and not from a missing load.
  ASSERT_TRUE(a.stepUntil([&] { return a.ads().IsBannerLoaded; }));
  a.ads().ShowBanner(BannerType::SmallBannerType);
  EXPECT_FALSE(a.ads().IsBannerShowing);
  EXPECT_FALSE(onScreen(a, a.ads().bannerView));
}

}  // namespace
}  // namespace hs::test
