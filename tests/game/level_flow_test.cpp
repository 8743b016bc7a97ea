// One attempt at a Stunt level in the real gameplay scene, played through the HUD's buttons
// and keys as a player would: the countdown and a pause in it, the revive offer, whose
// decline (pressed, or by its own countdown running out) fails the level once, the ad manager
// the scene brings, and the double-coins ad as the network delivers its reward or not. The scene's ad
// network here never fills, so the ad buttons take their no-ad paths; the e2e runs watch the ads.

#include "engine/content/content_library.h"
#include "engine/input/input.h"
#include "engine/input/input_injector.h"
#include "engine/services/main_thread_dispatcher.h"
#include "engine/services/simulated_ad_display.h"
#include "engine/services/simulated_ad_network.h"
#include "engine/services/simulated_service_clock.h"
#include "engine/storage/json_record.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "game/driving/CarController_ZR.h"
#include "game/gameplay/GP_UIManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelPlay.h"
#include "game/gameplay/StartAnim.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/AnalyicsManager.h"
#include "game/race/WrongTurnAlert.h"
#include "engine/storage/saved_preferences.h"
#include "game/state/GlobalManager.h"
#include "game/state/PreferenceKeys.h"
#include "game/state/UserDataJason_SO.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

namespace hs::test {
namespace {

class LevelFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    loadLevel(w.world(), GameModeType::Stunt, 1);
    w.step();  // the scene switches and the level builds at the end of this frame
    gm = GameManager::Instance(w.world());
    ASSERT_TRUE(gm && gm->UI && gm->PlayerCar);
    ui = gm->UI.get();
    useAdNetwork({.fillRate = 0.0f, .seed = 1});
  }

  // Before the ad manager's first frame, which the level's is.
  void useAdNetwork(services::SimulatedAdNetworkOptions options) {
    AdsManager* ads = AdsManager::Instance(w.world());
    ASSERT_TRUE(ads);
    ads->useService(std::make_shared<services::SimulatedAdNetwork>(
        options, w->system<services::SimulatedAdDisplay>(), w->system<services::SimulatedServiceClock>(),
        w->system<services::MainThreadDispatcher>().poster()));
  }

  double gameTime() { return w->time().time; }
  bool up(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

  void click(std::string_view path) { w.click(path); }
  void pressEscape() {
    InputInjector(w->system<Input>()).tap(Key::Escape);
    w.step();
  }

  // The level events logged so far, once the analytics service is up.
  int logged(const std::string& name) {
    const std::filesystem::path file = w.dataFolder() / "analytics.jsonl";
    std::istringstream lines(std::filesystem::exists(file) ? readPlain(file) : std::string());
    int count = 0;
    for (std::string line; std::getline(lines, line);)
      if ((*storage::parseRecord(line))["name"] == name) ++count;
    return count;
  }
  void waitForAnalytics() {
    AnalyicsManager* analytics = AnalyicsManager::Instance(w.world());
    for (int i = 0; i < 2000 && analytics && !analytics->analyticsInitialized; ++i) {
      w.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(analytics && analytics->analyticsInitialized);
  }

  TestWorld w{HS_CONTENT_DIR};
  GameManager* gm = nullptr;
  GP_UIManager* ui = nullptr;
};

// Each step comes up on its second and play starts at 4 s of game time, not before.
TEST_F(LevelFlow, TheCountdownShowsItsStepsASecondApartAndStartsPlayAtFourSeconds) {
  Ref<StartAnim> countdown(StartAnim::instacne(w.world()));
  ASSERT_TRUE(countdown);
  Ref<GameObject> camera = countdown->Cam_Parent;
  ASSERT_TRUE(camera && camera->activeInHierarchy());
  ASSERT_EQ(countdown->Count.size(), 4u);
  const double created = gameTime();
  std::vector<Ref<GameObject>> steps = countdown->Count;
  std::vector<double> shownAt(4, -1.0);
  double startedAt = -1.0;
  while (startedAt < 0.0 && gameTime() - created < 6.0) {
    w.step();
    for (std::size_t i = 0; i < 4; ++i)
      if (shownAt[i] < 0.0 && steps[i] && steps[i]->activeSelf()) shownAt[i] = gameTime() - created;
    if (!gm->IsGamePlayHalted) startedAt = gameTime() - created;
  }
  const double frame = 1.0 / 60.0;
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(shownAt[i], 0.5 + double(i), 1.5 * frame) << "step " << i;
  EXPECT_NEAR(startedAt, 4.0, 1.5 * frame);
  EXPECT_TRUE(up(ui->ActualGamePlayPanel));
  EXPECT_FALSE(StartAnim::instacne(w.world()));
  w.step();
  EXPECT_FALSE(countdown);
  EXPECT_FALSE(camera);  // it rode the spawn point, and goes with the countdown
}

// A pause holds the countdown (time scale 0) and its steps; the resume carries on from there,
// so play still starts 4 s of game time in. Escape pauses and resumes as the button does.
TEST_F(LevelFlow, APauseDuringTheCountdownHoldsItUntilTheResume) {
  std::vector<bool> pauses;
  ui->onDidPause.add([&](bool paused) { pauses.push_back(paused); });
  w.step(60 * 2);
  const double before = gameTime();
  click("HUD/GamePlay/PauseButton");
  EXPECT_EQ(w->time().timeScale, 0.0f);
  EXPECT_TRUE(up(ui->Pause));
  EXPECT_FALSE(up(ui->GamePlay));
  EXPECT_EQ(ui->GlblManger->PFlow, PanelFlow::Pause);
  w.step(60 * 5);
  EXPECT_TRUE(gm->IsGamePlayHalted) << "the countdown ran on under the pause";
  EXPECT_NEAR(gameTime(), before, 0.05);
  EXPECT_FALSE(StartAnim::instacne(w.world())->Count[3]->activeSelf());

  pressEscape();
  EXPECT_EQ(w->time().timeScale, 1.0f);
  EXPECT_FALSE(up(ui->Pause));
  EXPECT_TRUE(up(ui->GamePlay));
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  while (gm->IsGamePlayHalted && gameTime() < 10.0) w.step();
  EXPECT_NEAR(gameTime(), 4.0 + 1.0 / 60.0, 0.05) << "play started at the wrong game time";

  pressEscape();  // in play too
  EXPECT_TRUE(up(ui->Pause));
  pressEscape();
  EXPECT_FALSE(up(ui->Pause));
}

// Escape means nothing over an end panel: a pause there would take over its flow.
TEST_F(LevelFlow, EscapeDoesNotPauseOverTheFailurePanel) {
  w.step(60 * 5);
  gm->FailGame();
  w.step();
  pressEscape();
  EXPECT_FALSE(up(ui->Pause));
  EXPECT_EQ(w->time().timeScale, 1.0f);
  EXPECT_EQ(ui->GlblManger->PFlow, PanelFlow::LevelFailed);
}

// The completion pays the level's reward once; the double-coins reward pays the shown amount
// again and doubles it, each time it is granted. Stunt level 1 offers it in a popup, once.
TEST_F(LevelFlow, TheCompletionPaysTheRewardOnceAndEachDoubleGrantDoublesIt) {
  vantor::currency::UserDataJason_SO coins;
  ui->UserData_SO = &coins;
  w.step(60 * 5);
  gm->InstantComplete();
  gm->InstantComplete();
  auto& shown = ui->rewardAmountTxt->text;
  EXPECT_EQ(shown, "500");
  EXPECT_EQ(coins.GetUserData(w.world())->currency, 500);
  EXPECT_TRUE(up(ui->StuntComplete_2X_Popup));
  EXPECT_EQ(prefs::StuntComplete_2X_Popup.read(storage::preferences(w.world())), 1);

  click("HUD/StuntComplete/DoubleCoinsPopup/Watch");  // no ad: a notice, and nothing paid
  EXPECT_TRUE(up(ui->Popup_error));
  EXPECT_EQ(coins.GetUserData(w.world())->currency, 500);

  ui->WatchRewarded_2X_Coins();  // as the reward dispatch pays it
  EXPECT_EQ(coins.GetUserData(w.world())->currency, 1000);
  EXPECT_EQ(shown, "1000");
  EXPECT_FALSE(up(ui->StuntComplete_2X_Popup));
  ui->WatchRewarded_2X_Coins();
  EXPECT_EQ(coins.GetUserData(w.world())->currency, 2000);
  EXPECT_EQ(shown, "2000");
  EXPECT_EQ(ui->CoinsTxt->text, "2000");
}

enum class Decline { Pressed, CountdownRanOut };

class ReviveOffer : public LevelFlow, public ::testing::WithParamInterface<Decline> {};

// With no ad to watch, the revive button only says so and the offer stays open; declining
// (by the button, or by the offer's countdown pressing it) fails the level exactly once.
TEST_P(ReviveOffer, DeclinedFailsTheLevelOnce) {
  waitForAnalytics();
  while (gm->IsGamePlayHalted && gameTime() < 10.0) w.step();
  WrongTurnAlert* alert = WrongTurnAlert::instance(w.world());
  ASSERT_TRUE(alert);
  alert->RespawnCar();  // as a "Revive" volume does
  w.step();
  EXPECT_TRUE(gm->IsGamePlayHalted);
  EXPECT_TRUE(up(ui->Stunt_RevivePanel));
  EXPECT_FALSE(up(ui->ActualGamePlayPanel));
  auto* label = w.object("HUD/Stunt_RevivePanel/Decline/Time").getComponent<ui::Text>();
  EXPECT_EQ(label->text, "00:03");

  click("HUD/Stunt_RevivePanel/Revive");
  EXPECT_TRUE(up(ui->Stunt_RevivePanel_error));
  EXPECT_TRUE(up(ui->Stunt_RevivePanel));
  alert->RespawnCar();  // a second volume while the offer is open changes nothing
  EXPECT_TRUE(up(ui->Stunt_RevivePanel));

  if (GetParam() == Decline::Pressed) {
    click("HUD/Stunt_RevivePanel/Decline");
  } else {
    for (int i = 0; i < 60 * 5 && up(ui->Stunt_RevivePanel); ++i) w.step();
    EXPECT_EQ(label->text, "00:00");
  }
  EXPECT_FALSE(up(ui->Stunt_RevivePanel));
  EXPECT_TRUE(up(ui->Stunt_Fail));
  EXPECT_EQ(levelOutcome(w.world()), LevelOutcome::Failed);
  w.step(60 * 6);
  EXPECT_EQ(logged("L_1_F"), 1);
  EXPECT_EQ(logged("L_1_RS"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, ReviveOffer, ::testing::Values(Decline::Pressed, Decline::CountdownRanOut));

// The scene brings an ad manager for a level started on its own; the one already running
// stays through a reload of the level, and the copy the reload brings removes itself.
TEST_F(LevelFlow, TheLevelBringsTheAdManagerAndTheFirstOneOutlivesReloads) {
  Ref<AdsManager> first(AdsManager::Instance(w.world()));
  w.step(60);
  loadLevel(w.world(), GameModeType::Stunt, 1);
  w.step(3);
  ASSERT_NE(GameManager::Instance(w.world()), gm);  // a new level
  EXPECT_EQ(AdsManager::Instance(w.world()), first.get());
  EXPECT_EQ(w->findObjectsOfType<AdsManager>().size(), 1u);
  ASSERT_TRUE(first->LoadingADBG);  // its overlays went along with it
}

struct DoubleCoinsCase {
  const char* what;
  services::SimulatedAdNetworkOptions network;
  double secondsAfterTheClick;
  int coins;  // stored at the end: stunt:1's reward of 500, once or twice
};

class DoubleCoinsAd : public LevelFlow, public ::testing::WithParamInterface<DoubleCoinsCase> {
 protected:
  void SetUp() override {
    LevelFlow::SetUp();
    useAdNetwork(GetParam().network);
  }
};

// The completion panel's 2X COINS button with a rewarded ad on the network: the viewer
// closes it as soon as its countdown allows (or skips it), and the reward comes with the
// close, after it, or too late to be waited for.
TEST_P(DoubleCoinsAd, PaysTheRewardAgainOnlyForARewardThatCameInTime) {
  const DoubleCoinsCase& c = GetParam();
  vantor::currency::UserDataJason_SO coins;
  ui->UserData_SO = &coins;
  while (gm->IsGamePlayHalted && gameTime() < 10.0) w.step();
  gm->InstantComplete();
  w.step();
  click("HUD/StuntComplete/DoubleCoinsPopup/Decline");
  ASSERT_EQ(coins.GetUserData(w.world())->currency, 500);
  AdsManager* ads = AdsManager::Instance(w.world());
  for (int i = 0; i < 60 * 5 && !ads->IsRewardedLoaded(); ++i) w.step();
  ASSERT_TRUE(ads->IsRewardedLoaded());

  click("HUD/StuntComplete/DoubleCoins");
  w.step(int(c.secondsAfterTheClick * 60));
  EXPECT_FALSE(w->system<services::SimulatedAdDisplay>().presenting()) << c.what;
  EXPECT_EQ(coins.GetUserData(w.world())->currency, c.coins) << c.what;
  EXPECT_EQ(ui->rewardAmountTxt->text, std::to_string(c.coins)) << c.what;  // what the level paid
}

constexpr services::SimulatedAdNetworkOptions kQuickNetwork{.initializeSeconds = 0, .loadSeconds = 0,
                                                             .loadJitterSeconds = 0, .presentSeconds = 0,
                                                             .countdownSeconds = 1, .autoCloseSeconds = 0,
                                                             .seed = 1};
constexpr services::SimulatedAdNetworkOptions with(services::SimulatedAdNetworkOptions options, float skipSeconds,
                                                   float rewardSeconds) {
  options.skipSeconds = skipSeconds;
  options.rewardSeconds = rewardSeconds;
  return options;
}

// The scene's settings wait 30 s after the close for a late reward.
INSTANTIATE_TEST_SUITE_P(Rewards, DoubleCoinsAd,
                         ::testing::Values(DoubleCoinsCase{"reward with the close", kQuickNetwork, 4, 1000},
                                           DoubleCoinsCase{"skipped", with(kQuickNetwork, 0.5f, 0), 4, 500},
                                           DoubleCoinsCase{"reward 5 s after the close", with(kQuickNetwork, -1, 5), 9,
                                                           1000},
                                           DoubleCoinsCase{"reward 40 s after the close",
                                                           with(kQuickNetwork, -1, 40), 45, 500}),
                         [](const ::testing::TestParamInfo<DoubleCoinsCase>& info) {
                           std::string name;
                           for (char ch : std::string(info.param.what))
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

}  // namespace
}  // namespace hs::test
