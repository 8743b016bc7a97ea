/*
 * Exposes a label's text as a bindable action, which does nothing when no label is set.
 */
#include "game/frontend/ChangeTxt.h"

#include "engine/content/reflect.h"
#include "engine/ui/text.h"

namespace hs {

HS_REGISTER_COMPONENT(ChangeTxt);

void ChangeTxt::reflect(Reflector& r) {
  r.field("TextToChange", TextToChange);
  r.action("SetText", &ChangeTxt::SetText);
}

void ChangeTxt::SetText(const std::string& value) {
  if (TextToChange) TextToChange->text = value;
}

}  // namespace hs
