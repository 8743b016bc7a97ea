/*
 * Builds a catalogue car's models and keeps its ownership in step with the store. onLoaded()
 * rejects an incomplete asset, which is why the other methods use the prefabs and the store
 * without checking them; car_Data and inventory may be absent. Both kinds of model pass through
 * dress(), which hands the customisation to the Car_Modifer that applies it later. runtimeIsOwned
 * holds the last known ownership and is passed to the store with each read.
 */
#include "game/garage/Car.h"

#include "engine/content/range.h"
#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/driving/CarController_ZR.h"
#include "game/driving/PlayerInput.h"
#include "game/garage/CarUpgrades.h"
#include "game/garage/Car_Modifer.h"
#include "game/garage/Inventory.h"
#include "game/garage/Cars.h"
#include "game/monetisation/AnalyicsManager.h"
#include "game/monetisation/AnalyticsEvents.h"
#include "game/state/JSON_Manager.h"

namespace vantor::garage {

HS_REGISTER_ASSET(Car);

void Car::reflect(hs::Reflector& r) {
  r.field("Name", Name);
  r.field("AnalyticName", AnalyticName);
  r.field("UniqueID", UniqueID, hs::Range::positive());
  r.field("price", price, hs::Range::nonNegative());
  r.field("IsOwned", IsOwned);
  r.field("carPrefab", carPrefab);
  r.field("PlayableCarPrefab", PlayableCarPrefab);
  r.field("CarsJasonData", CarsJasonData);
  r.field("car_Data", car_Data);
  r.field("inventory", inventory);
}

void Car::onLoaded() {
  auto fault = [&](const std::string& what) { throw hs::ContentError(contentPath() + ": " + what); };
  if (!carPrefab) fault("carPrefab: the car needs a display model");
  if (!PlayableCarPrefab || !PlayableCarPrefab->getComponent<hs::CarController_ZR>())
    fault("PlayableCarPrefab: the car needs a template carrying a CarController_ZR");
  if (!CarsJasonData) fault("CarsJasonData: the car needs its ownership store");
  runtimeIsOwned = IsOwned;
}

hs::GameObject* Car::CreateItem(hs::World& world, const hs::GameObject& target, hs::Quat rotation,
                                hs::GameObject* parent) {
  hs::GameObject& model = world.instantiate(*carPrefab, target.transform().position(), rotation, parent);
  dress(model);
  return &model;
}

void Car::dress(hs::GameObject& model) const {
  // Only references are handed over here. The modifier reads them in its start(), so they have to
  // be set before that runs; later changes to the data show after another ApplyAll().
  if (auto* mounts = model.getComponentInChildren<Car_Modifer>(true)) {
    mounts->car_Data = car_Data;
    mounts->inventory = inventory;
  }
}

hs::CarController_ZR* Car::InstantiatePlayableCar(hs::World& world) {
  auto* car = world.instantiate(*PlayableCarPrefab).getComponent<hs::CarController_ZR>();
  // A non-null result means car_Data is set and freshly loaded, so it can be dereferenced below. A
  // car without customisation drives with its template's tuning and look.
  if (car && StoredCustomisation(world)) {
    applyUpgrades(*car_Data, *car, car->getComponent<hs::PlayerInput>());
    dress(car->gameObject());
  }
  return car;
}

Cars* Car::StoredCustomisation(hs::World& world) {
  if (car_Data) hs::loadCustomisation(world, carDataIndex, *car_Data);
  return car_Data.get();
}

bool Car::IsItemOwned(hs::World& world) {
  if (auto data = CarsJasonData->PullDataFromJson(world, UniqueID, Name, runtimeIsOwned)) runtimeIsOwned = data->owned;
  return runtimeIsOwned;
}

bool Car::PurchaseItem(hs::World& world) {
  // The whole record is read, changed in one field and written back, so its other fields survive
  // the purchase. The price plays no part here.
  std::optional<CarData> data = CarsJasonData->PullDataFromJson(world, UniqueID, Name, runtimeIsOwned);
  if (!data) return false;
  data->owned = true;
  if (!CarsJasonData->PushDataToJson(world, UniqueID, *data)) return false;
  // Set only once the write has succeeded, so a failed purchase neither shows as owned nor logs an
  // event.
  runtimeIsOwned = true;
  if (hs::AnalyicsManager* analytics = hs::AnalyicsManager::Instance(world))
    analytics->LogEventNoParam(hs::analytics_events::CarUnlocked(AnalyticName));
  return true;
}

}  // namespace vantor::garage
