// The real splash and menu scenes, driven headless: the splash classifies the machine and
// hands over to the menu; in the garage a purchase the coins do not cover changes no file and
// says why, and the car selected there is the one the level then creates; free coins wait
// for the player's claim.

#include "engine/content/content_library.h"
#include "engine/input/input.h"
#include "engine/input/input_injector.h"
#include "engine/render/camera.h"
#include "engine/storage/record_io.h"
#include "engine/storage/saved_preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/driving/CarController_ZR.h"
#include "game/frontend/SMainMenuManager.h"
#include "game/frontend/SplashScreenLoading.h"
#include "game/garage/Car.h"
#include "game/garage/CarAnimations.h"
#include "game/garage/Car_Animation_Handler.h"
#include "game/garage/GarageMono.h"
#include "game/garage/GarageSystem_SO.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Tutorial.h"
#include "game/state/GlobalManager.h"
#include "game/state/LevelManagerUI.h"
#include "game/state/PreferenceKeys.h"
#include "game/state/UserData.h"
#include "game/state/UserDataJason_SO.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace hs::test {
namespace {

using vantor::currency::UserData;
using vantor::garage::GarageMono;

std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

GlobalManager& global(TestWorld& w) { return w->system<ContentLibrary>().asset<GlobalManager>("state/global-manager.json"); }

// The splash scene built by hand around the loader, so the test hands it a memory report
// before its first frame.
TEST(Splash, QualityFollowsTheMemoryAndTheMenuStartsLoadingAfterTheLoadingTime) {
  struct Case { int megabytes; QualitySetting quality; };
  for (const Case c : {Case{1500, QualitySetting::Low}, Case{2100, QualitySetting::Low},
                       Case{3000, QualitySetting::Medium}, Case{4400, QualitySetting::High}}) {
    SCOPED_TRACE(c.megabytes);
    TestWorld w{HS_CONTENT_DIR};
    TempFolder machine;
    std::ofstream(machine.path() / "meminfo") << "MemTotal: " << c.megabytes * 1024 << " kB\n";
    prefs::StuntComplete_2X_Popup.write(storage::preferences(w.world()), 1);  // from the last run
    global(w).PFlow = PanelFlow::Home;
    w.load(R"({"objects": [{"name": "Splash", "components": [{"type": "Canvas"},
        {"type": "SplashScreenLoading", "loading_Text": "Splash/Label#Text", "loadingbar": "Splash/Bar#Image",
         "_globalManager": "@state/global-manager.json", "timetoLoad": 3}],
        "children": [{"name": "Label", "components": [{"type": "Text"}]},
                     {"name": "Bar", "components": [{"type": "Image", "fillAmount": 0}]}]}]})");
    w.object("Splash").getComponent<SplashScreenLoading>()->useMemInfo(device::MemInfo(machine.path() / "meminfo"));
    w.step();
    EXPECT_EQ(global(w).Quality, c.quality);
    EXPECT_EQ(prefs::StuntComplete_2X_Popup.read(storage::preferences(w.world())), 0);
    EXPECT_EQ(global(w).PFlow, PanelFlow::Nil);
    EXPECT_EQ(w.object("Splash/Label").getComponent<ui::Text>()->text, "Loading..");
    w.step(95);  // 1.6 s of the bar's 3.2
    EXPECT_NEAR(w.object("Splash/Bar").getComponent<ui::Image>()->fillAmount, 0.5f, 0.02f);
    w.step(80);  // 2.93 s: not yet
    EXPECT_FALSE(w.object("Splash").getComponent<SplashScreenLoading>()->asyncOpration);
    w.step(6);
    // Headless, the menu's file is read the moment its load starts.
    EXPECT_EQ(w->activeScene()->buildIndex(), int(ActiveScene::MainMenu));
  }
}

// The menu scene as players get it, from the scene list.
class MenuScene : public ::testing::Test {
 protected:
  void startWith(int coins) {
    storage::saveRecord(w.dataFolder() / "StuntUserData.json", UserData{coins, UserData::kDefaultCarID},
                        storage::RecordLayout::Indented);
    w->loadScene(int(ActiveScene::MainMenu));
    w.step(3);
    garage = GarageMono::instance(w.world());
    ASSERT_TRUE(garage);
  }
  int indexOf(int id) {
    for (int i = 0; i < int(garage->garageSystem->AllCars.size()); ++i)
      if (garage->garageSystem->AllCars[i]->GetItemID() == id) return i;
    return -1;
  }
  TestWorld w{HS_CONTENT_DIR};
  GarageMono* garage = nullptr;
};

TEST_F(MenuScene, TooFewCoinsBuyNothingAndTheGarageSaysWhy) {
  startWith(1000);
  const int dart = indexOf(1002);
  ASSERT_GT(garage->garageSystem->GetItem(vantor::garage::ItemType::Car, dart)->GetItemPrice(), 1000);
  garage->SelectCar(dart);
  const std::string coinsBefore = bytesOf(w.dataFolder() / "StuntUserData.json");
  const std::string ownedBefore = bytesOf(w.dataFolder() / "1002.json");

  EXPECT_FALSE(garage->PurchaseCar());
  EXPECT_EQ(bytesOf(w.dataFolder() / "StuntUserData.json"), coinsBefore);
  EXPECT_EQ(bytesOf(w.dataFolder() / "1002.json"), ownedBefore);
  ASSERT_TRUE(garage->NotEnoughNotification);
  EXPECT_TRUE(garage->NotEnoughNotification->activeSelf());
  EXPECT_EQ(garage->NotEnoughTxt->text, "NOT ENOUGH COINS: 500 MORE NEEDED");
  EXPECT_TRUE(garage->PurchaseButton->activeSelf());  // still for sale
}

TEST_F(MenuScene, TheCarSelectedInTheGarageIsTheOneTheLevelCreates) {
  startWith(2000);
  garage->SelectCar(indexOf(1002));
  ASSERT_TRUE(garage->PurchaseCar());
  garage->SelectForStunt();
  EXPECT_EQ(garage->SelectTxt->text, "SELECTED");
  const auto coins = storage::loadRecord<UserData>(w.dataFolder() / "StuntUserData.json").record;
  EXPECT_EQ(coins.currency, 500);
  EXPECT_EQ(coins.SelectedCarID, 1002);
  const auto& dart = dynamic_cast<const vantor::garage::Car&>(*garage->garageSystem->GetItemByID(1002));
  const std::string playable = dart.PlayableCarPrefab->name();

  // Leaving for a browse of another car puts the selected one back on the stand.
  garage->SelectCar(indexOf(1004));
  garage->SwitchToSelectedCar();
  EXPECT_EQ(garage->currentCarIndex, indexOf(1002));

  global(w).SelectedModeIndex = 0;
  global(w).LevelNo = 1;
  w->findObjectOfType<vantor::levelmanager::LevelManagerUI>()->PlayGame();
  // The loading screen's 1.8 s, then the scene file read on another thread.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!GameManager::Instance(w.world()) && std::chrono::steady_clock::now() < giveUp) {
    w.step();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  w.step();
  GameManager* level = GameManager::Instance(w.world());
  ASSERT_TRUE(level && level->PlayerCar);
  EXPECT_EQ(level->PlayerCar->gameObject().name(), playable);
}

// The selected car's buttons depend on where the garage was opened from: from the level
// list it is the step before the level (PLAY), from home a plain "SELECTED".
TEST_F(MenuScene, TheGarageOffersPlayOnlyOnTheWayToALevel) {
  struct Case { std::vector<int> opened; bool play; };
  for (const Case& c : {Case{{3}, false}, Case{{4, 1, 3}, true}}) {
    SCOPED_TRACE(c.opened.size());
    TestWorld fresh{HS_CONTENT_DIR};
    fresh->loadScene(int(ActiveScene::MainMenu));
    fresh.step(3);
    auto* menu = fresh->findObjectOfType<SMainMenuManager>();
    for (int panel : c.opened) {
      menu->OpenMainPanel(panel);
      fresh.step(10);
    }
    GarageMono* shown = GarageMono::instance(fresh.world());
    EXPECT_EQ(shown->PlayBtn->activeSelf(), c.play);
    EXPECT_EQ(shown->SelectButton->gameObject().activeSelf(), !c.play);
    EXPECT_FALSE(shown->SelectButton->interactable);
    EXPECT_FALSE(shown->PurchaseButton->activeSelf());
  }
}

// The garage's panels lie over the showroom, so the car's parts must still take a tap that
// lands on the showroom itself.
TEST_F(MenuScene, ATapOnTheCarInTheGarageOpensThePartUnderIt) {
  startWith(0);
  w->findObjectOfType<SMainMenuManager>()->OpenMainPanel(3);
  w.step(120);  // the camera has reached the garage's view
  vantor::garage::CarAnimations* part = nullptr;
  for (auto* p : w->findObjectsOfType<vantor::garage::CarAnimations>())
    if (p->gameObject().activeInHierarchy()) part = p;
  ASSERT_TRUE(part);
  auto& taps = *w.object("GaragePanel/Customise/CarTaps").getComponent<vantor::garage::Car_Animation_Handler>();
  const Vec2 screen(taps.cam->worldToScreenPoint(part->transform().transformPoint(part->tapCentre)));
  // Parts overlap on screen: the one nearest the camera takes the tap.
  vantor::garage::CarAnimations* tapped = taps.partAt(screen);
  ASSERT_TRUE(tapped);
  InputInjector(w->system<Input>()).touchBegin(1, screen);
  w.step();
  EXPECT_TRUE(tapped->isOpen);
}

// On the way into a first level each screen shows its own hint once, and only its own; a
// player who has entered a level sees none.
TEST_F(MenuScene, EachScreenShowsItsTutorialHintOnceUntilALevelWasEntered) {
  for (int entered : {0, 1}) {
    SCOPED_TRACE(entered);
    TestWorld fresh{HS_CONTENT_DIR};
    storage::preferences(fresh.world()).setInt("Tutorial", entered);
    fresh->loadScene(int(ActiveScene::MainMenu));
    fresh.step(3);
    auto* menu = fresh->findObjectOfType<SMainMenuManager>();
    const Tutorial& tutorial = *fresh->findObjectOfType<Tutorial>();
    const auto shown = [&] {
      std::vector<bool> on;
      for (const Ref<GameObject>& p : {tutorial.MainMenuTutorialPanel, tutorial.ModeSelectionTutorialPanel,
                                       tutorial.LevelSelectionTutorialPanel, tutorial.CarSelectionTutorialPanel})
        on.push_back(p->activeSelf());
      return on;
    };
    const bool first = entered == 0;
    EXPECT_EQ(shown(), (std::vector<bool>{first, false, false, false}));
    const std::vector<std::pair<int, std::vector<bool>>> path{
        {4, {false, first, false, false}}, {1, {false, false, first, false}}, {3, {false, false, false, first}}};
    for (const auto& [panel, hints] : path) {
      menu->OpenMainPanel(panel);
      fresh.step(10);
      EXPECT_EQ(shown(), hints) << "panel " << panel;
    }
    for (int back = 0; back < 3; ++back) {
      menu->CloseMainPanel(0);
      fresh.step(10);
    }
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));  // once a run
  }
}

// What the reward dispatch does once the free-coins video has paid: the coins wait for the
// claim, and only the claim adds them to the file and the label.
TEST_F(MenuScene, FreeCoinsReachTheBalanceOnlyWhenClaimed) {
  startWith(120);
  auto& coinStore = *garage->UserDataSystem;
  ui::Text& label = *w->find("TopBar/Coins/Value")->getComponent<ui::Text>();
  EXPECT_EQ(label.text, "120");
  coinStore.CallBackAddCoinEvent(SMainMenuManager::kFreeCoins);
  w.step();
  GameObject* claim = w->find("HomePanel/FreeCoinsClaim");
  ASSERT_TRUE(claim);
  EXPECT_EQ(label.text, "120");
  EXPECT_EQ(storage::loadRecord<UserData>(w.dataFolder() / "StuntUserData.json").record.currency, 120);

  w->findObjectOfType<SMainMenuManager>()->ClaimFreeGold();
  w.step();
  EXPECT_EQ(label.text, "170");
  EXPECT_EQ(storage::loadRecord<UserData>(w.dataFolder() / "StuntUserData.json").record.currency, 170);
  EXPECT_FALSE(claim->activeSelf());
}

}  // namespace
}  // namespace hs::test
