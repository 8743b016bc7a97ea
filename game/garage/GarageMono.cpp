/*
 * Draws the car cards from the catalogue and keeps the shown car, its display model and the
 * buttons in step. CheckCarIsOwned reads the coin file into userData and passes the selected car
 * to SelectCar, which swaps the model and ends in UpdateUI. Buying and selecting go through the
 * catalogue first, and the panel is redrawn after it reports success. Two indices are kept apart:
 * currentCarIndex is the car on view, SelectedCarIndex the one being driven.
 */
#include "game/garage/GarageMono.h"

#include "engine/core/world.h"
#include "engine/storage/saved_preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/frontend/SMainMenuManager.h"
#include "game/garage/Car.h"
#include "game/garage/GarageSystem_SO.h"
#include "game/garage/ItemBase.h"
#include "game/garage/UpgradeBarsManager.h"
#include "game/monetisation/AdsManager.h"
#include "game/state/GlobalManager.h"
#include "game/state/PreferenceKeys.h"
#include "game/state/UserDataJason_SO.h"

namespace vantor::garage {

HS_REGISTER_COMPONENT(GarageMono);

namespace {
// Panels from which the garage is the last step before a level: the play button shows there.
bool opensALevel(int panelBelow) { return panelBelow == 1 || panelBelow == 4 || panelBelow == 5; }
void show(const hs::Ref<hs::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

// CarRef and isInstantiated are left out because SelectCar fills them at run time.
void CarUI::reflect(hs::Reflector& r) {
  r.field("carUITransform", carUITransform);
  r.field("LockObj", LockObj);
  r.field("SelectedMark", SelectedMark);
  r.field("nameTxt", nameTxt);
  r.field("priceTxt", priceTxt);
}

void GarageMono::reflect(hs::Reflector& r) {
  r.field("menuManager", menuManager);
  r.field("garageSystem", garageSystem);
  r.field("UserDataSystem", UserDataSystem);
  r.field("AllGarageCars", AllGarageCars);
  r.field("EnvParent", EnvParent);
  r.field("InstantianPosTransform", InstantianPosTransform);
  r.field("currentCarIndex", currentCarIndex);
  r.field("carNameTxt", carNameTxt);
  r.field("carPriceTxt", carPriceTxt);
  r.field("SelectTxt", SelectTxt);
  r.field("PurchaseButton", PurchaseButton);
  r.field("RewardedOnceButton", RewardedOnceButton);
  r.field("PlayBtn", PlayBtn);
  r.field("SelectButton", SelectButton);
  r.field("BorderSelector", BorderSelector);
  r.field("NotEnoughNotification", NotEnoughNotification);
  r.field("NotEnoughTxt", NotEnoughTxt);
  r.field("StatBars", StatBars);
  r.action("SelectCar", &GarageMono::SelectCar);
  r.field("globalManager", globalManager);
  r.action("PurchaseCar", &GarageMono::PurchaseCar);
  r.action("WatchRewarded_UnlockCar", &GarageMono::WatchRewarded_UnlockCar);
  r.action("SelectForStunt", &GarageMono::SelectForStunt);
  r.action("UpdateUI", &GarageMono::UpdateUI);
}

// Registers this garage as the one instance() returns; onDestroy releases it so that a destroyed
// garage is not handed out.
void GarageMono::awake() { hs::ClassInstance<GarageMono>::claim(*this); }
void GarageMono::onDestroy() { hs::ClassInstance<GarageMono>::release(*this); }

// Cards take their names and prices from the catalogue, so content never repeats them.
void GarageMono::start() {
  for (int i = 0; i < int(AllGarageCars.size()); ++i) {
    ItemBase* car = garageSystem ? garageSystem->GetItem(ItemType::Car, i) : nullptr;
    // GetItem gives none past the end of the catalogue, so with 8 cards and 6 cars the last two
    // keep the text they came with.
    if (!car) break;
    if (AllGarageCars[i].nameTxt) AllGarageCars[i].nameTxt->text = car->GetItemName();
    if (AllGarageCars[i].priceTxt) AllGarageCars[i].priceTxt->text = std::to_string(car->GetItemPrice());
  }
  CheckCarIsOwned();
}

ItemBase* GarageMono::currentItem() const {
  return garageSystem ? garageSystem->GetItem(ItemType::Car, currentCarIndex) : nullptr;
}

void GarageMono::CheckCarIsOwned() {
  if (!garageSystem) return;
  // When the coin file cannot be read, userData keeps its last values and the cards are drawn from
  // those.
  if (UserDataSystem)
    if (auto data = UserDataSystem->GetUserData(world())) userData = *data;
  for (int i = 0; i < int(AllGarageCars.size()); ++i) {
    ItemBase* car = garageSystem->GetItem(ItemType::Car, i);
    if (!car) break;
    show(AllGarageCars[i].LockObj, !car->IsItemOwned(world()));
    show(AllGarageCars[i].SelectedMark, car->GetItemID() == userData.SelectedCarID);
    if (car->GetItemID() == userData.SelectedCarID) {
      SelectedCarIndex = i;
      // This also puts the first display model on the stand when called from start. If no card
      // matches the selected ID, the car on view stays as it was.
      SelectCar(i);
    }
  }
}

void GarageMono::SelectCar(int carIdex) {
  ItemBase* car = garageSystem ? garageSystem->GetItem(ItemType::Car, carIdex) : nullptr;
  if (!car || carIdex >= int(AllGarageCars.size())) return;
  // The old model is hidden before currentCarIndex moves on, since afterwards its index would be
  // lost. Picking the same car again hides its model here and shows it again below.
  if (currentCarIndex >= 0 && currentCarIndex < int(AllGarageCars.size()))
    show(AllGarageCars[currentCarIndex].CarRef, false);
  currentCarIndex = carIdex;
  CarUI& card = AllGarageCars[carIdex];
  if (card.CarRef) {
    card.CarRef->setActive(true);
  } else if (InstantianPosTransform) {
    // Made on the first view only; later views reactivate the model kept in CarRef. If no model
    // could be made, CarRef stays empty and the next view tries again.
    card.CarRef = car->CreateItem(world(), *InstantianPosTransform, InstantianPosTransform->transform().rotation(),
                                  EnvParent.get());
    card.isInstantiated = card.CarRef != nullptr;
  }
  if (BorderSelector && card.carUITransform) {
    // The frame becomes a child of the card and is then zeroed, so it sits at the card's origin
    // and moves with it.
    BorderSelector->transform().setParent(&card.carUITransform->transform(), false);
    BorderSelector->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
  }
  show(NotEnoughNotification, false);
  UpdateUI();
}

void GarageMono::UpdateUI() {
  ItemBase* car = currentItem();
  if (!car) return;
  if (carNameTxt) carNameTxt->text = car->GetItemName();
  if (carPriceTxt) carPriceTxt->text = std::to_string(car->GetItemPrice());
  showStats(*car);
  const bool owned = car->IsItemOwned(world());
  const bool selected = owned && car->GetItemID() == userData.SelectedCarID;
  // Play takes the place of the select button. For an owned, selected car with previous panel 4,
  // play shows and select is hidden; with previous panel 2, play is hidden and select shows
  // "SELECTED" but cannot be pressed. A car not owned shows neither, only the two ways to get it.
  const bool play = selected && menuManager && opensALevel(menuManager->GetPreviousPanelIndex());
  show(PlayBtn, play);
  show(PurchaseButton, !owned);
  show(RewardedOnceButton, !owned);
  if (SelectButton) {
    SelectButton->gameObject().setActive(owned && !play);
    SelectButton->interactable = owned && !selected;
  }
  if (SelectTxt && owned) SelectTxt->text = selected ? "SELECTED" : "SELECT";
}

// With the upgrades bought so far, read from the car's file: the shop may have raised them
// since the card was last shown.
void GarageMono::showStats(ItemBase& item) {
  auto* car = dynamic_cast<Car*>(&item);
  // An item that is not a Car, or has no stored customisation, leaves the bars as they were.
  Cars* stats = car ? car->StoredCustomisation(world()) : nullptr;
  if (!stats) return;
  for (UpgradeTrack track : kUpgradeTracks) {
    const auto i = std::size_t(track);
    if (i < StatBars.size() && StatBars[i]) StatBars[i]->SetUpStats(track, *stats);
  }
}

bool GarageMono::PurchaseCar() {
  ItemBase* car = currentItem();
  if (!car) return false;
  // garageSystem needs no check here, because currentItem returns a car only through it.
  if (!garageSystem->PurchaseItem(world(), ItemType::Car, currentCarIndex)) {
    // The balance is read afresh, as userData may date from before an earlier purchase. With a
    // price of 500 and a balance of 350 the notice asks for 150 more; an unreadable balance, or
    // one that covers the price, gives the other message.
    const std::optional<currency::UserData> balance = UserDataSystem ? UserDataSystem->GetUserData(world()) : std::nullopt;
    if (balance && balance->currency < car->GetItemPrice())
      refuse("NOT ENOUGH COINS: " + std::to_string(car->GetItemPrice() - balance->currency) + " MORE NEEDED");
    else
      refuse("THE PURCHASE COULD NOT BE SAVED");
    return false;
  }
  if (currentCarIndex < int(AllGarageCars.size())) show(AllGarageCars[currentCarIndex].LockObj, false);
  show(NotEnoughNotification, false);
  UpdateUI();
  return true;
}

void GarageMono::refuse(const std::string& why) {
  if (NotEnoughTxt) NotEnoughTxt->text = why;
  show(NotEnoughNotification, true);
}

// The video pays through the preference, so the purchase itself is the one every buy goes
// through.
void GarageMono::PurchaseCar_Rewarded() {
  ItemBase* car = currentItem();
  if (!car) return;
  // Must be written before PurchaseCar: the catalogue compares this ID with the car's and skips
  // the coins when they match.
  hs::prefs::PurchaseCar_Rewarded.write(hs::storage::preferences(world()), car->GetItemID());
  PurchaseCar();
}

void GarageMono::WatchRewarded_UnlockCar() {
  hs::AdsManager* ads = hs::AdsManager::Instance(world());
  if (!ads || !ads->IsRewardedLoaded()) {
    refuse("NO VIDEO AVAILABLE RIGHT NOW");
    return;
  }
  // The reward type is set before the video is shown, so that it is in place when the reward is
  // paid out.
  if (globalManager) globalManager->RewardTypeIndex = int(hs::RewardType::CarUnlock);
  ads->ShowRewardedAd(0);
}

void GarageMono::SelectForStunt() {
  ItemBase* car = currentItem();
  if (!car || !garageSystem->SelectForStunt(world(), currentCarIndex)) return;
  // The cached copy follows only once the coin file has taken the choice. UpdateUI compares
  // against it, so without this line the button would go on offering "SELECT".
  userData.SelectedCarID = car->GetItemID();
  SelectedCarIndex = currentCarIndex;
  for (int i = 0; i < int(AllGarageCars.size()); ++i) show(AllGarageCars[i].SelectedMark, i == SelectedCarIndex);
  UpdateUI();
}

void GarageMono::SwitchToSelectedCar() { SelectCar(SelectedCarIndex); }

}  // namespace vantor::garage
