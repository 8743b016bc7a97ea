// The promotion that needs no server: the in-house games button, the fixed links and the
// swiped strip of promotion pages.

#include "engine/content/content_library.h"
#include "engine/runtime/application.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/monetisation/AdSliderSwipe.h"
#include "game/monetisation/GameURL_SO.h"
#include "game/monetisation/GameURL_SOLink.h"
#include "game/monetisation/InHouseAds.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

// The game's own content, with links recorded instead of opened; `refuseStoreApp` makes the
// store app's links fail to open, as on a machine without the store.
class LinkWorld {
 public:
  // The opener keeps a pointer to this object, so a LinkWorld must stay where it was built; a copy
  // or a move would leave the opener recording into the old one. The body runs after both members
  // exist, so `opened` is ready before the first link.
  explicit LinkWorld(bool refuseStoreApp = false) : w(HS_CONTENT_DIR) {
    w->system<Application>().setLinkOpener(device::LinkOpener([this, refuseStoreApp](const std::string& link) {
      // Returning false reports the failure to the caller. The refused link is not recorded, so
      // `opened` holds only links that really opened.
      if (refuseStoreApp && link.starts_with("market:")) return false;
      opened.push_back(link);
      return true;
    }));
  }
  TestWorld w;
  std::vector<std::string> opened;
};

// Each sprite is named after its index, so the picture on the button tells which game is shown.
// "More#Image" names an object and the component on it, and "Menu" comes back as the end of the
// link's tag.
constexpr const char* kThreeGames = R"({"objects": [{"name": "More", "components": [
    {"type": "UiRect"}, {"type": "Image"},
    {"type": "InHouseAds", "utm": "Menu", "IsSIngleButtonForGames": true, "Btn_Img": "More#Image",
     "urls": "@promo/game-urls.json", "GamesData": [
       {"Name": "Quarn_Ember", "Game_Link": "com.example.zero", "Game_sprite": "zero.png"},
       {"Name": "Velmo_Parr", "Game_Link": "com.example.one", "Game_sprite": "one.png"},
       {"Name": "Sablo_Yard", "Game_Link": "com.example.two", "Game_sprite": "two.png"}]}]}]})";

TEST(InHouseAds, ShowsEachGameForThreeRealSecondsAndOpensTheOneShown) {
  LinkWorld l;
  l.w.load(kThreeGames);
  l.w->time().timeScale = 0.0f;  // paused: the cycle runs in real time
  auto* ads = l.w.object("More").getComponent<InHouseAds>();
  const auto shown = [&] { return ads->Btn_Img->sprite; };
  std::vector<std::string> seen{shown()};
  for (int i = 0; i < 3; ++i) {
    // At 60 frames a second, 180 frames are exactly 3 s; the extra frame takes the cycle past the
    // boundary.
    l.w.step(181);
    seen.push_back(shown());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"zero.png", "one.png", "two.png", "zero.png"}));
  // A fourth turn moves from zero.png to one.png, so OpenLink must open com.example.one.
  // OpenGame(2) goes by index, counted from 0, whatever is shown.
  l.w.step(181);
  ads->OpenLink();
  ads->OpenGame(2);
  EXPECT_EQ(l.opened, (std::vector<std::string>{"market://details?id=com.example.one&referrer=utm_source=WMXE_Menu",
                                                "market://details?id=com.example.two&referrer=utm_source=WMXE_Menu"}));
}

TEST(InHouseAds, FallsBackToTheStoresWebPageWhenTheStoreAppCannotOpen) {
  LinkWorld l(true);
  l.w.load(kThreeGames);
  // This package is not among the three games: the text overload takes the id it is given. The
  // store app is tried and refused first, which leaves only the web page in the record.
  l.w.object("More").getComponent<InHouseAds>()->OpenGame(std::string("com.example.other"));
  EXPECT_EQ(l.opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.other"
                                               "&referrer=utm_source=WMXE_Menu"});
}

TEST(GameURL_SO, OpensEachLinkTaggedWithItsPlacement) {
  LinkWorld l;
  l.w.load(R"({"objects": [{"name": "Links", "components": [{"type": "GameURL_SOLink", "urls": "@promo/game-urls.json"}]}]})");
  auto* links = l.w.object("Links").getComponent<GameURL_SOLink>();
  // Packages and addresses are read from the asset itself, so editing the content does not break
  // the test. What is pinned down is which field each operation uses and how the link is tagged.
  const GameURL_SO& urls = *links->urls;
  const std::string details = "https://play.google.com/store/apps/details?id=";
  // The part after the underscore is the placement and ends the tag, so QDN_Quit gives KOV_Quit.
  // Operations for the game's own pages carry no referrer.
  const std::pair<const char*, std::string> cases[] = {
      {"QuarnEmber_Pause", details + urls.QuarnEmberPackage + "&referrer=utm_source=KOV_Pause"},
      {"VelmoParr_LevelSelection", details + urls.VelmoParrPackage + "&referrer=utm_source=KOV_LevelSelection"},
      {"QDN_Quit", details + urls.QDNPackage + "&referrer=utm_source=KOV_Quit"},
      {"OpenRateUS", details + urls.gamePackage},
      {"MoreGamesFtn", "https://play.google.com/store/apps/dev?id=" + urls.developerId + "&hl=en_US&gl=US"},
      {"PrivacyPolicy", urls.privacyPolicyUrl},
      {"OpenFaceBookLink", urls.facebookUrl},
  };
  for (const auto& [operation, link] : cases) {
    // Cleared for each case, so every operation has to open exactly one link.
    l.opened.clear();
    links->Open(operation);
    EXPECT_EQ(l.opened, std::vector<std::string>{link}) << operation;
  }
  l.opened.clear();
  // QDN_Lobby has a known game but no known placement, and Open is merely the beginning of valid
  // names: a partial match must not open anything.
  for (const char* nothing : {"OpenGooglePlusLink", "shareGameLinkFtn", "QDN_Lobby", "Open"}) links->Open(nothing);
  EXPECT_TRUE(l.opened.empty());
}

// A strip of three pages, 300 canvas units apart.
class Strip {
 public:
  Strip() {
    // The positions are the x of Pages for each page. They are negative because the strip moves
    // left to bring a later page into view.
    l.w.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Strip", "components": [{"type": "UiRect", "sizeDelta": [300, 250]}, {"type": "Image"},
          {"type": "AdSliderSwipe", "Silder": "Canvas/Strip/Pages#UiRect", "itemPositions": [0, -300, -600], "Speed": 10}],
         "children": [{"name": "Pages", "components": [{"type": "UiRect"}]}]}]}]})");
    slider = l.w.object("Canvas/Strip").getComponent<AdSliderSwipe>();
  }
  // A horizontal swipe covering `share` of the screen's width, positive to the left.
  void swipe(float share) {
    // Taken from the real screen, so a share means the same at any resolution. Pressing at 0.6 of
    // the width keeps both directions on screen: a share of 0.25 ends at 0.35 and -0.25 at 0.85.
    const float width = l.w->system<ui::UiSystem>().screenSize().x;
    ui::PointerEvent e;
    e.pressPosition = Vec2(width * 0.6f, 300.0f);
    e.position = Vec2(width * 0.6f - share * width, 300.0f);
    slider->endDrag(e);
  }
  LinkWorld l;
  AdSliderSwipe* slider = nullptr;
};

TEST(AdSliderSwipe, AdvancesEveryFiveSecondsOfGameTime) {
  Strip s;
  std::vector<int> pages;
  for (int i = 0; i < 4; ++i) {
    // 5 s are 300 frames, and one more passes the boundary. After page 2 the strip goes round to
    // page 0.
    s.l.w.step(301);
    pages.push_back(s.slider->CurrentIndex);
  }
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 0, 1}));
  s.l.w->time().timeScale = 0.0f;
  // Ten seconds of real time would be two advances, but game time stands still.
  s.l.w.step(600);
  EXPECT_EQ(s.slider->CurrentIndex, 1);
}

TEST(AdSliderSwipe, SwipesMovePagesOnlyWhenLongEnough) {
  struct Case {
    int from;
    float share;  // positive: to the left
    int to;
  };
  // A quarter of the width moves the strip and 0.19 does not. To the left it goes forward and
  // wraps from 2 to 0; to the right it goes from 2 to 1, while from page 0 it lands on 1 instead
  // of wrapping to the last page.
  const Case cases[] = {{2, -0.25f, 1}, {0, -0.25f, 1}, {0, 0.25f, 1}, {2, 0.25f, 0}, {1, 0.19f, 1}, {1, -0.19f, 1}};
  for (const Case& c : cases) {
    // Built anew for each case, so no glide or timer is carried over from the swipe before.
    Strip s;
    s.slider->CurrentIndex = c.from;
    s.swipe(c.share);
    EXPECT_EQ(s.slider->CurrentIndex, c.to) << c.from << " " << c.share;
  }
}

TEST(AdSliderSwipe, GlidesTowardsThePageForAHundredAndOneFrames) {
  Strip s;
  s.slider->nextAd();
  ui::UiRect& pages = *s.slider->Silder;
  s.l.w.step(101);
  EXPECT_EQ(s.slider->timer, 101);
  EXPECT_NEAR(pages.anchoredPosition.x, -300.0f, 1.0f);
  pages.anchoredPosition.x = 50.0f;  // moved by someone else: the glide is over, it stays
  // 106 frames in all stay well below the 300 of the automatic advance, so only an unfinished
  // glide could move the pages here.
  s.l.w.step(5);
  EXPECT_EQ(pages.anchoredPosition.x, 50.0f);
}

}  // namespace
}  // namespace hs::test
