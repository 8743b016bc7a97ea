#pragma once
// Buying and choosing in the garage's customise and upgrade panels, for the car on the stand:
// an item is bought once with coins and then chosen; an upgrade level is bought with coins.
// A purchase that the coins do not cover, or that cannot be stored, changes nothing and says
// why. Every change is written to the car's customisation file at once and mounted on the
// car on the stand; the level's car reads the same file when it is made.

#include "engine/core/component.h"
#include "game/garage/UpgradeTrack.h"
#include "game/garage/modType.h"

#include <string>
#include <vector>

namespace hs {
class JSON_Manager;
namespace ui { class Text; }
}  // namespace hs
namespace vantor::currency { class UserDataJason_SO; }

namespace vantor::garage {

class Cars;
class GarageMono;
class Inventory;
class Set_Selection_Scale;
class UpgradeBarsManager;


class CustomisationShop : public hs::Component {
  HS_COMPONENT(CustomisationShop)
 public:
  hs::Ref<hs::JSON_Manager> carsjson;                 // the customisation files
  hs::Ref<GarageMono> garage;                         // whose car is on the stand
  hs::Ref<currency::UserDataJason_SO> coins;
  hs::Ref<Inventory> inventory;                       // upgrade prices
  std::vector<hs::Ref<Set_Selection_Scale>> lists;    // refreshed after every change
  std::vector<hs::Ref<UpgradeBarsManager>> bars;      // by UpgradeTrack
  std::vector<hs::Ref<hs::ui::Text>> upgradePrices;   // the next level's price, by UpgradeTrack
  std::vector<hs::Ref<hs::ui::Text>> upgradeLevels;   // "LEVEL 2/5", by UpgradeTrack
  hs::Ref<hs::GameObject> Notice;                     // why a purchase was refused
  hs::Ref<hs::ui::Text> NoticeTxt;

  void reflect(hs::Reflector& r) override;

  // Loads the customisation of the car on the stand and shows it; when a panel opens.
  void Open();
  // A tap on entry `entry` of a list: bought when locked, chosen when unlocked.
  bool TapItem(modType mode, int entry);
  bool BuyItem(modType mode, int entry);
  // False, with nothing changed, for a locked or missing entry.
  bool ChooseItem(modType mode, int entry);
  bool BuyUpgrade(UpgradeTrack track);
  void BuySpeed() { BuyUpgrade(UpgradeTrack::speed); }
  void BuyAcceleration() { BuyUpgrade(UpgradeTrack::acceleration); }
  void BuyHandling() { BuyUpgrade(UpgradeTrack::handling); }
  void BuyBraking() { BuyUpgrade(UpgradeTrack::braking); }

  Cars* currentCar() const;  // the customisation of the car on the stand

 private:
  bool owned();
  bool pay(int price);
  bool save();  // the car's file; false when it cannot be written
  void refresh();
  void refreshUpgrades();
  void remount();
  void refuse(const std::string& why);
  int carIndex() const;
};

}  // namespace vantor::garage
