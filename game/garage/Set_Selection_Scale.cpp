/*
 * Draws one customisation list from the loaded car record and passes taps to the shop. Enabling
 * the list counts its items and then, if chkPrice is set, scrolls to the choice, highlights it and
 * refreshes the price cards. Refresh repeats this without scrolling. The current mode decides how
 * items, cards and record entries line up, and prevObj_index carries the last highlight from one
 * selection to the next.
 */
#include "game/garage/Set_Selection_Scale.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/garage/CustomisationLists.h"
#include "game/garage/CustomisationShop.h"
#include "game/state/JSON_Manager.h"

namespace vantor::garage {

HS_REGISTER_COMPONENT(Set_Selection_Scale);

namespace {
// Which price cards a list has, and which entry each follows: card c follows entry
// c + entryShift, for cards 0 .. items - 1 - cardsShort. The last item of some lists is free
// and has no card; the first entry of others is the stock option, with no card either.
struct CardRange {
  int entryShift = 0;
  int cardsShort = 0;
};
// With five windowstint items the range {1, 1} gives cards 0 to 3, which follow entries 1 to 4.
// With five spoiler items {0, 1} gives cards 0 to 3 on entries 0 to 3. Texture card 0 follows
// entry 35, since textures come after the colours in the shared list.
CardRange cardsOf(modType m) {
  switch (m) {
    case modType::spoiler:
    case modType::neon:
    case modType::roofscope:
    case modType::decals: return {0, 1};
    case modType::windowstint:
    case modType::noplate: return {1, 1};
    case modType::texture: return {kPaintColours, 0};
    default: return {0, 0};
  }
}
}  // namespace

void Set_Selection_Scale::reflect(hs::Reflector& r) {
  r.field("obj_list", obj_list);
  r.field("objPrice_list", objPrice_list);
  r.field("prevObj_index", prevObj_index);
  r.field("defaultScale", defaultScale);
  r.field("AnimationScale", AnimationScale);
  r.field("isChangeSprite", isChangeSprite);
  r.field("default_sprite", default_sprite);
  r.field("selected_sprite", selected_sprite);
  r.field("Select_Img", Select_Img);
  r.field("chkPrice", chkPrice);
  r.field("carsjson", carsjson);
  r.field("mode", mode);
  r.field("scroller", scroller);
  r.field("shop", shop);
  r.action("TapItem", &Set_Selection_Scale::TapItem);
}

void Set_Selection_Scale::onEnable() {
  // This must precede SetPriceBtn, which takes its card count from totalItems; while that is 0 no
  // card is touched.
  totalItems = int(obj_list.size());
  if (chkPrice) SetPriceBtn(mode, true);
}

// Paint and texture split one stored index: a selectedPaint of 37 is item 2 of the texture list
// and -1 in the paint list. Other modes return the stored choice unchanged.
int Set_Selection_Scale::chosenItem() const {
  const int paint = carsjson->_data.selectedPaint;
  if (mode == modType::paint) return paint < kPaintColours ? paint : -1;
  if (mode == modType::texture) return paint >= kPaintColours ? paint - kPaintColours : -1;
  return withList(carsjson->_data, mode, [](int choice, const auto&) { return choice; });
}

// A negative item clears the highlight. An index past the list, or an empty slot, logs a warning
// and leaves the previous highlight as it was.
void Set_Selection_Scale::highlight(int item, bool snap) {
  if (item < 0) {
    SetPaintWrapStatus();
    return;
  }
  if (item >= int(obj_list.size()) || !obj_list[item]) {
    hs::log::warn("{}: choice {} has no item in the list", gameObject().path(), item);
    return;
  }
  if (snap)
    if (auto* rect = obj_list[item]->getComponent<hs::ui::UiRect>()) SnapTo(*rect);
  SelectItem(item);
  SetTickimg(item);
}

// The mode passed in replaces the stored one, so later refreshes and taps work on the same list.
void Set_Selection_Scale::SetPriceBtn(modType listMode, bool scrollable) {
  if (!carsjson) return;
  mode = listMode;
  const int n = totalItems;
  if (scrollable) highlight(chosenItem(), true);
  const CardRange range = cardsOf(mode);
  withList(carsjson->_data, mode, [&](int, const auto& entries) {
    for (int card = 0; card < n - range.cardsShort; ++card) {
      const int entry = card + range.entryShift;
      // The scene may have more items than the record has entries; the surplus cards keep their
      // present state.
      if (entry >= int(entries.size())) break;
      showCard(card, !entries[entry].isUnlocked, entries[entry].Price);
    }
  });
}

void Set_Selection_Scale::Refresh() {
  SetPriceBtn(mode, false);
  // SetPriceBtn skips the highlight when called with false, so it is applied here without the
  // snap.
  highlight(chosenItem(), false);
}

void Set_Selection_Scale::showCard(int card, bool locked, int price) {
  // A list may have fewer cards than items, or gaps among them; those positions are skipped.
  if (card >= int(objPrice_list.size()) || !objPrice_list[card]) return;
  hs::GameObject& o = *objPrice_list[card];
  if (locked) {
    // Cards say what their entry costs, so prices live in the car's data only.
    if (auto* label = o.getComponentInChildren<hs::ui::Text>(true)) label->text = std::to_string(price);
    o.setActive(true);
  } else {
    RemovePriceCard(card);
  }
}

void Set_Selection_Scale::RemovePriceCard(int i) {
  if (i >= 0 && i < int(objPrice_list.size()) && objPrice_list[i]) objPrice_list[i]->setActive(false);
}

// Only the axes the view scrolls on move: a row of items moved vertically would leave the view.
void Set_Selection_Scale::SnapTo(const hs::ui::UiRect& target) {
  if (!scroller || !scroller->content) return;
  auto* view = scroller->getComponent<hs::ui::UiRect>();
  hs::ui::UiRect& content = *scroller->content;
  // Before layout the rectangles have no usable positions, so the scroll is left alone.
  if (!view || !view->isLaidOut() || !target.isLaidOut() || !content.isLaidOut()) return;
  auto pivotInView = [&](const hs::ui::UiRect& rect) {
    const hs::ui::Rect local = rect.rect();
    // The pivot is a fraction of the size, so this gives its point in the rectangle's own
    // coordinates, ready to be carried through screen space into the view's.
    const hs::Vec2 pivot = local.min + local.size() * rect.pivot;
    return view->screenToLocal(hs::ui::transformPoint(rect.localToScreen(), pivot));
  };
  // Both pivots move together when the list scrolls, so their difference does not depend on the
  // current scroll position. That is why it is assigned below and not added. A target 300 units
  // below the content's pivot gives a y shift of 300, which raises the content by that much.
  const hs::Vec2 shift = pivotInView(content) - pivotInView(target);
  if (scroller->horizontal) content.anchoredPosition.x = shift.x;
  if (scroller->vertical) content.anchoredPosition.y = shift.y;
}

void Set_Selection_Scale::setItemSprite(int i, const std::string& sprite) {
  if (i < 0 || i >= int(obj_list.size()) || !obj_list[i]) return;
  if (auto* image = obj_list[i]->getComponent<hs::ui::Image>()) image->sprite = sprite;
}

// Returns the previous item to its default scale, enlarges the new one and remembers it. An index
// outside the list is still stored, and the range checks make the next call skip it.
void Set_Selection_Scale::SelectItem(int i) {
  auto& tweens = world().system<hs::TweenSystem>();
  if (prevObj_index >= 0 && prevObj_index < int(obj_list.size()) && obj_list[prevObj_index])
    tweens.scaleTo(obj_list[prevObj_index]->transform(), hs::Vec3(defaultScale, defaultScale, 1.0f), 0.2f);
  if (isChangeSprite) {
    // The default image goes first, so that selecting the same item again ends with the selected
    // image.
    setItemSprite(prevObj_index, default_sprite);
    setItemSprite(i, selected_sprite);
  }
  if (i >= 0 && i < int(obj_list.size()) && obj_list[i])
    tweens.scaleTo(obj_list[i]->transform(), hs::Vec3(AnimationScale, AnimationScale, 1.0f), 0.5f);
  prevObj_index = i;
}

// The tick keeps a z scale of 1: a flat scale has no inverse.
void Set_Selection_Scale::SetTickimg(int index) {
  if (!Select_Img || index < 0 || index >= int(obj_list.size()) || !obj_list[index]) return;
  Select_Img->setParent(obj_list[index].get(), false);
  if (auto* rect = Select_Img->getComponent<hs::ui::UiRect>()) {
    // Anchors at the parent's corners with zero offsets stretch the tick over the whole item; the
    // scale below then reduces it to 0.2 of the width and 0.6 of the height.
    rect->anchorMin = hs::Vec2(0.0f);
    rect->anchorMax = hs::Vec2(1.0f);
    rect->setOffsets(hs::Vec2(0.0f), hs::Vec2(0.0f));
  }
  Select_Img->transform().setLocalScale(hs::Vec3(0.2f, 0.6f, 1.0f));
  Select_Img->setActive(true);
}

// The highlight and the tick leave this list too, or it would still look chosen.
void Set_Selection_Scale::SetPaintWrapStatus() {
  for (int i = 0; i < int(obj_list.size()); ++i) setItemSprite(i, default_sprite);
  if (prevObj_index >= 0 && prevObj_index < int(obj_list.size()) && obj_list[prevObj_index])
    world().system<hs::TweenSystem>().scaleTo(obj_list[prevObj_index]->transform(),
                                              hs::Vec3(defaultScale, defaultScale, 1.0f), 0.2f);
  if (!Select_Img) return;
  // The tick is hidden only while it sits on one of this list's items, so a tick parented
  // elsewhere stays visible.
  for (auto& item : obj_list)
    if (item && Select_Img->parent() == item.get()) Select_Img->setActive(false);
}

void Set_Selection_Scale::TapItem(int i) {
  if (!shop) return;
  // The shop works on record entries, so the item's position is converted first.
  shop->TapItem(mode, entryOfItem(mode, i));
}

}  // namespace vantor::garage
