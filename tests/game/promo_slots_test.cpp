// Promotion slots: how they rotate through the creatives of their type and screen, and what a
// tap opens. The creatives come from the promotion server on loopback, as in the game.

#include "game/monetisation/UTM_Link.h"
#include "game/promo_test_world.h"

#include <gtest/gtest.h>

#include <set>

namespace hs::test {
namespace {

TEST(PromoSlots, AnIconSlotStartsAtItsOffsetAndGoesRound) {
  PromoWorld p({.creatives = {creative("A", "icon", 1), creative("B", "icon", 2), creative("C", "icon", 3)}});
  ASSERT_TRUE(p.settle());
  // Loaded after the fetch has settled, so the slot has creatives from its first pick. Offset 1
  // makes that pick B.
  p.loadSlots({slotObject("Icon", "MAIN_MENU", "icon", 1)});
  std::vector<std::string> seen{p.shown("Icon")};
  for (int i = 0; i < 3; ++i) {
    // The extra 0.05 s puts each look just past a change. Over three rounds it adds up to 0.15 s,
    // far less than the 2 s that would skip a creative.
    p.stepSeconds(2.05);  // each creative stays its 2 s
    seen.push_back(p.shown("Icon"));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"B", "C", "A", "B"}));
}

TEST(PromoSlots, TwoIconSlotsOnOneScreenNeverShowTheSameCreative) {
  // Elsewhere is an icon too and is filed with the others, but it is meant for LEVEL_FAIL, so
  // slots on the main menu have to pass over it.
  PromoWorld p({.creatives = {creative("A", "icon", 1), creative("B", "icon", 2), creative("C", "icon", 3),
                              creative("Elsewhere", "icon", 4, {"LEVEL_FAIL"})}});
  ASSERT_TRUE(p.settle());
  p.loadSlots({slotObject("Left", "MAIN_MENU", "icon", 0), slotObject("Right", "MAIN_MENU", "icon", 1)});
  // Offsets 0 and 1 keep the slots one step apart: A and B, B and C, C and A. Six looks go through
  // that round twice, including the wrap where a slot returns to the start.
  for (int i = 0; i < 6; ++i) {
    EXPECT_NE(p.shown("Left"), p.shown("Right")) << i;
    EXPECT_NE(p.shown("Left"), "Elsewhere");
    EXPECT_NE(p.shown("Right"), "Elsewhere");
    EXPECT_NE(p.shown("Left"), "default");
    p.stepSeconds(2.05);
  }
}

TEST(PromoSlots, RotationGoesOnInRealTimeWhileTheGameIsPaused) {
  PromoWorld p({.creatives = {creative("A", "icon", 1), creative("B", "icon", 2)}});
  ASSERT_TRUE(p.settle());
  p.loadSlots({slotObject("Icon", "MAIN_MENU", "icon")});
  // Stops game time after the first pick, so a rotation timed by the game's clock would stay on A.
  p.w->time().timeScale = 0.0f;
  EXPECT_EQ(p.shown("Icon"), "A");
  p.stepSeconds(2.05);
  EXPECT_EQ(p.shown("Icon"), "B");
}

TEST(PromoSlots, ABannerSlotShowsOnlyWhatIsMeantForItsScreen) {
  // Menu only comes first by priority, so a slot that ignored the screens would show it. Each
  // creative stays 3 s.
  PromoWorld p({.creatives = {creative("Menu only", "smallbanner", 1, {"MAIN_MENU"}, 3),
                              creative("Pause too", "smallbanner", 2, {"MAIN_MENU", "LEVEL_PAUSE"}, 3)}});
  ASSERT_TRUE(p.settle());
  p.loadSlots({slotObject("Banner", "LEVEL_PAUSE", "smallBanner")});
  EXPECT_EQ(p.shown("Banner"), "Pause too");
  // 2.9 s is just short of the 3 s and the 0.2 s below carries it to 3.1 s, so the two looks lie
  // on either side of the change.
  p.stepSeconds(2.9);
  EXPECT_EQ(p.shown("Banner"), "Pause too");
  p.stepSeconds(0.2);  // rotated: the same one again
  EXPECT_EQ(p.shown("Banner"), "Pause too");
  // The title cannot tell the second pick from the first. The index is read from the handler,
  // which keeps it by type rather than by slot, and is expected at 2 once the slot has picked
  // twice.
  EXPECT_EQ(p.handler().sharedIndex(UTM::UTM_Type::smallBanner), 2);
}

TEST(PromoSlots, ASlotWithNothingForItsScreenKeepsItsDefault) {
  // The icon list is not empty here, it just holds nothing for this slot's screen, which is a
  // different case from a fetch that failed.
  PromoWorld p({.creatives = {creative("A", "icon", 1, {"QUIT"})}});
  ASSERT_TRUE(p.settle());
  p.loadSlots({slotObject("Icon", "MAIN_MENU", "icon")});
  // Longer than the 3 s a default stays, so the slot has looked for a creative again and still
  // found none.
  p.stepSeconds(4);
  EXPECT_EQ(p.shown("Icon"), "default");
}

TEST(PromoSlots, ASlotPicksUpCreativesThatArriveAfterIt) {
  PromoWorld p({.creatives = {creative("A", "icon", 1)}});
  p.loadSlots({slotObject("Icon", "MAIN_MENU", "icon")});
  EXPECT_EQ(p.shown("Icon"), "default");
  ASSERT_TRUE(p.settle());
  // Waits a whole period of the default, so it does not matter how much of the current one had
  // passed when the fetch settled.
  p.stepSeconds(3.05);  // the default's 3 s
  EXPECT_EQ(p.shown("Icon"), "A");
}

// A tap opens the shown creative's store link, tagged with product, slot type, screen and
// title; only the latest pick's link opens.
TEST(PromoSlots, ATapOpensTheShownCreativesTaggedLink) {
  // One link is a full store address and the other a bare package id in mixed case, which is
  // lower-cased and put behind the store's address. The title loses its blank: Summer Sale becomes
  // SummerSale.
  PromoWorld p({.creatives = {creative("Summer Sale", "smallbanner", 1, {"MAIN_MENU"}, 3,
                                       "https://play.google.com/store/apps/details?id=com.example.summer"),
                              creative("Winter", "icon", 1, {"MAIN_MENU"}, 3, "COM.Example.Game")}});
  ASSERT_TRUE(p.settle());
  p.loadSlots({slotObject("Banner", "MAIN_MENU", "smallBanner"), slotObject("Icon", "MAIN_MENU", "icon")});
  // Raising the click event runs what a tap on the button would run. The order of the two taps is
  // the order of the links below.
  p.slot("Banner").button->onClick.raise();
  p.slot("Icon").button->onClick.raise();
  EXPECT_EQ(p.opened, (std::vector<std::string>{
                          "https://play.google.com/store/apps/details?id=com.example.summer"
                          "&referrer=utm_source=Hoverstunt_smallBanner_MAIN_MENU_SummerSale",
                          "https://play.google.com/store/apps/details?id=com.example.game"
                          "&referrer=utm_source=Hoverstunt_icon_MAIN_MENU_Winter"}));
}

TEST(PromoSlots, AHostileLinkFromTheServerIsNotOpenedAndLoggedWithoutItsQuery) {
  PromoWorld p({.creatives = {creative("Trap", "icon", 1, {"MAIN_MENU"}, 3, "https://evil.example.com/x?session=s3cr3t")}});
  ASSERT_TRUE(p.settle());
  p.loadSlots({slotObject("Icon", "MAIN_MENU", "icon")});
  // The creative is shown in spite of its link, which is judged at the tap. The check must stop
  // the test here, since a slot still on its default would open the fallback link instead.
  ASSERT_EQ(p.shown("Icon"), "Trap");
  p.slot("Icon").button->onClick.raise();
  EXPECT_TRUE(p.opened.empty());
  // The log keeps the address up to its path, enough to find the creative at fault, and leaves out
  // the query.
  EXPECT_TRUE(p.logged("link 'https://evil.example.com/x' is not a store link"));
  EXPECT_FALSE(p.logged("s3cr3t"));
}

// What a link from the server may become; nullopt: not opened.
struct LinkCase {
  const char* url;
  const char* title;
  std::optional<std::string> opened;
};

TEST(PromoLinks, OnlyStoreLinksAndPackageIdsAreOpened) {
  // The prefix for bare package ids. A full store link is kept as it is and only gets the tag,
  // made of product, slot type, screen and title.
  const std::string details = "https://play.google.com/store/apps/details?id=";
  const std::string tag = "&referrer=utm_source=Hoverstunt_icon_QUIT_";
  // In a title, blanks are dropped and the characters & = # are percent-encoded, as they would
  // otherwise start a new parameter or a fragment and cut the tag short. The refused links differ
  // from a good one in scheme, host, a user name before the host, or characters that no package id
  // has.
  const LinkCase cases[] = {
      {"com.example.game", "Go", details + "com.example.game" + tag + "Go"},
      {"COM.Example.Game", "Go", details + "com.example.game" + tag + "Go"},
      {"https://play.google.com/store/apps/details?id=com.x", "Big Deal", details + "com.x" + tag + "BigDeal"},
      {"https://play.google.com/store/apps/details?id=com.x", "a&b=c#d", details + "com.x" + tag + "a%26b%3Dc%23d"},
      {"http://play.google.com/store/apps/details?id=com.x", "Go", std::nullopt},
      {"https://play.google.com.evil.example/details?id=com.x", "Go", std::nullopt},
      {"https://user@play.google.com/store", "Go", std::nullopt},
      {"javascript:alert(1)", "Go", std::nullopt},
      {"file:///etc/passwd", "Go", std::nullopt},
      {"com.example.game&referrer=forged", "Go", std::nullopt},
      {"com.example.game/../x", "Go", std::nullopt},
      {"", "Go", std::nullopt},
  };
  for (const LinkCase& c : cases)
    EXPECT_EQ(UTM::taggedStoreLink(c.url, details, "Hoverstunt", "icon", "QUIT", c.title), c.opened) << c.url;
}

// Every promotion template of the game's content builds, and each slot template is a slot with
// its image and button whose default picture is there.
TEST(PromoTemplates, EveryTemplateBuildsUnderACanvas) {
  const std::filesystem::path folder = std::filesystem::path(HS_CONTENT_DIR) / "templates/promo";
  // The templates that are not slots. Any other file added to the folder is picked up by the loop
  // and must contain exactly one slot, so a new template of another kind has to be listed here.
  const std::set<std::string> noSlot = {"services.json", "in-house-button.json", "ad-strip.json"};
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // A new world for each template, so the slots counted below come from this file alone.
    TestWorld w(HS_CONTENT_DIR);
    const std::string file = "templates/promo/" + entry.path().filename().string();
    ASSERT_NO_THROW(w.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
                                            "children": [{"template": ")" + file + R"("}]}]})")) << file;
    const auto found = w->findObjectsOfType<UTM::CrossPromitionAD>();
    EXPECT_EQ(found.size(), noSlot.contains(entry.path().filename().string()) ? 0u : 1u) << file;
    for (const auto* slot : found) {
      ASSERT_TRUE(slot->image && slot->button && slot->settings) << file;
      // The default picture is named relative to the content folder. The folder itself is no
      // regular file, so a template that names no picture fails as well.
      EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(HS_CONTENT_DIR) / slot->defaultSprite)) << file;
    }
  }
}

}  // namespace
}  // namespace hs::test
