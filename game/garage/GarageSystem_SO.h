#pragma once
// The garage's catalogue: the cars in display order, buying them with coins or with one
// rewarded video, choosing the one to drive, and the car a level creates. The coin balance
// and the chosen car live in the coin file; each car's ownership in its own file.
//
// The catalogue must hold the car a fresh install selects (UserData::kDefaultCarID), and no
// two cars may share an ID (the ID names the ownership file); both are checked at load.

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "game/garage/ItemType.h"
#include "game/state/UserDataJason_SO.h"

#include <string_view>
#include <vector>

namespace hs { class World; }

namespace vantor::garage {

class ItemBase;

// The catalogue the game sells from, as content names it.
inline constexpr std::string_view kGarageAsset = "garage/garage-system.json";

class GarageSystem_SO : public hs::DataAsset {
  HS_DATA_ASSET(GarageSystem_SO)
 public:
  std::vector<hs::Ref<ItemBase>> AllCars;              // the catalogue, in display order
  hs::Ref<currency::UserDataJason_SO> currencySystem;  // the coin store

  void reflect(hs::Reflector& r) override;
  void onLoaded() override;

  // Entry `itemIdex` of the catalogue; none for another kind of item or an index outside it.
  ItemBase* GetItem(ItemType itemType, int itemIdex) const;
  // The catalogue's car with this ID; none when it has no such car.
  ItemBase* GetItemByID(int itemID) const;
  // The car the coin file selects. When the file cannot be read or names no car of the
  // catalogue, the fresh install's car: a level always has a car to create.
  ItemBase& GetSelectedCar(hs::World& world) const;

  // Buys entry `itemIndex`. Free when the "PurchaseCar_Rewarded" preference holds its ID (a
  // rewarded video paid for it; the preference goes back to 0); otherwise its price is taken
  // from the balance and the coin store's UpdateUserCurrencyEvent is raised. A car already
  // owned succeeds and costs nothing. False, with the balance and the ownership as they were,
  // for another kind of item, an index outside the catalogue, too few coins or a file that
  // cannot be read or written.
  bool PurchaseItem(hs::World& world, ItemType itemType, int itemIndex);
  // Makes entry `itemIndex` the car the player drives, in the coin file. False, with nothing
  // written, for a car the player does not own or an index outside the catalogue.
  bool SelectForStunt(hs::World& world, int itemIndex);

 private:
  bool buyWithCoins(hs::World& world, ItemBase& item);
};

}  // namespace vantor::garage
