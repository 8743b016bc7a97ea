/*
 * Sells and fits parts and upgrades for the car shown in the garage, changing the car asset in
 * memory, its saved file and the coin balance together. Open lines the file owner up with the
 * catalogue and the current car; save refuses once the two disagree. A purchase checks the
 * balance, changes the asset, saves, then takes the coins, and undoes the change when a later step
 * fails. Success ends in refresh, which redraws the lists and upgrade rows and applies the parts
 * to the model.
 */
#include "game/garage/CustomisationShop.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/garage/Car.h"
#include "game/garage/Car_Modifer.h"
#include "game/garage/Cars.h"
#include "game/garage/CustomisationLists.h"
#include "game/garage/GarageMono.h"
#include "game/garage/GarageSystem_SO.h"
#include "game/garage/Inventory.h"
#include "game/garage/Set_Selection_Scale.h"
#include "game/garage/UpgradeBarsManager.h"
#include "game/state/JSON_Manager.h"
#include "game/state/UserDataJason_SO.h"

namespace vantor::garage {

HS_REGISTER_COMPONENT(CustomisationShop);

namespace {
// One upgrade track of a car: the level reached, its steps and what each level costs.
struct Track {
  // References into the car and the inventory, so a write through them changes the car asset
  // itself; a Track must not outlive either.
  int& level;
  std::vector<hs::UpgradeStep>& steps;
  const std::vector<UpgradePart>& parts;
};
Track trackOf(Cars& car, const Inventory& inventory, UpgradeTrack t) {
  switch (t) {
    case UpgradeTrack::speed: return {car.SpeedUpgrade, car.speedData, inventory.speed_parts};
    case UpgradeTrack::acceleration: return {car.AccelerationUpgrade, car.accelerationData, inventory.acceleration_parts};
    case UpgradeTrack::handling: return {car.HandlingUpgrade, car.handlingData, inventory.handling_parts};
    case UpgradeTrack::braking: break;
  }
  return {car.BrakingUpgrade, car.brakingData, inventory.braking_parts};
}
}  // namespace

void CustomisationShop::reflect(hs::Reflector& r) {
  r.field("carsjson", carsjson);
  r.field("garage", garage);
  r.field("coins", coins);
  r.field("inventory", inventory);
  r.field("lists", lists);
  r.field("bars", bars);
  r.field("upgradePrices", upgradePrices);
  r.field("upgradeLevels", upgradeLevels);
  r.field("Notice", Notice);
  r.field("NoticeTxt", NoticeTxt);
  r.action("Open", &CustomisationShop::Open);
  r.action("BuySpeed", &CustomisationShop::BuySpeed);
  r.action("BuyAcceleration", &CustomisationShop::BuyAcceleration);
  r.action("BuyHandling", &CustomisationShop::BuyHandling);
  r.action("BuyBraking", &CustomisationShop::BuyBraking);
}

int CustomisationShop::carIndex() const { return garage ? garage->currentCarIndex : -1; }

Cars* CustomisationShop::currentCar() const {
  if (!garage || !garage->garageSystem) return nullptr;
  auto* car = dynamic_cast<Car*>(garage->garageSystem->GetItem(ItemType::Car, carIndex()));
  return car ? car->car_Data.get() : nullptr;
}

// Only a car the player owns takes parts: a car still for sale shows what it could wear.
bool CustomisationShop::owned() {
  ItemBase* item = garage ? garage->currentItem() : nullptr;
  if (item && item->IsItemOwned(world())) return true;
  refuse("BUY THIS CAR TO CUSTOMISE IT");
  return false;
}

// The files are named by catalogue position, so the file owner follows the catalogue.
void CustomisationShop::Open() {
  if (!carsjson || !garage || !garage->garageSystem || !currentCar()) return;
  const auto& catalogue = garage->garageSystem->AllCars;
  carsjson->Cars_SO_Assets.clear();
  for (const auto& item : catalogue) {
    auto* car = dynamic_cast<Car*>(item.get());
    // An item that is no Car still adds an empty entry: skipping it would shift the later cars and
    // carIndex() would point at the wrong one.
    carsjson->Cars_SO_Assets.emplace_back(car ? car->car_Data.get() : nullptr);
  }
  carsjson->SetUpJson(carIndex());
  if (Notice) Notice->setActive(false);
  for (auto& list : lists)
    if (list) list->SetPriceBtn(list->mode, true);
  refreshUpgrades();
  remount();
}

bool CustomisationShop::save() {
  // Changes have been made to the shown car, so when the file owner stands at another one nothing
  // is pushed and the caller takes its change back. Callers test carsjson first.
  if (carsjson->selectedCar != carIndex()) return false;
  return carsjson->PushDataToJson();
}

void CustomisationShop::refuse(const std::string& why) {
  if (NoticeTxt) NoticeTxt->text = why;
  if (Notice) Notice->setActive(true);
}

// Takes nothing: it only tells whether the balance covers the price, and the callers subtract
// after saving. With 300 coins and a price of 450 the notice asks for 150 more. A true answer also
// proves that coins is set.
bool CustomisationShop::pay(int price) {
  const std::optional<currency::UserData> balance = coins ? coins->GetUserData(world()) : std::nullopt;
  if (!balance) {
    refuse("YOUR COINS COULD NOT BE READ");
    return false;
  }
  if (balance->currency < price) {
    refuse("NOT ENOUGH COINS: " + std::to_string(price - balance->currency) + " MORE NEEDED");
    return false;
  }
  return true;
}

bool CustomisationShop::TapItem(modType mode, int entry) {
  Cars* car = currentCar();
  if (!car || !owned()) return false;
  // An entry out of range counts as locked here and goes to BuyItem, which turns it down before
  // looking at a price.
  const bool locked = withList(*car, mode, [&](int, auto& entries) {
    return entry < 0 || entry >= int(entries.size()) || !entries[entry].isUnlocked;
  });
  return locked ? BuyItem(mode, entry) : ChooseItem(mode, entry);
}

bool CustomisationShop::ChooseItem(modType mode, int entry) {
  Cars* car = currentCar();
  if (!car || !carsjson || !owned()) return false;
  const bool chosen = withList(*car, mode, [&](int& choice, auto& entries) {
    if (entry < 0 || entry >= int(entries.size())) return false;
    if (!entries[entry].isUnlocked) {
      refuse("LOCKED: BUY IT FIRST");
      return false;
    }
    const int before = choice;
    choice = entry;
    if (!save()) {
      choice = before;
      refuse("THE CHOICE COULD NOT BE SAVED");
      return false;
    }
    return true;
  });
  if (chosen) refresh();
  return chosen;
}

// The file is written before the coins are taken, so a failure on either side undoes the
// other and the player never pays for what was not stored.
bool CustomisationShop::BuyItem(modType mode, int entry) {
  Cars* car = currentCar();
  if (!car || !carsjson || !owned()) return false;
  const bool bought = withList(*car, mode, [&](int& choice, auto& entries) {
    if (entry < 0 || entry >= int(entries.size())) return false;
    const int price = entries[entry].Price;
    if (!pay(price)) return false;
    const int before = choice;
    auto undo = [&] {
      entries[entry].isUnlocked = false;
      choice = before;
    };
    entries[entry].isUnlocked = true;
    choice = entry;
    if (!save()) {
      undo();
      refuse("THE PURCHASE COULD NOT BE SAVED");
      return false;
    }
    if (!coins->SubstractAmount(world(), price)) {
      undo();
      // The first save already stored the purchase, so the restored state is written over it.
      save();
      refuse("THE PURCHASE COULD NOT BE SAVED");
      return false;
    }
    return true;
  });
  if (!bought) return false;
  coins->CallBackUserUpdateEvent();
  refresh();
  return true;
}

bool CustomisationShop::BuyUpgrade(UpgradeTrack t) {
  Cars* car = currentCar();
  if (!car || !carsjson || !inventory || !owned()) return false;
  Track track = trackOf(*car, *inventory, t);
  // A level needs both a step to unlock and a part to price it, so the shorter list ends the
  // track.
  if (track.level >= int(track.steps.size()) || track.level >= int(track.parts.size())) {
    refuse("FULLY UPGRADED");
    return false;
  }
  // Copied because track.level is a reference into the car and moves on below; undo needs the old
  // number. At level 2 the purchase unlocks steps[2] at the price of parts[2] and leaves the car
  // at level 3.
  const int level = track.level;
  const int price = track.parts[level].price;
  if (!pay(price)) return false;
  track.steps[level].isUnlocked = true;
  ++track.level;
  auto undo = [&] {
    track.steps[level].isUnlocked = false;
    track.level = level;
  };
  if (!save()) {
    undo();
    refuse("THE UPGRADE COULD NOT BE SAVED");
    return false;
  }
  if (!coins->SubstractAmount(world(), price)) {
    undo();
    save();
    refuse("THE UPGRADE COULD NOT BE SAVED");
    return false;
  }
  coins->CallBackUserUpdateEvent();
  refresh();
  return true;
}

// Hides the notice, so it runs only after a success; called after refuse it would wipe the
// message.
void CustomisationShop::refresh() {
  if (Notice) Notice->setActive(false);
  for (auto& list : lists)
    if (list) list->Refresh();
  refreshUpgrades();
  remount();
}

void CustomisationShop::refreshUpgrades() {
  Cars* car = currentCar();
  if (!car || !inventory) return;
  for (UpgradeTrack t : kUpgradeTracks) {
    const int i = int(t);
    const Track track = trackOf(*car, *inventory, t);
    if (i < int(bars.size()) && bars[i]) bars[i]->SetUpStats(t, *car);
    // With 5 steps and 4 parts there are 4 levels: at level 2 the price is that of parts[2] and
    // the label "LEVEL 2/4", at level 4 they read "MAX" and "LEVEL 4/4".
    const int levels = std::min(int(track.steps.size()), int(track.parts.size()));
    if (i < int(upgradePrices.size()) && upgradePrices[i])
      upgradePrices[i]->text = track.level < levels ? std::to_string(track.parts[track.level].price) : "MAX";
    if (i < int(upgradeLevels.size()) && upgradeLevels[i])
      upgradeLevels[i]->text = "LEVEL " + std::to_string(track.level) + "/" + std::to_string(levels);
  }
}

void CustomisationShop::remount() {
  // The garage's models are a separate list from the catalogue, so the index is tested against it
  // before use.
  if (!garage || carIndex() < 0 || carIndex() >= int(garage->AllGarageCars.size())) return;
  const hs::Ref<hs::GameObject>& model = garage->AllGarageCars[carIndex()].CarRef;
  if (!model) return;
  if (auto* modifier = model->getComponentInChildren<Car_Modifer>(true)) modifier->ApplyAll();
}

}  // namespace vantor::garage
