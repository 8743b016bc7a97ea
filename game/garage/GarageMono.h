#pragma once
// The main menu's garage: the car being shown and what buying it does. The reward dispatch
// reaches it class-wide to pay a car-unlock video; the garage panel's cards, stand and buttons
// build on it.

#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "game/monetisation/RewardedCarUnlock.h"

namespace vantor::garage {

class GarageSystem_SO;

class GarageMono : public hs::Component, public hs::RewardedCarUnlock {
  HS_COMPONENT(GarageMono)
 public:
  // The live garage, looked up in the loaded scenes when none is registered; none outside the
  // main menu.
  static GarageMono* instance(hs::World& world) { return hs::ClassInstance<GarageMono>::getOrFind(world); }

  hs::Ref<GarageSystem_SO> garageSystem;  // the catalogue
  int currentCarIndex = 0;                // the catalogue entry being shown

  void reflect(hs::Reflector& r) override;
  void awake() override;
  void onDestroy() override;

  // Buys the car being shown (coins, or free when a video paid for it). False when the coins
  // do not suffice or the purchase cannot be stored.
  bool PurchaseCar();
  // A rewarded video for the car being shown has been watched: that car is bought without coins.
  void PurchaseCar_Rewarded() override;
};

}  // namespace vantor::garage
