// The promotion fetch against the real server on loopback: what is filed where and in which
// order, and how every kind of server fault ends in the slots' defaults with the game going on.

#include "game/promo_test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

using UTM::UTM_Type;

// The type string is compared with its case, so "SmallBanner" is not "smallbanner" and joins the
// icons, as do the unknown "banner" and the empty string. Nothing is dropped for its type. The
// priorities 1, 2, 3 and 4 give the icon order I, Capital, Other, None.
TEST(PromoFetch, FilesEachTypeStringExactlyAndUnknownOnesAsIcons) {
  PromoWorld p({.creatives = {
                    creative("I", "icon", 1), creative("SB", "smallbanner", 1), creative("RB", "rectangularbanner", 1),
                    creative("ST", "smartbanner", 1), creative("IN", "interstitial", 1),
                    creative("Capital", "SmallBanner", 2), creative("Other", "banner", 3), creative("None", "", 4)}});
  ASSERT_TRUE(p.settle());
  EXPECT_EQ(p.titles(UTM_Type::icon), (std::vector<std::string>{"I", "Capital", "Other", "None"}));
  EXPECT_EQ(p.titles(UTM_Type::smallBanner), std::vector<std::string>{"SB"});
  EXPECT_EQ(p.titles(UTM_Type::rectangularBanner), std::vector<std::string>{"RB"});
  EXPECT_EQ(p.titles(UTM_Type::smartBanner), std::vector<std::string>{"ST"});
  EXPECT_EQ(p.titles(UTM_Type::interstitial), std::vector<std::string>{"IN"});
  EXPECT_TRUE(p.logged("UTM_ServerRequest_Successful"));
}

TEST(PromoFetch, KeepsEachListInPriorityOrderAsItGrows) {
  // The order 5, 1, 3 needs a real insertion: adding at the end would leave 5, 1, 3 and adding at
  // the front 3, 1, 5, so only placing Three between the others gives the expected list.
  PromoWorld p({.creatives = {creative("Five", "smallbanner", 5), creative("One", "smallbanner", 1),
                              creative("Three", "smallbanner", 3)}});
  ASSERT_TRUE(p.settle());
  EXPECT_EQ(p.titles(UTM_Type::smallBanner), (std::vector<std::string>{"One", "Three", "Five"}));
  // Both sides are handles to a list, so this asks for the very same list and not merely for equal
  // contents.
  EXPECT_EQ(p.handler().genericList(), p.handler().GetList(UTM_Type::smallBanner));
  EXPECT_EQ(p.handler().GetList(UTM_Type::icon), nullptr);  // no icon came: no list
}

TEST(PromoFetch, AServerThatIsDownIsAskedSixTimesThenGivenUp) {
  PromoWorld p({.serverUp = false});
  // The slot is loaded before the fetch has ended, so it has to live through all the failed
  // attempts and still show its default.
  p.loadSlots({slotObject("Icon", "MAIN_MENU", "icon")});
  ASSERT_TRUE(p.settle());
  for (int attempt = 1; attempt <= 6; ++attempt)
    EXPECT_TRUE(p.logged("UTM Msg : Network Connection Error (retry - " + std::to_string(attempt) + " time(s))"))
        << attempt;
  // The loop shows that attempts 1 to 6 were logged; the exact count rules out a seventh. The send
  // report must match it, one for each attempt.
  EXPECT_EQ(p.loggedCount("Network Connection Error"), 6);
  EXPECT_EQ(p.loggedCount("report UTM_ServerRequest_Send"), 6);
  EXPECT_TRUE(p.logged("report UTM_ServerRequest_Error error="));
  // Five pauses of a second of game time between the six attempts.
  EXPECT_GE(p.w->time().time, 1.0 + 5.0);
  EXPECT_EQ(p.shown("Icon"), "default");
}

// Every fault of the server ends with nothing filed, the slots on their defaults and the
// game still running; connection faults after six attempts, bad answers at once.
struct Fault {
  // Becomes the last part of the test's name through the lambda at the end of the instantiation,
  // so it must be unique and made of letters, digits or underscores, as GoogleTest demands.
  const char* name;
  promo::Faults faults;
  // The token the game is set up with. Rows that test another fault pass kPromoToken, so that the
  // token is not what fails.
  std::string gameToken;
  // Text the log must contain. It tells the two endings apart: given up after retries, or an
  // answer that arrived but could not be used.
  const char* logLine;
};

class PromoFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(PromoFaults, EndInTheSlotsDefaults) {
  const Fault& f = GetParam();
  // One creative for each of the two types, so that two missing lists mean nothing was filed, not
  // that the server had nothing to offer.
  PromoWorld p({.creatives = {creative("Icon A", "icon", 1), creative("Banner A", "smallbanner", 1)},
                .faults = f.faults,
                .gameToken = f.gameToken});
  p.loadSlots({slotObject("Icon", "MAIN_MENU", "icon"), slotObject("Banner", "MAIN_MENU", "smallBanner")});
  // Slow faults are tried six times. Six waits of the full 3 s delay and five pauses of 1 s add up
  // to 23 s at the worst, which stays inside this limit.
  ASSERT_TRUE(p.settle(std::chrono::seconds(25)));
  EXPECT_TRUE(p.logged(f.logLine));
  EXPECT_EQ(p.handler().GetList(UTM_Type::icon), nullptr);
  EXPECT_EQ(p.handler().GetList(UTM_Type::smallBanner), nullptr);
  // Settling takes a varying number of frames, so the count is taken relative to this point: 4 s
  // at 60 frames a second must add exactly 240.
  const std::uint64_t frames = p.w->frameCount();
  p.stepSeconds(4);
  EXPECT_EQ(p.w->frameCount(), frames + 240);
  EXPECT_EQ(p.shown("Icon"), "default");
  EXPECT_EQ(p.shown("Banner"), "default");
  // A slot on its default can still be tapped and opens one link, that of the fallback app. Only
  // the start is compared; the tag after the referrer is left open.
  p.slot("Banner").button->onClick.raise();
  ASSERT_EQ(p.opened.size(), 1u);
  EXPECT_TRUE(p.opened[0].starts_with("https://play.google.com/store/apps/details?id=com.example.fallback&referrer="));
}

using std::chrono::milliseconds;
const char* const kBadData = "UTM Msg : Issue in Data From Server Side.";
const char* const kGaveUp = "report UTM_ServerRequest_Error";
// Truncated and SlowDrip belong with the connection faults because the body never arrives whole,
// even though the server has begun to answer. A refused token and a 503 are complete answers, so
// they count as bad data and are not retried.
INSTANTIATE_TEST_SUITE_P(
    Server, PromoFaults,
    ::testing::Values(Fault{"Timeout", {.delay = milliseconds(3000)}, std::string(kPromoToken), kGaveUp},
                      Fault{"ServerError", {.status = 503}, std::string(kPromoToken), kBadData},
                      Fault{"WrongToken", {}, "7|AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", kBadData},
                      Fault{"NoToken", {}, "", kBadData},
                      Fault{"Malformed", {.body = promo::BodyFault::Malformed}, std::string(kPromoToken), kBadData},
                      Fault{"Truncated", {.body = promo::BodyFault::Truncated}, std::string(kPromoToken), kGaveUp},
                      Fault{"TenMegabytes", {.body = promo::BodyFault::Oversized}, std::string(kPromoToken), kBadData},
                      Fault{"SlowDrip", {.drip = milliseconds(40)}, std::string(kPromoToken), kGaveUp}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

TEST(PromoFetch, SkipsCreativesWhoseImageIsNoImageOrNoAddressAndKeepsTheRest) {
  // The four bad creatives have priorities 1 to 4 and Good comes last, so a fetch that stopped at
  // the first bad image would lose it. The last argument is the image's file: a text file, a path
  // leading out of the folder, a local file address and a missing picture.
  PromoSetup setup{.creatives = {creative("Text", "icon", 1, {"MAIN_MENU"}, 2, "com.example.a", "words.png"),
                                 creative("Escape", "icon", 2, {"MAIN_MENU"}, 2, "com.example.b", "../../etc/passwd"),
                                 creative("Local", "icon", 3, {"MAIN_MENU"}, 2, "com.example.c", "file:///etc/passwd"),
                                 creative("Missing", "icon", 4, {"MAIN_MENU"}, 2, "com.example.d", "gone.png"),
                                 creative("Good", "icon", 5)}};
  PromoWorld p(setup);
  // Served before the fetch starts, a second in: words where a picture should be, and nothing.
  writePlain(p.creativesFolder / "words.png", "this is not a picture");
  // Removing a file that does not exist is no error, so this holds whether or not the setup made a
  // picture of that name.
  std::filesystem::remove(p.creativesFolder / "gone.png");
  ASSERT_TRUE(p.settle());
  EXPECT_EQ(p.titles(UTM_Type::icon), std::vector<std::string>{"Good"});
  EXPECT_TRUE(p.logged("image of 'Text' is not a picture"));
  // Only the good picture became a file, under a name of the game's own.
  std::vector<std::string> kept;
  // Directory order is unspecified, which does not matter while a single entry is expected. Good
  // was fifth in the list yet its file is 0.png, so the number is not its place in the answer.
  for (const auto& e : std::filesystem::directory_iterator(p.w.dataFolder() / "promo-creatives"))
    kept.push_back(e.path().filename().string());
  EXPECT_EQ(kept, std::vector<std::string>{"0.png"});
}

TEST(PromoFetch, RemovedAdsSendNothingAndHideEverySlot) {
  PromoWorld p({.creatives = {creative("Icon A", "icon", 1)}, .removeAds = 1});
  p.loadSlots({slotObject("Icon", "MAIN_MENU", "icon"), slotObject("Banner", "LEVEL_PAUSE", "smallBanner")});
  // The fetch would start after one second, so three seconds without a request show that none is
  // coming.
  p.stepSeconds(3);
  EXPECT_TRUE(p.logged("Remove Ads Purchased. No UTM will be download."));
  EXPECT_TRUE(p.serverLines().empty());
  EXPECT_EQ(p.w->find("Canvas/Icon"), nullptr);  // inactive objects are not found
  EXPECT_EQ(p.w->find("Canvas/Banner"), nullptr);
}

TEST(PromoFetch, NoNetworkOrLowMemorySendNothing) {
  // A fresh world for each condition, so that only one of the two can be the reason for the
  // silence.
  for (const bool lowMemory : {false, true}) {
    PromoWorld p({.creatives = {creative("Icon A", "icon", 1)}});
    // The world's content folder holds the system files the game reads here. 409600 kB is 400 MB
    // available out of 8 GB, which counts as too little. It is written before the first step,
    // ahead of the check.
    if (lowMemory) writePlain(p.content / "meminfo", "MemTotal: 8388608 kB\nMemAvailable: 409600 kB\n");
    else writePlain(p.content / "net/eth0/operstate", "down\n");
    p.stepSeconds(3);
    EXPECT_TRUE(p.logged(lowMemory ? "UTM Msg : Not Enough Memory Available." : "UTM Msg : Internet Not Available."));
    EXPECT_TRUE(p.serverLines().empty());
  }
}

// The token goes to the server and nowhere else: not into the game's log, not into the
// server's, whatever happens to the request.
TEST(PromoFetch, TheTokenIsInNoLogLine) {
  // One request that succeeds and one answered with 500, since the two take different logging
  // paths.
  for (const promo::Faults& faults : {promo::Faults{}, promo::Faults{.status = 500}}) {
    PromoWorld p({.creatives = {creative("Icon A", "icon", 1)}, .faults = faults});
    ASSERT_TRUE(p.settle());
    // Without lines in both logs the searches below would pass without having looked at anything.
    ASSERT_FALSE(p.serverLines().empty());
    ASSERT_FALSE(p.captured.lines().empty());
    // Leaves out the first two characters, so a line holding only the rest of the token is found
    // as well as one holding all of it.
    const std::string secret = std::string(kPromoToken).substr(2);
    for (const auto& [level, line] : p.captured.lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    for (const std::string& line : p.serverLines()) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
      EXPECT_EQ(line.find("Bearer"), std::string::npos) << line;
    }
  }
}

TEST(PromoFetch, ATokenNotInTheFormOfOneIsNotSentNorLogged) {
  // The line break in this token would end its header and begin another one, which is why the form
  // is checked before the token is put into a request.
  PromoWorld p({.creatives = {creative("Icon A", "icon", 1)}, .gameToken = "7|short\r\nX-Injected: yes"});
  ASSERT_TRUE(p.settle());
  EXPECT_TRUE(p.logged("the access token of account Brennik is not in the form of one"));
  EXPECT_FALSE(p.logged("X-Injected"));
  const std::vector<std::string> lines = p.serverLines();
  // The request itself still goes out, once: the server answers 401, and that is a complete
  // answer, so there is no retry.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"status\":401"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace hs::test
