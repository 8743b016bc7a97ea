#pragma once
// Holds the coin label and the free-coins offer on the coin store's events while it is
// active, so a menu that is gone never hears of coins.

#include "engine/core/component.h"
#include "engine/events/event.h"

namespace hs { class SMainMenuManager; }
namespace vantor::currency {
class CurrencyManagerMono;
class UserDataJason_SO;
}  // namespace vantor::currency

namespace vantor::common {

class EnableDisableEventDispatcher : public hs::Component {
  HS_COMPONENT(EnableDisableEventDispatcher)
 public:
  hs::Ref<currency::CurrencyManagerMono> currencyManagerMono;
  hs::Ref<hs::SMainMenuManager> menuManager;
  hs::Ref<currency::UserDataJason_SO> currencySystem;

  void reflect(hs::Reflector& r) override;
  void onEnable() override;
  void onDisable() override;

 private:
  hs::Event<>::Token balanceChanged_{};
  hs::Event<int>::Token coinsEarned_{};
  hs::Event<int>::Token coinsClaimed_{};
};

}  // namespace vantor::common
