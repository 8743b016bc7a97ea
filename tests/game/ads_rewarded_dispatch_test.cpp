// The reward dispatch: a rewarded ad watched to the end pays what its caller chose, once, half
// a second of game time after the ad, into the receiver of that reward when there is one:
// the coin store's coin event, the garage, the gameplay HUD, the car's revive, or the
// ad-success event for everything else.

#include "game/gameplay/GP_UIManager.h"
#include "game/gameplay/GameManager.h"
#include "game/monetisation/AdPlacements.h"
#include "game/monetisation/RewardedCarUnlock.h"
#include "game/race/WrongTurnAlert.h"
#include "engine/ui/text.h"
#include "tests/game/ads_test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

enum class Format { RewardedAd, RewardedInterstitial };

class PaidGarage final : public Component, public RewardedCarUnlock {
  HS_COMPONENT(PaidGarage)
 public:
  void PurchaseCar_Rewarded() override { ++purchases; }
  int purchases = 0;
};

// Every receiver a reward can have, as the menu and a level hold them.
constexpr const char* kReceivers = R"({"objects": [
  {"name": "Garage"},
  {"name": "Gameplay", "components": [{"type": "GameManager"}]},
  {"name": "HUD", "components": [{"type": "GP_UIManager", "rewardAmountTxt": "HUD/Reward#Text",
                                  "UserData_SO": "@state/user-data.json"}],
   "children": [{"name": "Reward", "components": [{"type": "Text", "text": "120"}]}]},
  {"name": "Car", "components": [{"type": "WrongTurnAlert"}]}]})";

// What a world's receivers were paid, in words.
class Receivers {
 public:
  Receivers(AdsWorld& a, bool present) : a_(a) {
    a.coins().AddCoinsCallBackMethod.add([this](int n) { heard_.push_back("coins " + std::to_string(n)); });
    a.ads().onAdSuccess.add([this] { heard_.push_back("success A"); });
    a.ads().onAdSuccess.add([this] { heard_.push_back("success B"); });
    if (!present) return;
    a.w.load(kReceivers);
    garage_ = &a.w.object("Garage").addComponent<PaidGarage>();
    GameManager::Instance(a.w.world())->IsGamePlayHalted = true;  // as the revive offer leaves it
    WrongTurnAlert::instance(a.w.world())->once = true;
  }

  std::vector<std::string> paid() const {
    std::vector<std::string> out = heard_;
    if (!garage_) return out;
    for (int i = 0; i < garage_->purchases; ++i) out.push_back("car");
    GP_UIManager& hud = *GP_UIManager::instance(a_.w.world());
    const int balance = a_.coins().GetUserData(a_.w.world())->currency;
    if (balance != 0) out.push_back("coins added " + std::to_string(balance) + ", shown " + hud.rewardAmountTxt->text);
    const GameManager& gm = *GameManager::Instance(a_.w.world());
    if (gm.RespawnCount != 0 || !gm.IsGamePlayHalted || !WrongTurnAlert::instance(a_.w.world())->once)
      out.push_back("revive " + std::to_string(gm.RespawnCount) + (gm.IsGamePlayHalted ? ", halted" : ", playing"));
    return out;
  }

 private:
  AdsWorld& a_;
  std::vector<std::string> heard_;
  PaidGarage* garage_ = nullptr;
};

// Asks for the format as the callers do, once it is loaded, and plays the ad to its end (the
// test network's viewer closes it when the countdown is over).
void watchToTheEnd(AdsWorld& a, Format format, RewardType reward) {
  AdsManager& ads = a.ads();
  a.w.step();
  ASSERT_TRUE(a.stepUntil([&] {
    return format == Format::RewardedAd ? ads.IsRewardedLoaded() : ads.IsRewardedStaticLoaded();
  }));
  ASSERT_TRUE(format == Format::RewardedAd ? ad_placements::WatchRewardedAd(a.w.world(), reward)
                                           : ad_placements::WatchRewardedInterstitial(a.w.world(), reward));
  EXPECT_EQ(a.global().RewardTypeIndex, int(reward));
  ASSERT_TRUE(a.stepUntil([&] { return a.display().presenting(); }));
  ASSERT_TRUE(a.stepUntil([&] { return !a.loadingOverlayUp(); }));
}

TEST(AdsRewardedDispatch, EachRewardTypeIsPaidIntoItsReceiverOnceOrNotAtAllWithoutOne) {
  using V = std::vector<std::string>;
  struct Case {
    const char* what;
    Format format;
    RewardType reward;
    bool receivers;
    V paid;
    std::optional<int> storedRemoveAds = std::nullopt;
  };
  const Case cases[] = {
      {"free coins", Format::RewardedAd, RewardType::FreeCoins, true, {"coins 50"}},
      {"free coins with ads removed", Format::RewardedAd, RewardType::FreeCoins, true, {"coins 50"}, 1},
      {"car unlock", Format::RewardedAd, RewardType::CarUnlock, true, {"car"}},
      {"double coins, completion panel", Format::RewardedAd, RewardType::DoubleCoins, true,
       {"coins added 120, shown 240"}},
      {"double coins, pop-up", Format::RewardedInterstitial, RewardType::DoubleCoins, true,
       {"coins added 120, shown 240"}},
      {"revive", Format::RewardedInterstitial, RewardType::Revive, true, {"revive 1, playing"}},
      {"ad success", Format::RewardedAd, RewardType::AdSuccess, true, {"success A", "success B"}},
      {"a number without a name", Format::RewardedAd, RewardType(7), true, {"success A", "success B"}},
      {"car unlock, no garage", Format::RewardedAd, RewardType::CarUnlock, false, {}},
      {"double coins, no HUD", Format::RewardedInterstitial, RewardType::DoubleCoins, false, {}},
      {"revive, no car", Format::RewardedInterstitial, RewardType::Revive, false, {}},
  };
  for (const Case& c : cases) {
    AdsWorld a({.storedRemoveAds = c.storedRemoveAds});
    Receivers receivers(a, c.receivers);
    watchToTheEnd(a, c.format, c.reward);
    const auto shownInterstitial = a.ads().rewardedInterstitialAd;
    a.w.step(120);  // well past the half second
    EXPECT_EQ(receivers.paid(), c.paid) << c.what;
    if (c.reward == RewardType::Revive) {
      // Renewed for the next revive offer, whoever let go of the one shown first.
      EXPECT_NE(a.ads().rewardedInterstitialAd, nullptr) << c.what;
      EXPECT_NE(a.ads().rewardedInterstitialAd, shownInterstitial) << c.what;
    }
  }
}

TEST(AdsRewardedDispatch, TheRewardIsPaidHalfASecondOfGameTimeAfterTheAdWhileTheGameRuns) {
  AdsWorld a;
  Receivers receivers(a, false);
  a.w.step();
  ASSERT_TRUE(a.stepUntil([&] { return a.ads().IsRewardedLoaded(); }));
  ASSERT_TRUE(ad_placements::WatchRewardedAd(a.w.world(), RewardType::FreeCoins));
  const double asked = a.w->time().time;
  ASSERT_TRUE(a.stepUntil([&] { return a.display().presenting(); }));
  ASSERT_TRUE(a.stepUntil([&] { return !a.loadingOverlayUp(); }));
  // Game time stood still under the ad, where the reward was earned.
  EXPECT_EQ(a.w->time().time, asked);
  EXPECT_TRUE(receivers.paid().empty());
  ASSERT_TRUE(a.stepUntil([&] { return !receivers.paid().empty(); }));
  EXPECT_NEAR(a.w->time().time - asked, 0.5, 1.5 / 60.0);
  a.w.step(120);
  EXPECT_EQ(receivers.paid(), std::vector<std::string>{"coins 50"});
  EXPECT_EQ(a.global().RewardTypeIndex, int(RewardType::FreeCoins));  // left for the next caller to write
}

TEST(AdsRewardedDispatch, ARewardStillToBePaidKeepsItsTypeWhenTheNextCallerAsks) {
  AdsWorld a;
  Receivers receivers(a, false);
  watchToTheEnd(a, Format::RewardedAd, RewardType::FreeCoins);
  // At once, within the half second: the next ad, for the ad-success event.
  ASSERT_TRUE(a.stepUntil([&] { return a.ads().IsRewardedLoaded(); }));
  ASSERT_LT(a.w->time().time, 0.5);
  watchToTheEnd(a, Format::RewardedAd, RewardType::AdSuccess);
  a.w.step(120);
  EXPECT_EQ(receivers.paid(), (std::vector<std::string>{"coins 50", "success A", "success B"}));
}

}  // namespace
}  // namespace hs::test
