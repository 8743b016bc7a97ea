// The garage's customisation screens: which price cards a list shows and what it highlights,
// the stat bars, taps that open the car's doors, and buying and choosing with coins as the
// game ships them, down to the car a level creates.

#include "engine/content/content_library.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/input_injector.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/record_io.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/driving/CarController_ZR.h"
#include "game/garage/Car.h"
#include "game/garage/CarAnimations.h"
#include "game/garage/Car_Animation_Handler.h"
#include "game/garage/Cars.h"
#include "game/garage/CustomisationShop.h"
#include "game/garage/GarageMono.h"
#include "game/garage/GarageSystem_SO.h"
#include "game/garage/Inventory.h"
#include "game/garage/Set_Selection_Scale.h"
#include "game/garage/UpgradeBarsManager.h"
#include "game/state/JSON_Manager.h"
#include "game/state/UserData.h"
#include "support/test_world.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hs::test {
namespace {

using vantor::garage::Car;
using vantor::garage::CarAnimations;
using vantor::garage::Car_Animation_Handler;
using vantor::garage::Cars;
using vantor::garage::CustomisationShop;
using vantor::garage::modType;
using vantor::garage::Set_Selection_Scale;
using vantor::garage::UpgradeBarsManager;
using vantor::garage::UpgradeTrack;

// A list of `n` items, each with a price card, and its customisation file owner.
std::string listScene(int n, std::string_view mode) {
  // The three strings grow in step, so entry i of obj_list and entry i of objPrice_list name the
  // same item and its card. The comma goes in front from the second item on, which keeps the
  // arrays valid JSON for any n.
  std::string items, refs, cards;
  for (int i = 0; i < n; ++i) {
    const std::string item = "Item" + std::to_string(i);
    items += std::string(i ? "," : "") + R"({"name": ")" + item +
             R"(", "components": [{"type": "UiRect"}, {"type": "Image", "sprite": "plain.png"}], "children": [
                 {"name": "Card", "components": [{"type": "UiRect"}], "children": [
                   {"name": "Price", "components": [{"type": "Text"}]}]}]})";
    refs += std::string(i ? "," : "") + "\"List/" + item + "\"";
    cards += std::string(i ? "," : "") + "\"List/" + item + "/Card\"";
  }
  // The list carries its own JSON_Manager, so a test fills _data on the very object it drives.
  // Tick stands at the root, outside the list, so its parent later tells which item the selection
  // moved it to.
  return R"({"objects": [{"name": "List", "components": [{"type": "JSON_Manager"},
      {"type": "Set_Selection_Scale", "chkPrice": false, "mode": ")" + std::string(mode) + R"(",
       "isChangeSprite": true, "default_sprite": "plain.png", "selected_sprite": "lit.png",
       "defaultScale": 1, "AnimationScale": 1.5, "carsjson": "List#JSON_Manager", "Select_Img": "Tick",
       "obj_list": [)" + refs + R"(], "objPrice_list": [)" + cards + R"(]}],
      "children": [)" + items + R"(]},
    {"name": "Tick", "components": [{"type": "UiRect"}]}]})";
}

// Prices rise with the index (100, 200, 300), so a label shows which entry it was read from. The
// indices in unlocked must lie below n, as operator[] does not check them.
std::vector<PricedOption> options(int n, std::vector<int> unlocked) {
  std::vector<PricedOption> out(n);
  for (int i = 0; i < n; ++i) out[i].Price = 100 * (i + 1);
  for (int i : unlocked) out[i].isUnlocked = true;
  return out;
}

// Shown and untouched cards both end up active and are kept apart only to say why. A card in
// neither list must be hidden, so a case settles the state of all its cards.
struct CardCase {
  std::string_view mode;
  int items;
  std::vector<int> unlocked;   // entries unlocked
  std::vector<int> shown;      // cards shown afterwards
  std::vector<int> untouched;  // cards left as the editor set them (active)
};

class PriceCards : public ::testing::TestWithParam<CardCase> {};

TEST_P(PriceCards, FollowTheirEntriesLockedFlags) {
  const CardCase& c = GetParam();
  TestWorld w;
  w.load(listScene(c.items, c.mode));
  auto* list = w.object("List").getComponent<Set_Selection_Scale>();
  DataToSave& d = w.object("List").getComponent<JSON_Manager>()->_data;
  // Wheels and tint get the same entries and the spoilers the same open flags, so one body serves
  // all three modes and the case's mode decides which entries count.
  d.wheelsData = d.windowsTintData = options(c.items, c.unlocked);
  d.spoilersData.resize(c.items);
  for (int i : c.unlocked) d.spoilersData[i].isUnlocked = true;
  // The entries were filled in after the scene was loaded, so the list is refreshed by hand.
  // Passing list->mode, which came from the scene text, also checks that the case's mode name was
  // understood.
  list->onEnable();
  list->SetPriceBtn(list->mode, false);
  for (int card = 0; card < c.items; ++card) {
    SCOPED_TRACE(card);
    const GameObject& o = *w.object("List/Item" + std::to_string(card)).child(0);
    const bool untouched = std::count(c.untouched.begin(), c.untouched.end(), card) > 0;
    const bool shown = std::count(c.shown.begin(), c.shown.end(), card) > 0;
    EXPECT_EQ(o.activeSelf(), shown || untouched);
  }
}

// The tint case traced: entry 1 is open, so card 0 is hidden; entries 2, 3 and 4 are locked, so
// cards 1, 2 and 3 show; card 4 would need an entry 5, which does not exist, and stays active.
INSTANTIATE_TEST_SUITE_P(Cases, PriceCards, ::testing::Values(
    // Every wheel entry has its card.
    CardCase{"wheels", 6, {0, 1}, {2, 3, 4, 5}, {}},
    // The last spoiler item has no card: card 5 keeps its editor state, though entry 5 is open.
    CardCase{"spoiler", 6, {1, 5}, {0, 2, 3, 4}, {5}},
    // Tint entry 0 is the stock glass: card j-1 follows entry j.
    CardCase{"windowstint", 5, {0, 1}, {1, 2, 3}, {4}}));

TEST(PriceCards, SayWhatTheirEntryCosts) {
  TestWorld w;
  w.load(listScene(3, "wheels"));
  w.object("List").getComponent<JSON_Manager>()->_data.wheelsData = options(3, {0});
  auto* list = w.object("List").getComponent<Set_Selection_Scale>();
  list->onEnable();
  list->SetPriceBtn(modType::wheels, false);
  // Item 2 shows the price of entry 2, which options() set to 100 * (2 + 1).
  EXPECT_EQ(w.object("List/Item2/Card/Price").getComponent<ui::Text>()->text, "300");
}

// Paint 37 is the third texture: the texture list highlights it, the paint list nothing.
TEST(PaintAndTexture, ShareOneChoice) {
  TestWorld w;
  w.load(listScene(4, "paint"));
  auto* paint = w.object("List").getComponent<Set_Selection_Scale>();
  GameObject& tick = w.object("Tick");
  DataToSave& d = w.object("List").getComponent<JSON_Manager>()->_data;
  // Forty entries make index 37 valid, while the list has just four items, so as a paint it has
  // nothing to highlight.
  d.paintData.resize(40);
  d.selectedPaint = 1;
  paint->onEnable();
  paint->SetPriceBtn(modType::paint, true);
  w.step(40);
  // This must hold first: it proves that Item1 was enlarged, so the 1.0 expected below means the
  // highlight was taken back and not that it never came.
  ASSERT_FLOAT_EQ(w.object("List/Item1").transform().localScale().x, 1.5f);

  d.selectedPaint = 37;
  paint->SetPriceBtn(modType::paint, true);
  w.step(40);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.object("List/Item" + std::to_string(i)).getComponent<ui::Image>()->sprite, "plain.png");
    EXPECT_FLOAT_EQ(w.object("List/Item" + std::to_string(i)).transform().localScale().x, 1.0f);
  }
  // With no item highlighted the tick is hidden, so it does not stay behind on the item chosen
  // before.
  EXPECT_FALSE(tick.activeSelf());

  // selectedPaint is still 37; only the mode passed in changes. Textures therefore start at paint
  // 35, and 37 - 35 gives item 2.
  paint->SetPriceBtn(modType::texture, true);
  w.step(40);
  EXPECT_EQ(paint->prevObj_index, 2);
  EXPECT_FLOAT_EQ(w.object("List/Item2").transform().localScale().x, 1.5f);
  EXPECT_EQ(w.object("List/Item2").getComponent<ui::Image>()->sprite, "lit.png");
  EXPECT_EQ(tick.parent(), &w.object("List/Item2"));
  EXPECT_TRUE(tick.activeSelf());
}

TEST(StatBars, ShowTheLevelReachedAgainstTheMaximum) {
  TestWorld w;
  w.load(R"({"objects": [{"name": "Bar", "components": [{"type": "Image"}, {"type": "Text"},
      {"type": "UpgradeBarsManager", "Filler": "Bar#Image", "Filler_Max": "Max#Image", "text_Amount": "Bar#Text"}]},
    {"name": "Max", "components": [{"type": "Image"}]}]})");
  auto* bar = w.object("Bar").getComponent<UpgradeBarsManager>();
  // Level 3 at 10 a level on a start of 120 gives 150. The bar's full width stands for 400, so the
  // fill is 150 / 400 = 0.375 and the maximum's is 200 / 400 = 0.5.
  bar->SetUpSpeedStats(3, 120, 200, 10);
  EXPECT_EQ(bar->text_Amount->text, "150");
  EXPECT_FLOAT_EQ(bar->Filler->fillAmount, 0.375f);
  EXPECT_FLOAT_EQ(bar->Filler_Max->fillAmount, 0.5f);
  // A time falls with each level; the label reads as a player would write it.
  bar->SetUpAccelerationStats(2, 7.2f, 5.0f, 0.3f);
  // Two levels of 0.3 off 7.2 leave 6.6. In float arithmetic the result need not be exactly 6.6,
  // so the label has to be rounded.
  EXPECT_EQ(bar->text_Amount->text, "6.6");
  // A shorter time fills more of the bar: (8 - 6.6) * 0.125 + 0.25 = 0.425.
  EXPECT_NEAR(bar->Filler->fillAmount, (8 - 6.6f) * 0.125f + 0.25f, 1e-5);
}

// A door on a stand before a camera, and the tap handler of the garage.
class CarTaps : public ::testing::Test {
 protected:
  CarTaps() {
    w.load(R"({"objects": [
      {"name": "Cam", "position": [0, 1, -6], "components": [{"type": "Camera"}]},
      {"name": "Door", "position": [0, 1, 0], "components": [{"type": "CarAnimations",
        "req_angleAmount": [0, 60, 0], "tapRadius": 0.6}]},
      {"name": "Garage", "components": [{"type": "Car_Animation_Handler", "cam": "Cam#Camera"}]}]})");
    w.step();
  }
  // Aims through the camera, so callers name a point in the world and need not know the screen
  // size. The touch ends where it began, and lifting it lets the next call start a new press with
  // the same finger id.
  void tapAt(Vec3 world) {
    const Vec3 screen = w.object("Cam").getComponent<Camera>()->worldToScreenPoint(world);
    InputInjector(w->system<Input>()).touchBegin(1, Vec2(screen));
    w.step();
    InputInjector(w->system<Input>()).touchEnd(1, Vec2(screen));
    w.step(70);  // more than the swing's second
  }
  // The door starts unrotated, so 0 is shut and the 60 of req_angleAmount is fully open.
  float doorYaw() { return w.object("Door").transform().localEulerAngles().y; }

  TestWorld w;
};

TEST_F(CarTaps, ADoorOpenedByATapClosesWhenTheGarageIsLeft) {
  tapAt({0, 1, 0});
  EXPECT_NEAR(doorYaw(), 60.0f, 0.5f);
  GameObject& garage = w.object("Garage");
  // Only the handler's object is switched off. The door stays active, so it can still swing shut
  // during the steps that follow.
  garage.setActive(false);
  w.step(70);
  EXPECT_NEAR(doorYaw(), 0.0f, 0.5f);
  garage.setActive(true);
  // The first tap after the return has to open the door again. If leaving had turned the door back
  // without clearing its open state, this tap would close it instead.
  tapAt({0, 1, 0});
  EXPECT_NEAR(doorYaw(), 60.0f, 0.5f);
  tapAt({0, 1, 0});
  EXPECT_NEAR(doorYaw(), 0.0f, 0.5f);
}

// Keys and pads have one button for the whole car: it opens every part, then shuts them.
TEST_F(CarTaps, TheDoorsButtonOpensEveryPartThenClosesThem) {
  auto* handler = w.object("Garage").getComponent<Car_Animation_Handler>();
  handler->ToggleAll();
  w.step(70);
  EXPECT_NEAR(doorYaw(), 60.0f, 0.5f);
  handler->ToggleAll();
  w.step(70);
  EXPECT_NEAR(doorYaw(), 0.0f, 0.5f);
}

TEST_F(CarTaps, ATapBesideThePartLeavesItShut) {
  // The point lies 1.5 to the side of the door's centre, well outside its tapRadius of 0.6.
  tapAt({1.5f, 1, 0});
  EXPECT_FALSE(w.object("Door").getComponent<CarAnimations>()->isOpen);
}

// A button drawn over the door takes the tap; the showroom's own press area passes it on.
TEST(CarTapsThroughUi, OnlyAPressOnTheShowroomReachesTheCar) {
  // Both passes use the same scene but for the handler's showroom reference, and each builds its
  // own world so the door starts shut. Cover is stretched over the whole canvas and fully
  // transparent, so it lies over the door's screen point in either pass.
  for (bool overShowroom : {true, false}) {
    SCOPED_TRACE(overShowroom);
    TestWorld w;
    w.load(std::string(R"({"objects": [
      {"name": "Cam", "position": [0, 1, -6], "components": [{"type": "Camera"}]},
      {"name": "Door", "position": [0, 1, 0], "components": [{"type": "CarAnimations", "tapRadius": 0.6}]},
      {"name": "Ui", "components": [{"type": "Canvas"}], "children": [
        {"name": "Cover", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Image", "color": [0, 0, 0, 0]}, {"type": "Button"}]}]},
      {"name": "Garage", "components": [{"type": "Car_Animation_Handler", "cam": "Cam#Camera")") +
           (overShowroom ? R"(, "showroom": "Ui/Cover")" : "") + "}]}]}");
    w.step();
    const Vec3 screen = w.object("Cam").getComponent<Camera>()->worldToScreenPoint({0, 1, 0});
    InputInjector(w->system<Input>()).touchBegin(1, Vec2(screen));
    w.step();
    // isOpen changes on the press itself, so neither the release nor the end of the swing is
    // waited for.
    EXPECT_EQ(w.object("Door").getComponent<CarAnimations>()->isOpen, overShowroom);
  }
}

// The garage with the shipped catalogue and the shop, on the free car.
class Shop : public ::testing::Test {
 protected:
  // The save is written before the scene is loaded, so the shop starts from these coins and with
  // car 1001 selected. Call this before the other helpers: shop is null until then, and car()
  // dereferences what the shop returns.
  void open(int coins) {
    storage::saveRecord(w.dataFolder() / "StuntUserData.json", vantor::currency::UserData{coins, 1001},
                        storage::RecordLayout::Indented);
    w.load(R"({"objects": [{"name": "Stand"},
      {"name": "Garage", "components": [{"type": "GarageMono", "garageSystem": "@garage/garage-system.json",
        "UserDataSystem": "@state/user-data.json", "InstantianPosTransform": "Stand", "EnvParent": "Stand",
        "AllGarageCars": [{}, {}, {}, {}, {}, {}], "StatBars": ["Speed#UpgradeBarsManager"]}]},
      {"name": "Speed", "components": [{"type": "Text"}, {"type": "UpgradeBarsManager", "text_Amount": "Speed#Text"}]},
      {"name": "Shop", "components": [{"type": "JSON_Manager"}, {"type": "CustomisationShop", "carsjson": "Shop#JSON_Manager",
        "garage": "Garage#GarageMono", "coins": "@state/user-data.json", "inventory": "@garage/inventory.json",
        "Notice": "Notice", "NoticeTxt": "Notice#Text"}]},
      {"name": "Notice", "active": false, "components": [{"type": "Text"}]}]})");
    // Gives the garage a frame to start before the shop opens on its current car.
    w.step();
    shop = w.object("Shop").getComponent<CustomisationShop>();
    shop->Open();
  }
  Cars& car() { return *shop->currentCar(); }
  // Balance and saved levels are read back from the files, not from the running objects, so a
  // purchase that changed memory alone would fail the checks.
  int balance() { return storage::loadRecord<vantor::currency::UserData>(w.dataFolder() / "StuntUserData.json").record.currency; }
  DataToSave saved() { return storage::loadRecord<DataToSave>(w.dataFolder() / "Cars0Data.json").record; }
  std::string savedText() { return readPlain(w.dataFolder() / "Cars0Data.json"); }
  // An inactive notice counts as empty, whatever text it still holds.
  std::string notice() { return w.object("Notice").activeSelf() ? w.object("Notice").getComponent<ui::Text>()->text : ""; }

  TestWorld w{HS_CONTENT_DIR};
  CustomisationShop* shop = nullptr;
};

TEST_F(Shop, TooFewCoinsBuysNothingAndSaysWhy) {
  open(100);
  // The raw text is compared, so a change to any field of the file would show, not just to those
  // checked by name.
  const std::string before = savedText();
  EXPECT_FALSE(shop->TapItem(modType::wheels, 3));
  EXPECT_FALSE(shop->BuyUpgrade(UpgradeTrack::speed));
  EXPECT_EQ(balance(), 100);
  EXPECT_EQ(savedText(), before);
  // The car in memory must be unchanged too; otherwise an unpaid item could be used until the next
  // load, or be stored by a later save.
  EXPECT_FALSE(car().wheelsData[3].isUnlocked);
  EXPECT_EQ(car().SpeedUpgrade, 0);
  EXPECT_NE(notice().find("NOT ENOUGH COINS"), std::string::npos);
}

TEST_F(Shop, ALockedItemCannotBeChosen) {
  // Coins are plentiful here, so the refusal can only come from the lock. ChooseItem does not buy,
  // unlike TapItem, which pays for a locked item and then selects it.
  open(100000);
  const int before = car().selectedSpoiler;
  EXPECT_FALSE(shop->ChooseItem(modType::spoiler, 0));
  EXPECT_EQ(car().selectedSpoiler, before);
  EXPECT_EQ(saved().selectedSpoiler, before);
  EXPECT_EQ(balance(), 100000);
}

TEST_F(Shop, ABoughtItemIsChosenStoredAndWornByTheCarOnTheStand) {
  open(1000);
  const int price = car().paintData[8].Price;
  // If the shipped catalogue ever opened paint 8 from the start, nothing would be bought and the
  // price check would mean nothing, so the test stops here.
  ASSERT_FALSE(car().paintData[8].isUnlocked);
  ASSERT_TRUE(shop->TapItem(modType::paint, 8));
  EXPECT_EQ(balance(), 1000 - price);
  EXPECT_EQ(saved().selectedPaint, 8);
  EXPECT_TRUE(saved().paintData[8].isUnlocked);
  w.step();
  const auto& inventory = w->system<ContentLibrary>().asset<vantor::garage::Inventory>("garage/inventory.json");
  auto* body = w.object("Stand").child(0)->getComponent<MeshRenderer>();
  // The paint's index also picks its colour in the inventory, so the entries of paintData and
  // BodyColors have to stay in the same order.
  EXPECT_EQ(body->material.color, inventory.BodyColors[8]);
  // Once bought, going back and forth costs nothing.
  ASSERT_TRUE(shop->TapItem(modType::paint, 0));
  ASSERT_TRUE(shop->TapItem(modType::paint, 8));
  EXPECT_EQ(balance(), 1000 - price);
}

// The garage's own stat bars follow the card shown, and what the shop has bought for it.
TEST_F(Shop, TheGarageShowsTheStatsOfTheCarOnTheStandWithItsUpgrades) {
  open(100000);
  auto& garage = *w.object("Garage").getComponent<vantor::garage::GarageMono>();
  // A reference to the label's own string, so each check below reads the current text without
  // fetching it again.
  const std::string& speed = w.object("Speed").getComponent<ui::Text>()->text;
  auto* catalogue = garage.garageSystem.get();
  const Cars& ember = *dynamic_cast<Car&>(*catalogue->GetItem(vantor::garage::ItemType::Car, 0)).car_Data;
  const Cars& dart = *dynamic_cast<Car&>(*catalogue->GetItem(vantor::garage::ItemType::Car, 1)).car_Data;
  // With equal start speeds a label that ignored the switch of cars would pass unnoticed.
  ASSERT_NE(ember.start_Speed, dart.start_Speed);
  EXPECT_EQ(speed, fmt::format("{}", ember.start_Speed));
  garage.SelectCar(1);
  EXPECT_EQ(speed, fmt::format("{}", dart.start_Speed));
  // The purchase has to go to the first car, whose factor is expected below, so it is put back on
  // the stand first.
  garage.SelectCar(0);
  ASSERT_TRUE(shop->BuyUpgrade(UpgradeTrack::speed));
  garage.UpdateUI();
  // One level bought adds one speed_Factor to the start speed. start_Speed itself is not raised by
  // an upgrade.
  EXPECT_EQ(speed, fmt::format("{}", ember.start_Speed + ember.speed_Factor));
}

// The level's car is made after a restart from the stored levels, faster by the steps bought.
TEST_F(Shop, UpgradesRaiseTheTuningOfTheCarALevelCreates) {
  open(100000);
  ASSERT_TRUE(shop->BuyUpgrade(UpgradeTrack::speed));
  ASSERT_TRUE(shop->BuyUpgrade(UpgradeTrack::speed));
  ASSERT_TRUE(shop->BuyUpgrade(UpgradeTrack::acceleration));
  const float step = car().speed_Factor;
  // With a step of zero the speed check at the end would hold even if the upgrades were ignored.
  ASSERT_GT(step, 0.0f);

  // A second world with its own data folder stands for the restart. Just the car's file is copied
  // over, so the levels cannot come from objects still in memory.
  TestWorld restarted{HS_CONTENT_DIR};
  std::filesystem::copy_file(w.dataFolder() / "Cars0Data.json", restarted.dataFolder() / "Cars0Data.json");
  auto& catalogue = restarted->system<ContentLibrary>().asset<vantor::garage::GarageSystem_SO>(vantor::garage::kGarageAsset);
  auto& ember = dynamic_cast<Car&>(*catalogue.GetItemByID(1001));
  const auto& tuned = *ember.PlayableCarPrefab->getComponent<CarController_ZR>();
  CarController_ZR* made = ember.InstantiatePlayableCar(restarted.world());
  ASSERT_TRUE(made);
  // The created car gets the two speed steps on top of the template's tuning, while the template
  // keeps its base value. Were the template raised instead, each further car made from it would
  // start too fast.
  EXPECT_FLOAT_EQ(made->MaximumSpeed, tuned.MaximumSpeed + 2 * step);
  // Acceleration is sold as a time, not as a force, so the test asks for a stronger drive and not
  // for an exact sum.
  EXPECT_GT(made->driveForce, tuned.driveForce);
}

}  // namespace
}  // namespace hs::test
