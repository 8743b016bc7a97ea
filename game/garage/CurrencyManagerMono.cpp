#include "game/garage/CurrencyManagerMono.h"

#include "engine/content/reflect.h"
#include "engine/ui/text.h"
#include "game/frontend/SMainMenuManager.h"
#include "game/state/UserDataJason_SO.h"

namespace vantor::currency {

HS_REGISTER_COMPONENT(CurrencyManagerMono);

void CurrencyManagerMono::reflect(hs::Reflector& r) {
  r.field("currencyTxt", currencyTxt);
  r.field("currencySystem", currencySystem);
  r.field("menuManager", menuManager);
}

// A coin file that cannot be read leaves the label as it was rather than showing a guess.
void CurrencyManagerMono::UpdateUserCurrencyUi() {
  if (!currencyTxt || !currencySystem) return;
  if (auto data = currencySystem->GetUserData(world())) currencyTxt->text = std::to_string(data->currency);
}

void CurrencyManagerMono::AnimateCoinsAddition(int amount) {
  if (currencySystem) currencySystem->AddAmount(world(), amount);
  UpdateUserCurrencyUi();
}

}  // namespace vantor::currency
