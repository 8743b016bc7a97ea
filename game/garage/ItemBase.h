#pragma once
// What the garage knows of an item it sells: its ID, name and price, whether the player owns
// it, buying it, and the objects made from it (the display model on the garage stand and, for
// a car, the car driven in a level). Car is the one kind of item.

#include "engine/core/data_asset.h"
#include "engine/math/math.h"

#include <string>
#include <string_view>

namespace hs {
class CarController_ZR;
class GameObject;
class World;
}  // namespace hs

namespace vantor::garage {

class ItemBase : public hs::DataAsset {
 public:
  static constexpr std::string_view kTypeName = "ItemBase";

  // The display model, standing at `target`'s world position with `rotation`, under `parent`;
  // none for an item without one.
  virtual hs::GameObject* CreateItem(hs::World& world, const hs::GameObject& target, hs::Quat rotation,
                                     hs::GameObject* parent) {
    return nullptr;
  }
  // A copy of the playable car, not yet activated (its activation hands it to the gameplay
  // manager); none for an item that is not driven.
  virtual hs::CarController_ZR* InstantiatePlayableCar(hs::World& world) { return nullptr; }
  virtual int GetItemPrice() const { return -1; }
  virtual int GetItemID() const { return -1; }
  virtual std::string GetItemName() const = 0;
  // Marks the item owned for good. False, with nothing changed, when that cannot be stored.
  virtual bool PurchaseItem(hs::World& world) { return true; }
  virtual bool IsItemOwned(hs::World& world) { return true; }
};

}  // namespace vantor::garage
