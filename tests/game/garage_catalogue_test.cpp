// The garage's catalogue as the game ships it: buying with coins or with a rewarded video,
// ownership kept per car, the car to drive kept in the coin file, and the catalogue's own
// checks on its content.

#include "engine/content/content_library.h"
#include "engine/storage/record_io.h"
#include "engine/storage/saved_preferences.h"
#include "game/garage/Car.h"
#include "game/garage/GarageMono.h"
#include "game/garage/GarageSystem_SO.h"
#include "game/monetisation/AnalyicsManager.h"
#include "game/state/PreferenceKeys.h"
#include "support/event_log.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hs::test {
namespace {

using vantor::currency::UserData;
using vantor::garage::CarData;
using vantor::garage::GarageMono;
using vantor::garage::GarageSystem_SO;
using vantor::garage::ItemType;

// Gives each test its own world and data folder, so coins, ownership and preferences start fresh.
// Helpers ending in a file read go back to disk on each call, which lets a test tell what was
// saved from what is merely held in memory.
class Garage : public ::testing::Test {
 protected:
  Garage() {
    w.load(R"({"objects": [{"name": "Analytics", "components": [{"type": "AnalyicsManager"}]}]})");
    // The event log has to be in place before the first step, so that the manager starts up with
    // it. It already exists here, because member initialisers run before the constructor's body.
    AnalyicsManager::Instance(w.world())->useService(analytics);
    w.step(2);  // the check, then the configuration
  }
  GarageSystem_SO& garage() { return w->system<ContentLibrary>().asset<GarageSystem_SO>(vantor::garage::kGarageAsset); }
  // Writes the whole record, so it also puts the selected car back to the default. Call it before
  // selecting a car, not after.
  void setBalance(int coins) { writeCoinFile(coins, UserData::kDefaultCarID); }
  void writeCoinFile(int coins, int selected) {
    storage::saveRecord(w.dataFolder() / "StuntUserData.json", UserData{coins, selected}, storage::RecordLayout::Indented);
  }
  UserData coinFile() { return storage::loadRecord<UserData>(w.dataFolder() / "StuntUserData.json").record; }
  // Each car's ownership is a file of its own named after its ID, such as 1002.json.
  bool ownedOnDisk(int id) {
    return storage::loadRecord<CarData>(w.dataFolder() / (std::to_string(id) + ".json")).record.owned;
  }
  // The catalogue's index of a car, so a test names cars by the IDs players see.
  int indexOf(int id) {
    for (int i = 0; i < int(garage().AllCars.size()); ++i)
      if (garage().AllCars[i]->GetItemID() == id) return i;
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and the test runs on with -1, an index the catalogue refuses to sell.
    ADD_FAILURE() << "no car " << id;
    return -1;
  }
  int priceOf(int id) { return garage().GetItemByID(id)->GetItemPrice(); }
  // Holds the ID of the car a rewarded video has paid for, or 0 when no such payment is waiting.
  int rewardedCar() { return prefs::PurchaseCar_Rewarded.read(storage::preferences(w.world())); }

  TestWorld w{HS_CONTENT_DIR};
  std::shared_ptr<EventLog> analytics = std::make_shared<EventLog>();
};

TEST_F(Garage, AFreshInstallOwnsOnlyTheFreeCarAndDrivesIt) {
  GarageSystem_SO& g = garage();
  ASSERT_GE(g.AllCars.size(), 6u);
  EXPECT_EQ(g.GetSelectedCar(w.world()).GetItemID(), 1001);
  // Starts below zero so that the free car, at price 0, passes the strict comparison. Strictly
  // rising prices also mean that the free car comes first.
  int previousPrice = -1;
  for (auto& car : g.AllCars) {
    SCOPED_TRACE(car->GetItemID());
    // Ownership is checked twice, once through the catalogue and once from the file, since the two
    // could disagree.
    EXPECT_EQ(car->IsItemOwned(w.world()), car->GetItemID() == 1001);
    EXPECT_EQ(ownedOnDisk(car->GetItemID()), car->GetItemID() == 1001);  // the check wrote the file
    EXPECT_GT(car->GetItemPrice(), previousPrice);                       // dearer down the list
    previousPrice = car->GetItemPrice();
  }
  EXPECT_EQ(priceOf(1001), 0);
}

struct CoinCase {
  int balanceBelowPrice;  // balance - price
  bool bought;
};

class BuyingWithCoins : public Garage, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(BuyingWithCoins, TakesThePriceOnlyWhenTheBalanceCoversIt) {
  const int price = priceOf(1004);
  // The parameter is signed: -100 leaves the balance 100 short of the price, and 200 leaves 200
  // coins after buying.
  const int balance = price + GetParam().balanceBelowPrice;
  setBalance(balance);
  int coinEvents = 0;
  // Counts the balance-changed notifications: a purchase sends one, a refusal none.
  const auto counting = garage().currencySystem->UpdateUserCurrencyEvent.subscribe([&] { ++coinEvents; });

  EXPECT_EQ(garage().PurchaseItem(w.world(), ItemType::Car, indexOf(1004)), GetParam().bought);
  EXPECT_EQ(coinFile().currency, GetParam().bought ? balance - price : balance);
  EXPECT_EQ(garage().GetItemByID(1004)->IsItemOwned(w.world()), GetParam().bought);
  EXPECT_EQ(ownedOnDisk(1004), GetParam().bought);
  EXPECT_EQ(coinEvents, GetParam().bought ? 1 : 0);
  // Both sides are booleans. A refused purchase must leave a log that differs from this single
  // entry, and a successful one must match it exactly, with no extra events.
  EXPECT_EQ(analytics->events == std::vector<std::string>{"Unlock_Comet"}, GetParam().bought);
}

// The middle case has exactly the price, which must be enough and leaves a balance of 0.
INSTANTIATE_TEST_SUITE_P(Cases, BuyingWithCoins,
                         ::testing::Values(CoinCase{-100, false}, CoinCase{0, true}, CoinCase{200, true}));

TEST_F(Garage, BuyingACarTwiceChargesOnce) {
  setBalance(20000);
  const int dart = indexOf(1002);
  ASSERT_TRUE(garage().PurchaseItem(w.world(), ItemType::Car, dart));
  // Buying an owned car reports success, so true means that the player has the car, not that coins
  // were taken. The balance and the single event below show that the second call did nothing else.
  ASSERT_TRUE(garage().PurchaseItem(w.world(), ItemType::Car, dart));
  EXPECT_EQ(coinFile().currency, 20000 - priceOf(1002));
  EXPECT_EQ(analytics->events, std::vector<std::string>{"Unlock_Dart"});
}

TEST_F(Garage, OwnershipOutlivesTheRunThatBoughtIt) {
  setBalance(priceOf(1005));
  ASSERT_TRUE(garage().PurchaseItem(w.world(), ItemType::Car, indexOf(1005)));
  // What a later run starts from: the editor's ownership in memory, the player's file on disk.
  auto& viper = dynamic_cast<vantor::garage::Car&>(*garage().GetItemByID(1005));
  // Without this the flag set by the purchase would still be in memory, and the next check could
  // pass without the file being read.
  viper.runtimeIsOwned = viper.IsOwned;
  EXPECT_TRUE(viper.IsItemOwned(w.world()));
}

TEST_F(Garage, ARewardedVideoBuysTheCarShownWithoutCoins) {
  // Position 2 is neither the first car nor the default, so the purchase has to follow
  // currentCarIndex.
  w.load(R"({"objects": [{"name": "Garage", "components": [{"type": "GarageMono",
             "garageSystem": "@garage/garage-system.json", "currentCarIndex": 2}]}]})");
  setBalance(0);
  GarageMono* shown = GarageMono::instance(w.world());
  ASSERT_TRUE(shown);
  const int id = garage().GetItem(ItemType::Car, 2)->GetItemID();

  shown->PurchaseCar_Rewarded();
  EXPECT_TRUE(ownedOnDisk(id));
  EXPECT_EQ(coinFile().currency, 0);
  // The payment is used up by the purchase. With a balance of 0, a payment left behind is what
  // could let a later car through.
  EXPECT_EQ(rewardedCar(), 0);
  // The video paid once: the next car costs coins again.
  shown->currentCarIndex = 3;
  EXPECT_FALSE(shown->PurchaseCar());
}

TEST_F(Garage, AVideoForOneCarDoesNotPayForAnother) {
  setBalance(0);
  // Writes the payment directly, as if the video had been watched for 1003. With no coins, the
  // payment is the one way to buy.
  prefs::PurchaseCar_Rewarded.write(storage::preferences(w.world()), 1003);
  EXPECT_FALSE(garage().PurchaseItem(w.world(), ItemType::Car, indexOf(1004)));
  // The refusal must not use up the payment, otherwise the purchase of 1003 on the next line would
  // fail as well.
  EXPECT_EQ(rewardedCar(), 1003);
  EXPECT_TRUE(garage().PurchaseItem(w.world(), ItemType::Car, indexOf(1003)));
}

TEST_F(Garage, AnIndexOutsideTheCatalogueBuysNothing) {
  // A large balance makes the index, not the price, the reason for refusal. The two indices tried
  // are the nearest ones outside the list on either side.
  setBalance(100000);
  EXPECT_FALSE(garage().PurchaseItem(w.world(), ItemType::Car, -1));
  EXPECT_FALSE(garage().PurchaseItem(w.world(), ItemType::Car, int(garage().AllCars.size())));
  EXPECT_EQ(coinFile().currency, 100000);
}

TEST_F(Garage, OnlyAnOwnedCarCanBeSelected) {
  setBalance(priceOf(1003));
  // The coins would cover the car, but selecting does not buy it: the call fails and the file
  // keeps 1001, the default that setBalance wrote.
  EXPECT_FALSE(garage().SelectForStunt(w.world(), indexOf(1003)));
  EXPECT_EQ(coinFile().SelectedCarID, 1001);
  ASSERT_TRUE(garage().PurchaseItem(w.world(), ItemType::Car, indexOf(1003)));
  EXPECT_TRUE(garage().SelectForStunt(w.world(), indexOf(1003)));
  EXPECT_EQ(coinFile().SelectedCarID, 1003);
  EXPECT_EQ(garage().GetSelectedCar(w.world()).GetItemID(), 1003);
}

TEST_F(Garage, ACoinFileNamingNoCarOfTheCatalogueDrivesTheFreeCar) {
  // Two different failures lead to the same fallback: first a readable record whose ID matches no
  // car, then JSON cut off in the middle that cannot be read at all.
  writeCoinFile(0, 4242);
  EXPECT_EQ(garage().GetSelectedCar(w.world()).GetItemID(), 1001);
  writePlain(w.dataFolder() / "StuntUserData.json", "{\"currency\": ");
  EXPECT_EQ(garage().GetSelectedCar(w.world()).GetItemID(), 1001);
}

TEST_F(Garage, ADamagedOwnershipFileRefundsThePurchase) {
  setBalance(priceOf(1002));
  // Has to come after the fixture's start-up, whose check writes the ownership files. The text is
  // cut off inside the value, so it does not parse.
  writePlain(w.dataFolder() / "1002.json", "{\"owned\": tru");
  EXPECT_FALSE(garage().PurchaseItem(w.world(), ItemType::Car, indexOf(1002)));
  EXPECT_EQ(coinFile().currency, priceOf(1002));
  // The damaged file is left byte for byte as it was; the failed purchase does not replace it with
  // a new record.
  EXPECT_EQ(readPlain(w.dataFolder() / "1002.json"), "{\"owned\": tru");
  EXPECT_TRUE(analytics->events.empty());
}

// The first field is raw JSON pasted in as the list. The second has to appear somewhere within the
// error text, so a path or prefix around it does no harm.
struct CatalogueFault {
  const char* cars;  // the AllCars list
  const char* message;
};

class CatalogueContent : public ::testing::TestWithParam<CatalogueFault> {};

// A catalogue that could leave a fresh install without a car, or two cars sharing one
// ownership file, does not load.
TEST_P(CatalogueContent, IsCheckedWhenItLoads) {
  // Uses a small content folder of its own instead of the shipped catalogue. Both cars and the
  // files they refer to are complete, which leaves the list as the one thing wrong.
  TempFolder content;
  const std::string templates = std::string(HS_CONTENT_DIR) + "/templates/cars/";
  // The prefab references point back to the real content folder, since the temporary one has no
  // templates. The file is named car-<id>.json, which is how the lists in the cases refer to it.
  auto car = [&](int id) {
    writePlain(content.path() / ("car-" + std::to_string(id) + ".json"),
               R"({"type": "Car", "Name": "C", "UniqueID": )" + std::to_string(id) + R"(, "carPrefab": "@)" + templates +
                   R"(hover-car-body.json", "PlayableCarPrefab": "@)" + templates +
                   R"(hover-car.json", "CarsJasonData": "@ownership.json"})");
  };
  car(1001);
  car(1002);
  writePlain(content.path() / "ownership.json", R"({"type": "CarsJasonData_SO"})");
  writePlain(content.path() / "coins.json", R"({"type": "UserDataJason_SO"})");
  writePlain(content.path() / "garage.json", std::string(R"({"type": "GarageSystem_SO", "currencySystem": "@coins.json", "AllCars": )") +
                                               GetParam().cars + "}");
  TestWorld w{content.path()};
  try {
    // The world is built without trouble; the checks run when the catalogue is requested. FAIL is
    // reached if nothing is thrown, and an exception other than ContentError is not caught here,
    // so it fails the test too.
    w->system<ContentLibrary>().asset<GarageSystem_SO>("garage.json");
    FAIL() << "the catalogue loaded";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// The first list leaves out the free car 1001. The second names it at positions 0 and 2, and the
// message gives the later position, counted from zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueContent,
    ::testing::Values(CatalogueFault{R"(["@car-1002.json"])", "AllCars: no car with ID 1001"},
                      CatalogueFault{R"(["@car-1001.json", "@car-1002.json", "@car-1001.json"])",
                                     "AllCars[2]: a second car with ID 1001"}));

}  // namespace
}  // namespace hs::test
