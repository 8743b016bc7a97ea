#include "game/garage/GarageMono.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/storage/saved_preferences.h"
#include "game/garage/GarageSystem_SO.h"
#include "game/garage/ItemBase.h"
#include "game/state/PreferenceKeys.h"

namespace vantor::garage {

HS_REGISTER_COMPONENT(GarageMono);

void GarageMono::reflect(hs::Reflector& r) {
  r.field("garageSystem", garageSystem);
  r.field("currentCarIndex", currentCarIndex);
}

void GarageMono::awake() { hs::ClassInstance<GarageMono>::claim(*this); }
void GarageMono::onDestroy() { hs::ClassInstance<GarageMono>::release(*this); }

bool GarageMono::PurchaseCar() {
  return garageSystem && garageSystem->PurchaseItem(world(), ItemType::Car, currentCarIndex);
}

// The video pays through the preference, so the purchase itself is the one every buy goes
// through.
void GarageMono::PurchaseCar_Rewarded() {
  ItemBase* car = garageSystem ? garageSystem->GetItem(ItemType::Car, currentCarIndex) : nullptr;
  if (!car) return;
  hs::prefs::PurchaseCar_Rewarded.write(hs::storage::preferences(world()), car->GetItemID());
  PurchaseCar();
}

}  // namespace vantor::garage
