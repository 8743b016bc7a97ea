// The main menu's panel stack: what opens, what back closes (and that it never empties the
// stack), the panel events, the interstitial on every second close, a double tap, and the
// run's start logged once however often the menu comes back.

#include "engine/input/input.h"
#include "engine/input/input_injector.h"
#include "engine/ui/canvas.h"
#include "game/frontend/SMainMenuManager.h"
#include "game/monetisation/AnalyicsManager.h"
#include "ads_test_world.h"
#include "support/event_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hs::test {
namespace {

// Four panels, the garage's shown after a delay, and one home button that opens panel 1.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Home", "components": [{"type": "Canvas"}]},
  {"name": "Levels", "components": [{"type": "Canvas", "enabled": false}]},
  {"name": "Settings", "components": [{"type": "Canvas", "enabled": false}]},
  {"name": "Garage", "components": [{"type": "Canvas", "enabled": false}]},
  {"name": "Back"},
  {"name": "Menu", "components": [{"type": "SMainMenuManager", "globalManager": "@state/global-manager.json",
    "BackButton": "Back",
    "mainPanels": [{"canvas": "Home#Canvas"}, {"canvas": "Levels#Canvas"}, {"canvas": "Settings#Canvas"},
                   {"canvas": "Garage#Canvas", "delay": 0.5}],
    "MainMenuButton": [{"buttonActions": [{"target": "Menu", "call": "SMainMenuManager.OpenMainPanel", "arg": 1}]}]}]}
]})";

class MainMenu : public ::testing::Test {
 protected:
  MainMenu() {
    a.pastInitialisation();
    // Analytics is up before the menu, as it is when the menu comes after the splash.
    a.w.load(R"({"objects": [{"name": "Analytics", "components": [{"type": "AnalyicsManager"}]}]})");
    AnalyicsManager::Instance(a.w.world())->useService(analytics);
    a.w.step(2);
    a.w.load(kMenu);
    backButton = &a.w.object("Back");
    a.w.step(2);  // start, then the home panel's open
  }
  SMainMenuManager& menu() { return *a.w.object("Menu").getComponent<SMainMenuManager>(); }
  bool shown(const char* panel) { return a.w.object(panel).getComponent<ui::Canvas>()->enabled(); }
  // The menu's own events, in order, without what the ad manager logs.
  std::vector<std::string> menuEvents() {
    static const std::set<std::string> ours{"P_MM", "P_LS", "P_SeT", "SessionStart", "Mode_0_Level_1"};
    std::vector<std::string> out;
    std::copy_if(analytics->events.begin(), analytics->events.end(), std::back_inserter(out),
                 [](const std::string& e) { return ours.count(e) > 0; });
    return out;
  }
  void open(int panel) {
    menu().OpenMainPanel(panel);
    a.w.step(40);
  }
  void back() {
    InputInjector(a.w->system<Input>()).tap(Key::Escape);
    a.w.step();
  }
  void padBack() {
    InputInjector pad(a.w->system<Input>());
    pad.padConnect(1);
    pad.padButton(1, PadButton::B, true);
    a.w.step();
    pad.padButton(1, PadButton::B, false);
    a.w.step();
  }

  AdsWorld a;
  GameObject* backButton = nullptr;  // the top bar's back, hidden on the home panel
  std::shared_ptr<EventLog> analytics = std::make_shared<EventLog>();
};

TEST_F(MainMenu, PanelsStackAndBackClosesTheTopButNeverTheHomePanel) {
  EXPECT_EQ(menu().PreviousPanels, std::vector<int>{0});
  EXPECT_FALSE(backButton->activeSelf());
  open(1);
  open(3);
  EXPECT_EQ(menu().PreviousPanels, (std::vector<int>{0, 1, 3}));
  EXPECT_TRUE(shown("Garage"));
  EXPECT_FALSE(shown("Levels"));
  EXPECT_TRUE(backButton->activeSelf());
  EXPECT_EQ(menu().GetPreviousPanelIndex(), 1);

  back();
  EXPECT_EQ(menu().PreviousPanels, (std::vector<int>{0, 1}));
  EXPECT_TRUE(shown("Levels"));
  EXPECT_FALSE(shown("Garage"));
  padBack();
  EXPECT_EQ(menu().PreviousPanels, std::vector<int>{0}) << "the pad's B goes back too";
  back();  // the home panel alone: nothing happens
  padBack();
  EXPECT_EQ(menu().PreviousPanels, std::vector<int>{0});
  EXPECT_EQ(menu().currentPanel, 0);
  EXPECT_TRUE(shown("Home"));
  EXPECT_FALSE(backButton->activeSelf());
  EXPECT_EQ(menu().GetPreviousPanelIndex(), 0);
  EXPECT_EQ(menuEvents(), (std::vector<std::string>{"SessionStart", "P_MM", "P_LS", "Mode_0_Level_1", "P_LS", "P_MM"}));
}

TEST_F(MainMenu, EverySecondCloseShowsAnInterstitial) {
  std::vector<bool> adAfterClose;
  for (int round = 0; round < 4; ++round) {
    open(1);
    ASSERT_TRUE(a.stepUntil([&] { return a.ads().IsInterstitialLoaded(); }));
    menu().CloseMainPanel(1);
    a.w.step();
    adAfterClose.push_back(a.display().presenting() || a.loadingOverlayUp());
    ASSERT_TRUE(a.stepInRealTime([&] { return !a.display().presenting() && !a.loadingOverlayUp(); }));
  }
  EXPECT_EQ(adAfterClose, (std::vector<bool>{false, true, false, true}));
}

TEST_F(MainMenu, ADoubleTapOpensThePanelOnce) {
  menu().OpenMainPanel(3);
  menu().OpenMainPanel(3);  // the same frame
  a.w.step(5);
  menu().OpenMainPanel(3);  // while the first waits out its delay
  a.w.step(40);
  EXPECT_EQ(menu().PreviousPanels, (std::vector<int>{0, 3}));

  back();
  menu().PlayAnim(0);  // a home button, tapped twice a frame apart
  a.w.step();
  menu().PlayAnim(0);
  a.w.step(10);
  EXPECT_EQ(menu().PreviousPanels, (std::vector<int>{0, 1}));
}

TEST_F(MainMenu, TheRunsStartIsLoggedOnceHoweverOftenTheMenuComesBack) {
  a.w->destroy(a.w.object("Menu"));
  a.w.step();
  a.w.load(R"({"objects": [{"name": "Home again", "components": [{"type": "Canvas"}]},
      {"name": "Menu", "components": [{"type": "SMainMenuManager", "mainPanels": [{"canvas": "Home again#Canvas"}]}]}]})");
  a.w.step(2);
  EXPECT_EQ(std::count(analytics->events.begin(), analytics->events.end(), "SessionStart"), 1);
  EXPECT_EQ(std::count(analytics->events.begin(), analytics->events.end(), "P_MM"), 2);
}

}  // namespace
}  // namespace hs::test
