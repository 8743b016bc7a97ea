/*
 * Switches a card's button between claimable and claimed. The button's interactable flag is the
 * only record of that state, so other code that changes the flag also changes what claimed()
 * answers.
 */
#include "game/garage/Rp_Card.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/frontend/Settings_Manager.h"

namespace vantor::garage {

HS_REGISTER_COMPONENT(Rp_Card);

namespace {
void label(hs::ui::Button& button, const std::string& text) {
  if (auto* t = button.getComponentInChildren<hs::ui::Text>()) t->text = text;
}
}  // namespace

void Rp_Card::reflect(hs::Reflector& r) {
  r.field("claimBtn", claimBtn);
  r.field("claimText", claimText);
}

void Rp_Card::ClaimBtnState() {
  if (claimBtn) {
    claimBtn->interactable = false;
    label(*claimBtn, kClaimedText);
  }
  // The sound is outside the button check, so a card without a button still plays it.
  if (hs::Settings_Manager* sounds = hs::Settings_Manager::instance(world())) sounds->PlayRewardSound();
}

void Rp_Card::ResetClaim() {
  if (!claimBtn) return;
  claimBtn->interactable = true;
  label(*claimBtn, claimText);
}

bool Rp_Card::claimed() const { return claimBtn && !claimBtn->interactable; }

}  // namespace vantor::garage
