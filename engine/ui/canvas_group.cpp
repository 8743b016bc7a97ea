/*
 * Walks from an object up through its parents and refuses interaction at the first active group
 * that is not interactable, so an inner group cannot unlock an outer one.
 */
#include "engine/ui/canvas_group.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"

namespace hs::ui {

HS_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::reflect(Reflector& r) {
  r.field("alpha", alpha);
  r.field("interactable", interactable);
  r.field("blocksRaycasts", blocksRaycasts);
}

bool groupsAllowInteraction(const GameObject& o) {
  for (const GameObject* at = &o; at; at = at->parent())
    if (const CanvasGroup* g = at->getComponent<CanvasGroup>(); g && g->isActiveAndEnabled() && !g->interactable)
      return false;
  return true;
}

}  // namespace hs::ui
