#pragma once
// The layout rectangle of a UI element, placed inside its parent's rectangle the way common
// engines' rect transforms are: anchors pick a region of the parent (normalized, (0,0) the
// bottom-left corner), sizeDelta adds to that region's size, the pivot is the element's own
// normalized reference point and anchoredPosition moves the pivot away from the anchors'
// reference point. Units are canvas units; y is up.
//
// Scale and rotation come from the object's Transform (x/y of localScale, the turn about z),
// applied about the pivot, so tweens that animate transforms animate UI as well.

#include "engine/core/component.h"
#include "engine/ui/ui_geometry.h"

namespace hs::ui {

class UiRect : public Component {
  HS_COMPONENT(UiRect)
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0.0f};
  Vec2 sizeDelta{100.0f};

  void reflect(Reflector& r) override;

  // Where this element sits in a parent rectangle given in the parent's local space, from the
  // fields alone (no scale or rotation), so it is current even between layout passes.
  struct Placement {
    Vec2 pivotPosition{0.0f};  // in the parent's local space
    Vec2 size{0.0f};
  };
  Placement placeIn(const Rect& parentRect) const;
  // The edges as distances from the anchors' corners: bottom-left and top-right. Setting them
  // keeps the anchors and the pivot.
  Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1.0f) - pivot); }
  void setOffsets(Vec2 min, Vec2 max) {
    sizeDelta = max - min;
    anchoredPosition = min + sizeDelta * pivot;
  }
  Rect rectIn(const Rect& parentRect) const;  // the placed rectangle, in the parent's space

  // Results of the last layout pass, which the UI system runs at the start of each frame and
  // again before drawing. Before the first pass the rectangle is empty.
  bool isLaidOut() const { return laidOut_; }
  const Rect& rect() const { return rect_; }  // in local space: what children are placed in
  Vec2 size() const { return rect_.size(); }
  const Mat3& localToScreen() const { return localToScreen_; }
  Rect screenRect() const { return transformBounds(localToScreen_, rect_); }  // pixels, y down
  const Rect& screenClip() const { return screenClip_; }  // what enclosing scroll views show
  Vec2 screenToLocal(Vec2 screen) const;
  // Inside the rectangle and inside what the enclosing scroll views show.
  bool containsScreenPoint(Vec2 screen) const;

  // Where the layout pass records its results.
  void setLayout(const Rect& rect, const Mat3& localToScreen, const Rect& screenClip);

 private:
  bool laidOut_ = false;
  Rect rect_;
  Mat3 localToScreen_{1.0f};
  Rect screenClip_;
};

}  // namespace hs::ui
