// Every ad the game's screens ask for, walked through the shipped scenes as a player goes: the
// splash, the menu's panels, the quit panel, a level started from the menu with its pause, and
// a level's end with its reward buttons. The ad network records what it is asked to show (and
// the loads the screens start themselves), so a screen that asks for the wrong ad, or none, or
// one too many, shows here. A banner back on the screen after a full-screen ad is the ad
// manager restoring what was up before it, and is part of what each moment records.

#include "engine/content/content_library.h"
#include "engine/device/mem_info.h"
#include "engine/device/network_reachability.h"
#include "engine/input/input.h"
#include "engine/input/input_injector.h"
#include "engine/services/main_thread_dispatcher.h"
#include "engine/services/simulated_ad_display.h"
#include "engine/services/simulated_ad_network.h"
#include "engine/services/simulated_service_clock.h"
#include "engine/storage/saved_preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_query.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelPlay.h"
#include "game/monetisation/AdSettings.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/CommercialBreak.h"
#include "game/race/WrongTurnAlert.h"
#include "game/state/GlobalManager.h"
#include "game/state/PreferenceKeys.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace hs::test {
namespace {

using Calls = std::vector<std::string>;

// What the ad manager asked of the network, in order: "small banner", "large banner" for a
// banner shown; "show X" and "load X" for the full-screen formats, a rewarded one with the
// reward its caller chose ("show rewarded 1").
struct AskLog {
  Calls shows;
  Calls loads;
};

class RecordedBanner final : public services::BannerView {
 public:
  RecordedBanner(std::shared_ptr<services::BannerView> inner, std::string name, AskLog& log)
      : inner_(std::move(inner)), name_(std::move(name)), log_(log) {}
  void setListener(services::AdListener listener) override { inner_->setListener(std::move(listener)); }
  void load() override { inner_->load(); }
  void show() override {
    log_.shows.push_back(name_);
    inner_->show();
  }
  void hide() override { inner_->hide(); }
  int widthInPixels() const override { return inner_->widthInPixels(); }
  int heightInPixels() const override { return inner_->heightInPixels(); }

 private:
  std::shared_ptr<services::BannerView> inner_;
  std::string name_;
  AskLog& log_;
};

class RecordedAd final : public services::FullScreenAd {
 public:
  RecordedAd(std::shared_ptr<services::FullScreenAd> inner, std::string name, std::function<int()> reward,
             AskLog& log)
      : inner_(std::move(inner)), name_(std::move(name)), reward_(std::move(reward)), log_(log) {}
  services::AdFormat format() const override { return inner_->format(); }
  void setListener(services::AdListener listener) override { inner_->setListener(std::move(listener)); }
  void load() override {
    log_.loads.push_back("load " + name_);
    inner_->load();
  }
  bool isLoaded() const override { return inner_->isLoaded(); }
  void show() override {
    const bool rewarded =
        format() == services::AdFormat::Rewarded || format() == services::AdFormat::RewardedInterstitial;
    log_.shows.push_back("show " + name_ + (rewarded ? " " + std::to_string(reward_()) : ""));
    inner_->show();
  }

 private:
  std::shared_ptr<services::FullScreenAd> inner_;
  std::string name_;
  std::function<int()> reward_;
  AskLog& log_;
};

// The simulated network with loads at once and a viewer who closes each ad as soon as it may.
class RecordingNetwork final : public services::AdNetworkService {
 public:
  RecordingNetwork(World& world, std::function<int()> reward)
      : inner_({.initializeSeconds = 0, .loadSeconds = 0, .loadJitterSeconds = 0, .presentSeconds = 0,
                .countdownSeconds = 0.2f, .autoCloseSeconds = 0, .seed = 1},
               world.system<services::SimulatedAdDisplay>(), world.system<services::SimulatedServiceClock>(),
               world.system<services::MainThreadDispatcher>().poster()),
        reward_(std::move(reward)) {}

  void initialize(std::function<void()> done) override { inner_.initialize(std::move(done)); }
  std::shared_ptr<services::BannerView> createBanner(std::string_view unit, services::AdSize size,
                                                     services::BannerPosition position) override {
    return std::make_shared<RecordedBanner>(inner_.createBanner(unit, size, position),
                                            size == services::kMediumRectangle ? "large banner" : "small banner", log);
  }
  std::shared_ptr<services::FullScreenAd> createFullScreenAd(services::AdFormat format, std::string_view unit) override {
    return std::make_shared<RecordedAd>(inner_.createFullScreenAd(format, unit), nameOf(format, unit), reward_, log);
  }
  void runOnMainThread(std::function<void()> work) override { inner_.runOnMainThread(std::move(work)); }

  AskLog log;

 private:
  static std::string nameOf(services::AdFormat format, std::string_view unit) {
    switch (format) {
      case services::AdFormat::Interstitial:
        return unit.find("startup") != std::string_view::npos ? "startup interstitial" : "interstitial";
      case services::AdFormat::AppOpen: return "app-open";
      case services::AdFormat::Rewarded: return "rewarded";
      case services::AdFormat::RewardedInterstitial: return "rewarded interstitial";
      case services::AdFormat::Banner: break;
    }
    return "banner";
  }

  services::SimulatedAdNetwork inner_;
  std::function<int()> reward_;
};

class PlacementWalk : public ::testing::Test {
 protected:
  PlacementWalk() {
    // The publisher's unit ids tell the two interstitials apart; the test ids would not.
    library().asset<AdSettings>("settings/ads.json").isTestAds = false;
    std::ofstream(machine.path() / "meminfo") << "MemTotal: 8388608 kB\nMemAvailable: 4194304 kB\n";
    std::filesystem::create_directories(machine.path() / "net/eth0");
    std::ofstream(machine.path() / "net/eth0/flags") << "0x1003\n";
    std::ofstream(machine.path() / "net/eth0/operstate") << "up\n";
  }
  ContentLibrary& library() { return w->system<ContentLibrary>(); }
  GlobalManager& global() { return library().asset<GlobalManager>(kGlobalManagerAsset); }
  storage::PreferenceStore& store() { return storage::preferences(w.world()); }

  // Before the ad manager's first frame: the scene that brings it has just switched in.
  void takeOverTheAdManager() {
    AdsManager* ads = AdsManager::Instance(w.world());
    ASSERT_TRUE(ads);
    network = std::make_shared<RecordingNetwork>(w.world(), [this] { return global().RewardTypeIndex; });
    ads->useService(network);
    ads->useMemInfo(device::MemInfo(machine.path() / "meminfo"));
    ads->useNetworkReachability(device::NetworkReachability(machine.path() / "net"));
  }
  AdsManager& ads() { return *AdsManager::Instance(w.world()); }

  // Frames of 1/60 s, each given a moment of wall-clock time for the network's thread.
  void play(double seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) {
      w.step();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  }
  void playUntil(const std::function<bool()>& done, double seconds = 20) {
    for (int i = 0; i < int(seconds * 60) && !done(); ++i) play(1.0 / 60);
    ASSERT_TRUE(done());
  }
  void readyToShow() {
    playUntil([&] { return ads().IsBannerLoaded && ads().IsLargeBannerLoaded && ads().IsInterstitialLoaded(); });
    playUntil([&] { return ads().IsRewardedLoaded(); });
  }

  void click(std::string_view path) { w.click(path); }
  void escape() {
    InputInjector(w->system<Input>()).tap(Key::Escape);
    w.step();
  }

  // What the moment asked the network to show, from `act` until `seconds` later.
  Calls shownBy(const std::function<void()>& act, double seconds = 3) {
    network->log.shows.clear();
    act();
    play(seconds);
    return network->log.shows;
  }

  TempFolder machine;
  TestWorld w{HS_CONTENT_DIR};
  std::shared_ptr<RecordingNetwork> network;
};

const Calls kNothing{};
const Calls kSmall{"small banner"};
const Calls kLarge{"large banner"};
// A full-screen ad hides the banner that was up and puts it back when it is gone.
Calls overSmall(std::string ad) { return {std::move(ad), "small banner"}; }

// From a first start to a level and back: the start-up ad, the menu's banners and its
// interstitial on every second close (the quit panel's NO among them), the free-coins video,
// a locked mode's unlock video, the mode choice, the level start and the level's own banners and exit interstitial.
TEST_F(PlacementWalk, FromTheFirstStartThroughTheMenuToALevelAndHome) {
  prefs::Tutorial.write(store(), 1);  // the menu's interstitials come once the tutorial is done
  w->loadScene(int(ActiveScene::Splash));
  w.step();
  takeOverTheAdManager();
  network->log.shows.clear();
  playUntil([&] { return w->activeScene()->buildIndex() == int(ActiveScene::MainMenu); });
  EXPECT_EQ(network->log.shows, Calls{"show app-open"}) << "the splash of a first run";
  play(0.5);
  EXPECT_EQ(network->log.shows, (Calls{"show app-open", "small banner"})) << "the menu's start";
  readyToShow();

  struct Moment { const char* what; std::function<void()> act; Calls shown; };
  const Moment menu[] = {
      {"settings opened", [&] { click("HomePanel/Settings"); }, kLarge},
      {"settings closed: the first close", [&] { escape(); }, kSmall},
      {"the garage opened", [&] { click("HomePanel/Garage"); }, kNothing},
      {"a car not owned yet", [&] { click("GaragePanel/Cards/Card1002"); }, kNothing},
      {"its unlock video", [&] { click("GaragePanel/Info/Video"); }, overSmall("show rewarded 2")},
      {"the garage closed: the second close", [&] { click("TopBar/Back"); }, overSmall("show interstitial")},
      {"the quit panel opened", [&] { click("HomePanel/Quit"); }, kNothing},
      {"its NO: the third close", [&] { click("QuitPanel/No"); }, kNothing},
      {"opened by back", [&] { escape(); }, kNothing},
      {"closed by back: the fourth close", [&] { escape(); }, overSmall("show interstitial")},
      {"free coins", [&] { click("HomePanel/FreeCoins"); }, overSmall("show rewarded 1")},
      {"the claim", [&] { click("HomePanel/FreeCoinsClaim/Dialog/Claim"); }, kNothing},
      {"the mode list", [&] { click("HomePanel/Play"); }, kNothing},
      {"a locked mode", [&] { click("ModePanel/Modes/MegaRamp/Lock"); }, kNothing},
      {"its unlock video", [&] { click("ModePanel/UnlockPopup/Dialog/Watch"); }, overSmall("show rewarded 0")},
      {"a mode chosen", [&] { click("ModePanel/Modes/Stunt"); }, overSmall("show interstitial")},
      {"a level chosen", [&] { click("LevelPanel/Levels/Level1"); }, kNothing},
  };
  for (const Moment& m : menu) {
    EXPECT_EQ(shownBy(m.act), m.shown) << m.what;
    readyToShow();
  }

  // The level starts: the large banner, the interstitial 0.2 s later, the gameplay scene with
  // its small banner, and the HUD has a rewarded interstitial loading.
  network->log.loads.clear();
  const Calls started = shownBy([&] { click("GaragePanel/Info/PlayLevel"); }, 6);
  EXPECT_EQ(started, (Calls{"large banner", "show interstitial", "large banner", "small banner"}));
  ASSERT_EQ(w->activeScene()->buildIndex(), int(ActiveScene::GamePlay));
  EXPECT_EQ(std::count(network->log.loads.begin(), network->log.loads.end(), "load rewarded interstitial"), 1);
  GameManager* gm = GameManager::Instance(w.world());
  ASSERT_TRUE(gm);
  playUntil([&] { return !gm->IsGamePlayHalted; });
  readyToShow();

  EXPECT_EQ(shownBy([&] { click("HUD/GamePlay/PauseButton"); }), kLarge) << "pause";
  EXPECT_EQ(shownBy([&] { click("HUD/Pause/Resume"); }), kSmall) << "resume";
  click("HUD/GamePlay/PauseButton");
  readyToShow();
  EXPECT_EQ(shownBy([&] { click("HUD/Pause/Home"); }, 6), (Calls{"show interstitial", "large banner", "small banner"}))
      << "home from the pause panel, into the menu";
  EXPECT_EQ(w->activeScene()->buildIndex(), int(ActiveScene::MainMenu));
}

// A later start shows the start-up interstitial, not the app-open ad; the menu's tutorial,
// done, has the next one loading (nothing else would: a shown one is not replaced).
TEST_F(PlacementWalk, ALaterStartShowsTheStartUpInterstitialAndTheTutorialLoadsTheNext) {
  prefs::RemoveAds.write(store(), 0);  // written by the first run
  prefs::SecondSessionAD.write(store(), 1);
  prefs::Tutorial.write(store(), 1);
  w->loadScene(int(ActiveScene::Splash));
  w.step();
  takeOverTheAdManager();
  network->log.shows.clear();
  playUntil([&] { return !network->log.shows.empty(); });
  network->log.loads.clear();
  playUntil([&] { return w->activeScene()->buildIndex() == int(ActiveScene::MainMenu); });
  play(0.5);
  EXPECT_EQ(network->log.shows, (Calls{"show startup interstitial", "small banner"}));
  EXPECT_EQ(std::count(network->log.loads.begin(), network->log.loads.end(), "load startup interstitial"), 1);
}

// A long roam of the free map gets a commercial break: its countdown panel, then one
// interstitial. A race never does.
TEST_F(PlacementWalk, ALongRoamGetsACommercialBreak) {
  loadLevel(w.world(), GameModeType::Stunt, 1);
  w.step();
  EXPECT_TRUE(w->findObjectsOfType<CommercialBreak>().empty()) << "a race is never interrupted by an ad";
  loadFreeMode(w.world());
  w.step();
  takeOverTheAdManager();
  const auto breaks = w->findObjectsOfType<CommercialBreak>();
  ASSERT_EQ(breaks.size(), 1u) << "the free map carries one commercial break";
  CommercialBreak& pause = *breaks.front();
  readyToShow();
  network->log.shows.clear();
  playUntil([&] { return pause.CommercialBreakUI->enabled(); }, pause.AdBreakTime + 5);
  EXPECT_EQ(std::count(network->log.shows.begin(), network->log.shows.end(), "show interstitial"), 0);
  play(pause.WaitTime + 2);
  EXPECT_EQ(std::count(network->log.shows.begin(), network->log.shows.end(), "show interstitial"), 1)
      << ::testing::PrintToString(network->log.shows);
}

// A level's end: the large banner on the completion and failure panels and after the
// double-coins offer, the rewarded formats behind the reward buttons with the reward each
// pays, the interstitial on a restart, and the revive video.
TEST_F(PlacementWalk, TheEndOfALevelAndItsRewardButtons) {
  loadLevel(w.world(), GameModeType::Stunt, 1);
  w.step();
  takeOverTheAdManager();
  GameManager* gm = GameManager::Instance(w.world());
  ASSERT_TRUE(gm);
  playUntil([&] { return !gm->IsGamePlayHalted; });
  readyToShow();
  playUntil([&] { return ads().IsRewardedStaticLoaded(); });

  // Stunt level 1's first completion offers double coins in a pop-up, which holds the large
  // banner back until its result.
  EXPECT_EQ(shownBy([&] { gm->InstantComplete(); }), kNothing) << "the completion with its pop-up";
  EXPECT_EQ(shownBy([&] { click("HUD/StuntComplete/DoubleCoinsPopup/Watch"); }),
            (Calls{"show rewarded interstitial 3", "large banner"}))
      << "the double-coins pop-up, then its result";
  readyToShow();
  EXPECT_EQ(shownBy([&] { click("HUD/StuntComplete/DoubleCoins"); }), (Calls{"show rewarded 3", "large banner"}))
      << "the double-coins button, and the large banner back after it";
  readyToShow();
  EXPECT_EQ(shownBy([&] { click("HUD/StuntComplete/Restart"); }, 6),
            (Calls{"show interstitial", "large banner", "small banner"}))
      << "a restart, into the level again";

  gm = GameManager::Instance(w.world());
  playUntil([&] { return !gm->IsGamePlayHalted; });
  EXPECT_EQ(shownBy([&] { gm->InstantComplete(); }), kLarge) << "a completion without the pop-up";
  EXPECT_EQ(shownBy([&] { click("HUD/StuntComplete/Restart"); }, 6),
            (Calls{"show interstitial", "large banner", "small banner"}));

  gm = GameManager::Instance(w.world());
  playUntil([&] { return !gm->IsGamePlayHalted; });
  readyToShow();
  playUntil([&] { return ads().IsRewardedStaticLoaded(); });
  WrongTurnAlert* alert = WrongTurnAlert::instance(w.world());
  ASSERT_TRUE(alert);
  EXPECT_EQ(shownBy([&] { alert->RespawnCar(); }), kNothing) << "the revive offer";
  EXPECT_EQ(shownBy([&] { click("HUD/Stunt_RevivePanel/Revive"); }), overSmall("show rewarded interstitial 4"))
      << "a revive";
  playUntil([&] { return !gm->IsGamePlayHalted; });
  playUntil([&] { return ads().IsRewardedStaticLoaded(); });
  alert->RespawnCar();
  play(0.5);
  EXPECT_EQ(shownBy([&] { click("HUD/Stunt_RevivePanel/Decline"); }), kLarge) << "the failure panel";
}

}  // namespace
}  // namespace hs::test
