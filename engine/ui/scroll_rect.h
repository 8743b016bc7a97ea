#pragma once
// A scroll view: its own rectangle is the viewport, which clips what lies below it, and
// dragging moves the content rectangle (a child of this object). On release the content
// coasts (inertia) and is held to the viewport: Clamped stops at the edges, Elastic lets it
// stretch past them and springs back. With snapToPages, the content's children are pages and
// a release settles on one, at most one page from where the drag began.
//
// Positions are normalized like common engines': (0,0) shows the content's bottom-left corner,
// (1,1) its top-right. Scale or rotation of the content itself is not taken into account.

#include "engine/core/component.h"
#include "engine/events/event.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_geometry.h"

#include <span>
#include <string_view>
#include <vector>

namespace hs::ui {

class UiRect;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };
std::span<const std::string_view> enumNames(ScrollMovement);

class ScrollRect : public Component, public PointerHandler {
  HS_COMPONENT(ScrollRect)
 public:
  Ref<UiRect> content;
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the velocity kept after one second
  bool snapToPages = false;
  float snapSpeed = 10.0f;  // per second: the share of the way to the page closed grows as 1 - e^(-speed t)

  Event<Vec2> onValueChanged;  // the normalized position, on frames the content moved
  Event<int> onPageChanged;

  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 position);
  Vec2 velocity() const { return velocity_; }  // canvas units per second
  bool isDragging() const { return dragging_; }

  int page() const { return page_; }
  int pageCount() const { return int(pages().size()); }
  void setPage(int index, bool animate = true);

  void reflect(Reflector& r) override;
  void lateUpdate() override;

  bool wantsDrag() const override { return true; }
  void beginDrag(const PointerEvent& e) override;
  void drag(const PointerEvent& e) override;
  void endDrag(const PointerEvent& e) override;

 private:
  bool ready() const;  // content placed under this object and both laid out
  Vec2 axes() const { return Vec2(horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f); }
  Rect viewRect() const;
  Rect contentRectAt(Vec2 anchoredPosition) const;  // in the viewport's space
  // How far the content at this position must move to be held to the viewport.
  Vec2 offsetToBounds(Vec2 anchoredPosition) const;
  Vec2 pointerInView(Vec2 screen) const;
  std::vector<const UiRect*> pages() const;
  Vec2 positionShowing(int pageIndex) const;
  int nearestPage(Vec2 anchoredPosition) const;
  void coast(Vec2& position, float dt);

  int page_ = 0;
  bool dragging_ = false;
  bool snapping_ = false;
  bool startPagePlaced_ = false;
  bool warnedContent_ = false;
  int pageAtDragStart_ = 0;
  Vec2 velocity_{0.0f};
  Vec2 snapTarget_{0.0f};
  Vec2 pointerStart_{0.0f};
  Vec2 contentStart_{0.0f};
  Vec2 previousPosition_{0.0f};
};

}  // namespace hs::ui
