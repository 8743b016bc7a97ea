#pragma once
// One customisation list of the garage: its item buttons in a scroll view, the highlight on
// the item chosen (a larger scale, optionally another image, and a tick) and the price cards
// laid over the items still locked. It shows the record of the car whose customisation file
// was loaded last; a tap on an item asks the shop to buy or choose it.

#include "engine/core/component.h"
#include "game/garage/modType.h"

#include <string>
#include <vector>

namespace hs {
class JSON_Manager;
namespace ui {
class ScrollRect;
class UiRect;
}  // namespace ui
}  // namespace hs

namespace vantor::garage {

class CustomisationShop;

class Set_Selection_Scale : public hs::Component {
  HS_COMPONENT(Set_Selection_Scale)
 public:
  std::vector<hs::Ref<hs::GameObject>> obj_list;        // the item buttons, in entry order
  std::vector<hs::Ref<hs::GameObject>> objPrice_list;   // price cards over the items
  int prevObj_index = 0;                                // the item highlighted last
  float defaultScale = 1.0f;                            // of an item not highlighted
  float AnimationScale = 1.15f;                         // of the highlighted item
  bool isChangeSprite = false;                          // the highlight also swaps the item's image
  std::string default_sprite;
  std::string selected_sprite;
  hs::Ref<hs::GameObject> Select_Img;                   // the tick on the chosen item
  bool chkPrice = true;                                 // refresh cards and selection on activation
  hs::Ref<hs::JSON_Manager> carsjson;                   // whose record is shown
  modType mode = modType::spoiler;
  hs::Ref<hs::ui::ScrollRect> scroller;
  int totalItems = 0;
  hs::Ref<CustomisationShop> shop;                      // buys and chooses what is tapped

  void reflect(hs::Reflector& r) override;
  void onEnable() override;

  void SetPriceBtn(modType mode, bool scrollable);
  // Scrolls the list so that `target` (an item's rectangle) comes to the start of the view.
  void SnapTo(const hs::ui::UiRect& target);
  void SelectItem(int i);
  void SetTickimg(int index);
  // Nothing of this list is chosen (the paint choice is in the other half of the list).
  void SetPaintWrapStatus();
  void RemovePriceCard(int i);
  // A tap on item i: a locked item is bought, an unlocked one chosen.
  void TapItem(int i);
  // Shows the record again after a purchase or a choice, keeping the scroll where it is.
  void Refresh();

 private:
  // The choice of the record as an item of this list; -1 when it is in the other half of paint.
  int chosenItem() const;
  void highlight(int item, bool snap);
  void showCard(int card, bool locked, int price);
  void setItemSprite(int i, const std::string& sprite);
};

}  // namespace vantor::garage
