/*
 * Each activation hands the element to obj_parent and fits it to that parent's edges; with no
 * parent set, the method returns before changing anything.
 */
#include "game/frontend/SetBtnScale.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/ui/ui_rect.h"

namespace hs {

HS_REGISTER_COMPONENT(SetBtnScale);

void SetBtnScale::reflect(Reflector& r) {
  r.field("obj_parent", obj_parent);
  r.field("isPlayButton", isPlayButton);
}

void SetBtnScale::onEnable() {
  if (!obj_parent) return;
  gameObject().setParent(&obj_parent->gameObject(), false);
  if (auto* rect = getComponent<ui::UiRect>()) {
    // Opposite-corner anchors with zero offsets follow the parent's size.
    rect->anchorMin = Vec2(0.0f);
    rect->anchorMax = Vec2(1.0f);
    rect->setOffsets(Vec2(0.0f), Vec2(0.0f));
  }
  transform().setLocalScale(Vec3(1.0f));  // z stays 1: a flat scale has no inverse
}

}  // namespace hs
