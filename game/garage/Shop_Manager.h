#pragma once
// Tabs of a garage shop: one content object per tab, one button per tab drawn pressed while
// its tab is open.

#include "engine/core/component.h"
#include "engine/math/color.h"

#include <string>
#include <vector>

namespace hs::ui { class Image; }

namespace vantor::garage {

class Shop_Manager : public hs::Component {
  HS_COMPONENT(Shop_Manager)
 public:
  std::vector<hs::Ref<hs::GameObject>> shop_items;  // tab contents
  std::vector<hs::Ref<hs::ui::Image>> shop_buttons;  // the tab buttons' images, in tab order
  std::string normalsprite;                           // empty: flat colour
  std::string pressedSprite;
  hs::Color normalColor{0.133f, 0.196f, 0.302f, 1.0f};  // the front end's dark blue
  hs::Color pressedColor{1.0f, 0.784f, 0.239f, 1.0f};   // and its gold
  int itemToOpen = 0;  // the tab open when the shop is shown
  int totalItems = 0;

  void reflect(hs::Reflector& r) override;
  void onEnable() override;
  void OpenShop(int j);
};

}  // namespace vantor::garage
