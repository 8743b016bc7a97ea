/*
 * Creates child objects with a layout rectangle and sets that rectangle's anchors, pivot and size
 * for common placements.
 */
#include "engine/ui/ui_element.h"

#include "engine/core/world.h"
#include "engine/ui/ui_rect.h"

namespace hs::ui {

UiRect& createUiElement(std::string name, GameObject& parent) {
  GameObject& object = parent.world().createObject(std::move(name), &parent);
  return object.addComponent<UiRect>();
}

void fillParent(UiRect& rect) {
  rect.anchorMin = Vec2(0.0f);
  rect.anchorMax = Vec2(1.0f);
  rect.pivot = Vec2(0.5f);
  rect.anchoredPosition = Vec2(0.0f);
  // With the anchors at opposite corners, a zero sizeDelta means exactly the parent's size.
  rect.sizeDelta = Vec2(0.0f);
}

void pinTo(UiRect& rect, Vec2 anchor, Vec2 size) {
  // Sharing one point lines up matching corners: (1,1) puts the rectangle's top-right on the
  // parent's.
  rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
  rect.anchoredPosition = Vec2(0.0f);
  rect.sizeDelta = size;
}

}  // namespace hs::ui
