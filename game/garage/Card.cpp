/*
 * Copies a reward's texts and icon path into whichever widgets are set; the sound comes from
 * enabling the card, not from Show.
 */
#include "game/garage/Card.h"

#include "engine/content/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/Settings_Manager.h"

namespace vantor::garage {

HS_REGISTER_COMPONENT(Card);

void Card::reflect(hs::Reflector& r) {
  r.field("icon", icon);
  r.field("AmountTxt", AmountTxt);
  r.field("NameTxt", NameTxt);
}

void Card::onEnable() {
  if (hs::Settings_Manager* sounds = hs::Settings_Manager::instance(world())) sounds->PlayCardmoveSound();
}

// Does not activate the card, so a caller can fill it while hidden and then switch it on.
void Card::Show(const std::string& iconSprite, const std::string& amount, const std::string& name) {
  if (icon) icon->sprite = iconSprite;
  if (AmountTxt) AmountTxt->text = amount;
  if (NameTxt) NameTxt->text = name;
}

}  // namespace vantor::garage
