/*
 * Subscribes the coin label and the menu to three events of the coin store on enabling and removes
 * those subscriptions on disabling. The tokens that add returns are kept as members in between,
 * because remove needs them to find the right handler.
 */
#include "game/garage/EnableDisableEventDispatcher.h"

#include "engine/content/reflect.h"
#include "game/frontend/SMainMenuManager.h"
#include "game/garage/CurrencyManagerMono.h"
#include "game/state/UserDataJason_SO.h"

namespace vantor::common {

HS_REGISTER_COMPONENT(EnableDisableEventDispatcher);

void EnableDisableEventDispatcher::reflect(hs::Reflector& r) {
  r.field("currencyManagerMono", currencyManagerMono);
  r.field("menuManager", menuManager);
  r.field("currencySystem", currencySystem);
}

// The handlers reach their components through references, which read as none once those are
// destroyed, so an event raised late does nothing.
void EnableDisableEventDispatcher::onEnable() {
  if (!currencySystem) return;
  // The capture copies the reference instead of using this, so the handler does not reach back
  // into the dispatcher when it runs.
  balanceChanged_ = currencySystem->UpdateUserCurrencyEvent.add([label = currencyManagerMono] {
    if (label) label->UpdateUserCurrencyUi();
  });
  coinsEarned_ = currencySystem->AddCoinsCallBackMethod.add([menu = menuManager](int amount) {
    if (menu) menu->RewardedAdCallBackMethod(amount);
  });
  coinsClaimed_ = currencySystem->AddAnimCoinCallBackMethod.add([label = currencyManagerMono](int amount) {
    if (label) label->AnimateCoinsAddition(amount);
  });
}

void EnableDisableEventDispatcher::onDisable() {
  // Without a store onEnable subscribed nothing, so there is nothing to remove.
  if (!currencySystem) return;
  currencySystem->UpdateUserCurrencyEvent.remove(balanceChanged_);
  currencySystem->AddCoinsCallBackMethod.remove(coinsEarned_);
  currencySystem->AddAnimCoinCallBackMethod.remove(coinsClaimed_);
}

}  // namespace vantor::common
