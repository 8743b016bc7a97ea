#pragma once
// A reward card as it comes out of a crate: its icon, how much it holds and what it is. It
// plays the card-move sound each time it comes on screen.

#include "engine/core/component.h"

#include <string>

namespace hs::ui {
class Image;
class Text;
}  // namespace hs::ui

namespace vantor::garage {

class Card : public hs::Component {
  HS_COMPONENT(Card)
 public:
  hs::Ref<hs::ui::Image> icon;
  hs::Ref<hs::ui::Text> AmountTxt;
  hs::Ref<hs::ui::Text> NameTxt;

  void reflect(hs::Reflector& r) override;
  void onEnable() override;

  // iconSprite: the icon's content path.
  void Show(const std::string& iconSprite, const std::string& amount, const std::string& name);
};

}  // namespace vantor::garage
