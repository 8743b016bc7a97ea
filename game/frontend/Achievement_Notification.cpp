/*
 * Fires the animation trigger and fills in the icon and text within one call, each part skipped
 * when its reference is not set, so a notice may lack any of them.
 */
#include "game/frontend/Achievement_Notification.h"

#include "engine/anim/animator.h"
#include "engine/content/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace hs {

HS_REGISTER_COMPONENT(Achievement_Notification);

void Achievement_Notification::reflect(Reflector& r) {
  r.field("icon_Img", icon_Img);
  r.field("Description", Description);
  r.field("animator", animator);
}

void Achievement_Notification::SetIconDescription(const std::string& icon, const std::string& Detail) {
  if (animator) animator->setTrigger("Unlocked");
  if (icon_Img) icon_Img->sprite = icon;
  if (Description) Description->text = Detail;
}

}  // namespace hs
