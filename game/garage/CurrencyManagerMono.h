#pragma once
// The coin label: draws the balance from the coin file, and adds coins the player claims
// before drawing it again.

#include "engine/core/component.h"

namespace vantor::currency { class UserDataJason_SO; }
namespace hs {
class SMainMenuManager;
namespace ui { class Text; }
}  // namespace hs

namespace vantor::currency {

class CurrencyManagerMono : public hs::Component {
  HS_COMPONENT(CurrencyManagerMono)
 public:
  hs::Ref<hs::ui::Text> currencyTxt;
  hs::Ref<UserDataJason_SO> currencySystem;
  hs::Ref<hs::SMainMenuManager> menuManager;

  void UpdateUserCurrencyUi();
  void AnimateCoinsAddition(int amount);

  void reflect(hs::Reflector& r) override;
};

}  // namespace vantor::currency
