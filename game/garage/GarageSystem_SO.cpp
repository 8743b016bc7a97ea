/*
 * Checks the catalogue at load, looks cars up by index or ID, and carries out buying and
 * selecting. PurchaseItem decides between a video and coins, buyWithCoins moves coins and
 * ownership together, and the item itself stores that it is owned. The look-ups lean on what
 * onLoaded has verified, so they may not be used on a catalogue that failed it.
 */
#include "game/garage/GarageSystem_SO.h"

#include "engine/content/reflect.h"
#include "engine/core/content_error.h"
#include "engine/log/log.h"
#include "engine/storage/saved_preferences.h"
#include "game/garage/Car.h"
#include "game/garage/ItemBase.h"
#include "game/state/PreferenceKeys.h"
#include "game/state/UserData.h"

#include <set>

namespace vantor::garage {

HS_REGISTER_ASSET(GarageSystem_SO);

void GarageSystem_SO::reflect(hs::Reflector& r) {
  r.field("AllCars", AllCars);
  r.field("currencySystem", currencySystem);
}

void GarageSystem_SO::onLoaded() {
  auto fault = [&](const std::string& what) { throw hs::ContentError(contentPath() + ": " + what); };
  if (!currencySystem) fault("currencySystem: the catalogue needs the coin store");
  std::set<int> ids;
  for (std::size_t i = 0; i < AllCars.size(); ++i) {
    if (!AllCars[i]) fault("AllCars[" + std::to_string(i) + "]: is null");
    // insert reports false in second when the ID is already present, so the later of two cars
    // sharing an ID is the one named in the error.
    if (!ids.insert(AllCars[i]->GetItemID()).second)
      fault("AllCars[" + std::to_string(i) + "]: a second car with ID " + std::to_string(AllCars[i]->GetItemID()));
    // A car's customisation file is named by its place in the catalogue.
    if (auto* car = dynamic_cast<Car*>(AllCars[i].get())) car->carDataIndex = int(i);
  }
  // GetSelectedCar dereferences its fallback unchecked and depends on this test.
  if (!ids.count(currency::UserData::kDefaultCarID))
    fault("AllCars: no car with ID " + std::to_string(currency::UserData::kDefaultCarID) +
          ", the car a fresh install drives");
}

ItemBase* GarageSystem_SO::GetItem(ItemType itemType, int itemIdex) const {
  if (itemType != ItemType::Car || itemIdex < 0 || itemIdex >= int(AllCars.size())) return nullptr;
  return AllCars[itemIdex].get();
}

ItemBase* GarageSystem_SO::GetItemByID(int itemID) const {
  // No null check is needed, since onLoaded rejects empty entries.
  for (const hs::Ref<ItemBase>& car : AllCars)
    if (car->GetItemID() == itemID) return car.get();
  return nullptr;
}

ItemBase& GarageSystem_SO::GetSelectedCar(hs::World& world) const {
  const std::optional<currency::UserData> user = currencySystem->GetUserData(world);
  // Two cases fall through to the default car: an unreadable coin file, and a selected ID that the
  // catalogue does not hold. The warning tells them apart.
  if (user)
    if (ItemBase* selected = GetItemByID(user->SelectedCarID)) return *selected;
  hs::log::warn("garage: {}; driving car {}",
                user ? "the coin file selects car " + std::to_string(user->SelectedCarID) + ", which is not in the catalogue"
                     : std::string("the coin file cannot be read"),
                currency::UserData::kDefaultCarID);
  return *GetItemByID(currency::UserData::kDefaultCarID);
}

bool GarageSystem_SO::PurchaseItem(hs::World& world, ItemType itemType, int itemIndex) {
  ItemBase* item = GetItem(itemType, itemIndex);
  if (!item) return false;
  hs::storage::PreferenceStore& prefs = hs::storage::preferences(world);
  // The payment is tied to one car: a video watched for car 3 does not make car 4 free.
  const bool paidByVideo = hs::prefs::PurchaseCar_Rewarded.read(prefs) == item->GetItemID();
  if (!item->IsItemOwned(world)) {
    // Exactly one route runs: a paid video stores the ownership directly, anything else goes
    // through the coins.
    if (paidByVideo ? !item->PurchaseItem(world) : !buyWithCoins(world, *item)) return false;
  }
  // Reached only on success, so a video whose car could not be stored still counts at the next
  // try. It is also used up when the car was already owned.
  if (paidByVideo) hs::prefs::PurchaseCar_Rewarded.write(prefs, 0);
  return true;
}

// The coins go first: the coin store refuses to take more than the balance holds, so a
// purchase can never leave it negative. A car whose ownership then cannot be stored gets its
// coins back.
bool GarageSystem_SO::buyWithCoins(hs::World& world, ItemBase& item) {
  const std::optional<currency::UserData> user = currencySystem->GetUserData(world);
  // A balance equal to the price is enough: 500 coins buy a car costing 500 and leave 0.
  if (!user || user->currency < item.GetItemPrice()) return false;
  if (!currencySystem->SubstractAmount(world, item.GetItemPrice())) return false;
  if (!item.PurchaseItem(world)) {
    currencySystem->AddAmount(world, item.GetItemPrice());
    return false;
  }
  // Raised only after both the coins and the ownership are stored, so listeners do not react to a
  // purchase that is then undone.
  currencySystem->CallBackUserUpdateEvent();
  return true;
}

bool GarageSystem_SO::SelectForStunt(hs::World& world, int itemIndex) {
  ItemBase* item = GetItem(ItemType::Car, itemIndex);
  if (!item || !item->IsItemOwned(world)) return false;
  return currencySystem->SetSelectedCar(world, item->GetItemID());
}

}  // namespace vantor::garage
