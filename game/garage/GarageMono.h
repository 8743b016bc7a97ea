#pragma once
// The main menu's garage panel: a row of car cards, the display model of the car being shown
// on the showroom stand, and what buying, selecting and playing it do. The reward dispatch
// reaches it class-wide to pay a car-unlock video.

#include "engine/content/reflect.h"
#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "game/monetisation/RewardedCarUnlock.h"
#include "game/state/UserData.h"

#include <vector>

namespace hs {
class GlobalManager;
class SMainMenuManager;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace hs
namespace vantor::currency { class UserDataJason_SO; }

namespace vantor::garage {

class GarageSystem_SO;
class ItemBase;
class UpgradeBarsManager;

// One card of the row, in catalogue order.
struct CarUI {
  hs::Ref<hs::GameObject> carUITransform;  // the card; the frame is moved onto it
  hs::Ref<hs::GameObject> LockObj;         // shown while the car is not owned
  hs::Ref<hs::GameObject> SelectedMark;    // shown on the car the player drives
  hs::Ref<hs::ui::Text> nameTxt;
  hs::Ref<hs::ui::Text> priceTxt;
  bool isInstantiated = false;             // its display model exists
  hs::Ref<hs::GameObject> CarRef;          // the display model, once made

  void reflect(hs::Reflector& r);
};

class GarageMono : public hs::Component, public hs::RewardedCarUnlock {
  HS_COMPONENT(GarageMono)
 public:
  // The live garage, looked up in the loaded scenes when none is registered; none outside the
  // main menu.
  static GarageMono* instance(hs::World& world) { return hs::ClassInstance<GarageMono>::getOrFind(world); }

  hs::Ref<hs::SMainMenuManager> menuManager;
  hs::Ref<GarageSystem_SO> garageSystem;  // the catalogue
  hs::Ref<currency::UserDataJason_SO> UserDataSystem;
  hs::Ref<hs::GlobalManager> globalManager;
  std::vector<CarUI> AllGarageCars;
  hs::Ref<hs::GameObject> EnvParent;               // display models go under it
  hs::Ref<hs::GameObject> InstantianPosTransform;  // the stand they stand on
  int currentCarIndex = 0;                         // the catalogue entry being shown
  int SelectedCarIndex = 0;                        // the card of the car the player drives
  hs::Ref<hs::ui::Text> carNameTxt;
  hs::Ref<hs::ui::Text> carPriceTxt;
  hs::Ref<hs::ui::Text> SelectTxt;
  hs::Ref<hs::GameObject> PurchaseButton;
  hs::Ref<hs::GameObject> RewardedOnceButton;
  hs::Ref<hs::GameObject> PlayBtn;
  hs::Ref<hs::ui::Button> SelectButton;
  hs::Ref<hs::GameObject> BorderSelector;         // the frame on the card being shown
  hs::Ref<hs::GameObject> NotEnoughNotification;  // the notice of a refused purchase
  hs::Ref<hs::ui::Text> NotEnoughTxt;             // why it was refused
  std::vector<hs::Ref<UpgradeBarsManager>> StatBars;  // the shown car's stats, by UpgradeTrack
  currency::UserData userData;                    // the coin file as last read

  void reflect(hs::Reflector& r) override;
  void awake() override;
  void start() override;
  void onDestroy() override;

  ItemBase* currentItem() const;

  // Reads the coin file, draws every card's lock and frames the selected car.
  void CheckCarIsOwned();
  // Shows car `carIdex` on the stand (each display model is made once) and frames its card.
  void SelectCar(int carIdex);
  void UpdateUI();
  // Buys the car being shown (coins, or free when a video paid for it). False, with the notice
  // saying why, when the coins do not suffice or the purchase cannot be stored.
  bool PurchaseCar();
  // A rewarded video for the car being shown has been watched: that car is bought without coins.
  void PurchaseCar_Rewarded() override;
  void WatchRewarded_UnlockCar();
  // Makes the car being shown the one the player drives.
  void SelectForStunt();
  // Back to the car the player drives, as leaving the garage leaves it on the stand.
  void SwitchToSelectedCar();

 private:
  void refuse(const std::string& why);
  void showStats(ItemBase& car);
};

}  // namespace vantor::garage
