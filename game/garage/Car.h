#pragma once
// One car of the garage's catalogue: its name, ID and price, its ownership (the editor's
// default until the player's own file for the car exists), the display model shown on the
// garage stand and the car driven in a level. The ownership file is "<UniqueID>.json".

#include "engine/core/object.h"
#include "game/garage/ItemBase.h"
#include "game/state/CarsJasonData_SO.h"

#include <string>

namespace vantor::garage {

class Cars;
class Inventory;

class Car : public ItemBase {
  HS_DATA_ASSET(Car)
 public:
  std::string Name;                             // shown in the garage and kept in the ownership file
  std::string AnalyticName;                     // names the purchase event, "Unlock_<AnalyticName>"
  int UniqueID = 0;                             // names the ownership file; what the coin file selects
  int price = 0;                                // coins
  bool IsOwned = false;                         // owned before the player has bought anything
  hs::Ref<hs::GameObject> carPrefab;            // the display model of the garage stand
  hs::Ref<hs::GameObject> PlayableCarPrefab;    // the car driven in a level (carries a CarController_ZR)
  bool runtimeIsOwned = false;                  // the ownership as last read; not stored
  hs::Ref<CarsJasonData_SO> CarsJasonData;      // the ownership store
  hs::Ref<Cars> car_Data;                       // customisation and upgrades; none for a car without
  hs::Ref<Inventory> inventory;                 // what the customisation looks like
  int carDataIndex = -1;                        // names the customisation file: the catalogue position

  void reflect(hs::Reflector& r) override;
  // Checks the templates, and starts from the editor's ownership.
  void onLoaded() override;

  // The display model, wearing the car's customisation.
  hs::GameObject* CreateItem(hs::World& world, const hs::GameObject& target, hs::Quat rotation,
                             hs::GameObject* parent) override;
  // The car as tuned by its template, raised by the upgrade levels its customisation file
  // holds (read afresh, so a level started straight after a restart drives what was bought).
  hs::CarController_ZR* InstantiatePlayableCar(hs::World& world) override;
  // The customisation and upgrades as the car's file holds them now (the editor's values when
  // there is no file yet); none for a car without.
  Cars* StoredCustomisation(hs::World& world);
  int GetItemPrice() const override { return price; }
  int GetItemID() const override { return UniqueID; }
  std::string GetItemName() const override { return Name; }
  // Stores the car as owned and logs the purchase. False, with the file as it was, when the
  // file cannot be read or written.
  bool PurchaseItem(hs::World& world) override;
  // From the car's ownership file, created with the editor's ownership when missing. A file
  // that cannot be read leaves the ownership as last known.
  bool IsItemOwned(hs::World& world) override;

 private:
  // Hands the car's customisation to the model's mount points, before the model's first frame.
  void dress(hs::GameObject& model) const;
};

}  // namespace vantor::garage
