/*
 * Keeps one tab of a shop open at a time. Enabling the component opens itemToOpen, and OpenShop
 * sets every content object and button image again from the index it is given, so no earlier state
 * matters.
 */
#include "game/garage/Shop_Manager.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace vantor::garage {

HS_REGISTER_COMPONENT(Shop_Manager);

void Shop_Manager::reflect(hs::Reflector& r) {
  r.field("shop_items", shop_items);
  r.field("shop_buttons", shop_buttons);
  r.field("normalsprite", normalsprite);
  r.field("pressedSprite", pressedSprite);
  r.field("normalColor", normalColor);
  r.field("pressedColor", pressedColor);
  r.field("itemToOpen", itemToOpen);
  r.action("OpenShop", &Shop_Manager::OpenShop);
}

void Shop_Manager::onEnable() {
  totalItems = int(shop_items.size());
  OpenShop(itemToOpen);
}

// An index that matches no tab, such as -1, closes all contents and draws all buttons as normal.
void Shop_Manager::OpenShop(int j) {
  for (int i = 0; i < int(shop_items.size()); ++i)
    if (shop_items[i]) shop_items[i]->setActive(i == j);
  for (int i = 0; i < int(shop_buttons.size()); ++i) {
    if (!shop_buttons[i]) continue;
    shop_buttons[i]->sprite = i == j ? pressedSprite : normalsprite;
    shop_buttons[i]->color = i == j ? pressedColor : normalColor;
  }
}

}  // namespace vantor::garage
