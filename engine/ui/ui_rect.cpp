/*
 * Computes an element's placement from its anchor fields, and answers point tests from the
 * rectangle, map and clip that the layout pass last stored through setLayout.
 */
#include "engine/ui/ui_rect.h"

#include "engine/content/reflect.h"

namespace hs::ui {

HS_REGISTER_COMPONENT(UiRect);

void UiRect::reflect(Reflector& r) {
  r.field("anchorMin", anchorMin);
  r.field("anchorMax", anchorMax);
  r.field("pivot", pivot);
  r.field("anchoredPosition", anchoredPosition);
  r.field("sizeDelta", sizeDelta);
}

UiRect::Placement UiRect::placeIn(const Rect& parentRect) const {
  const Vec2 anchorLow = parentRect.at(anchorMin);
  const Vec2 anchorHigh = parentRect.at(anchorMax);
  Placement p;
  p.size = anchorHigh - anchorLow + sizeDelta;
  // In x, parent 0..200, anchors 0.25 and 0.75, pivot 0.5, sizeDelta 10 and anchoredPosition 5:
  // the anchors fall at 50 and 150, the size is 110 and the pivot lands at 105.
  p.pivotPosition = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
  return p;
}

Rect UiRect::rectIn(const Rect& parentRect) const {
  const Placement p = placeIn(parentRect);
  const Vec2 min = p.pivotPosition - p.size * pivot;
  return {min, min + p.size};
}

Vec2 UiRect::screenToLocal(Vec2 screen) const {
  return transformPoint(glm::inverse(localToScreen_), screen);
}

bool UiRect::containsScreenPoint(Vec2 screen) const {
  // The clip is compared in screen pixels but the rectangle in local space, so a turned element is
  // hit by its real shape, not its bounding box.
  return laidOut_ && screenClip_.contains(screen) && rect_.contains(screenToLocal(screen));
}

void UiRect::setLayout(const Rect& rect, const Mat3& localToScreen, const Rect& screenClip) {
  laidOut_ = true;
  rect_ = rect;
  localToScreen_ = localToScreen;
  screenClip_ = screenClip;
}

}  // namespace hs::ui
