/*
 * Moves a content rectangle behind a viewport by writing its anchoredPosition. While a drag runs,
 * the pointer handlers place the content and lateUpdate measures its velocity from frame to frame.
 * On release that velocity either carries the content on through coast or picks the page that
 * setPage heads for. offsetToBounds is the one rule for where the edges are, shared by dragging,
 * coasting and paging. lateUpdate compares positions with the last frame's, so it also reports
 * moves made between updates.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/ui_rect.h"

#include <algorithm>
#include <cmath>

namespace hs::ui {

HS_REGISTER_COMPONENT(ScrollRect);

namespace {

constexpr std::string_view kMovementNames[] = {"Unrestricted", "Elastic", "Clamped"};
constexpr float kStopSpeed = 1.0f;     // canvas units per second below which motion ends
constexpr float kSnapSettled = 0.5f;   // canvas units from the page at which the snap ends

// Resistance past the edge of an elastic view: the further out, the less the content follows.
float rubberDelta(float overStretch, float viewSize) {
  // Grows ever more slowly and levels off at viewSize. A pull of 100 in a view of 100 gives (1 -
  // 1/1.55) * 100, about 35 units of visible stretch.
  return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * sign(overStretch);
}

}  // namespace

std::span<const std::string_view> enumNames(ScrollMovement) { return kMovementNames; }

void ScrollRect::reflect(Reflector& r) {
  r.field("content", content);
  r.field("horizontal", horizontal);
  r.field("vertical", vertical);
  r.field("movementType", movementType);
  r.field("elasticity", elasticity);
  r.field("inertia", inertia);
  r.field("decelerationRate", decelerationRate);
  r.field("snapToPages", snapToPages);
  r.field("snapSpeed", snapSpeed);
  // Bound straight to the field, so no range check happens here; setPage clamps it when lateUpdate
  // places the start page.
  r.field("page", page_);
}

// The helpers below dereference the content and the viewport unchecked, so the public calls,
// lateUpdate and the drag handlers test this first.
bool ScrollRect::ready() const {
  const UiRect* view = getComponent<UiRect>();
  const UiRect* c = content.get();
  return view && view->isLaidOut() && c && c->gameObject().parent() == &gameObject();
}

Rect ScrollRect::viewRect() const { return getComponent<UiRect>()->rect(); }

// Tries a position without writing it to the content: moving the anchored position shifts the
// rectangle by the same amount and leaves its size alone.
Rect ScrollRect::contentRectAt(Vec2 anchoredPosition) const {
  const Rect atCurrent = content->rectIn(viewRect());
  const Vec2 shift = anchoredPosition - content->anchoredPosition;
  return {atCurrent.min + shift, atCurrent.max + shift};
}

Vec2 ScrollRect::offsetToBounds(Vec2 anchoredPosition) const {
  if (movementType == ScrollMovement::Unrestricted) return Vec2(0.0f);
  const Rect view = viewRect();
  Rect bounds = contentRectAt(anchoredPosition);
  Vec2 offset(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    if (axes()[axis] == 0.0f) continue;
    // Content smaller than the view is held where its pivot puts it.
    const float excess = view.size()[axis] - bounds.size()[axis];
    if (excess > 0.0f) {
      // Widens the bounds to the view's size, so at most one edge can show a gap. With a view of
      // 0..100, content at 30..90 and pivot 1, the bounds become -10..90 and the offset is 10,
      // which puts the content at 40..100.
      bounds.min[axis] -= excess * content->pivot[axis];
      bounds.max[axis] += excess * (1.0f - content->pivot[axis]);
    }
    if (bounds.min[axis] > view.min[axis]) offset[axis] = view.min[axis] - bounds.min[axis];
    else if (bounds.max[axis] < view.max[axis]) offset[axis] = view.max[axis] - bounds.max[axis];
  }
  return offset;
}

Vec2 ScrollRect::normalizedPosition() const {
  if (!ready()) return Vec2(0.0f);
  const Rect view = viewRect(), c = contentRectAt(content->anchoredPosition);
  Vec2 position(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = c.size()[axis] - view.size()[axis];
    // Content 300 wide in a view of 100 hides 200; with its left edge 50 before the view's, the
    // result is 0.25. An axis with nothing hidden reports 0, and an elastic stretch can go outside
    // 0..1.
    if (hidden > 0.0f) position[axis] = (view.min[axis] - c.min[axis]) / hidden;
  }
  return position;
}

void ScrollRect::setNormalizedPosition(Vec2 position) {
  if (!ready()) return;
  const Rect view = viewRect(), c = contentRectAt(content->anchoredPosition);
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = c.size()[axis] - view.size()[axis];
    // The inverse of normalizedPosition: finds where the content's minimum edge belongs and moves
    // by the difference. Content that fits in the view stays put.
    if (hidden > 0.0f) content->anchoredPosition[axis] += view.min[axis] - position[axis] * hidden - c.min[axis];
  }
  velocity_ = Vec2(0.0f);
  snapping_ = false;
}

Vec2 ScrollRect::pointerInView(Vec2 screen) const { return getComponent<UiRect>()->screenToLocal(screen); }

// Built anew on each call, in child order. Inactive children and those without a UiRect take no
// index, so switching a child on or off renumbers the pages after it.
std::vector<const UiRect*> ScrollRect::pages() const {
  std::vector<const UiRect*> out;
  if (!content) return out;
  for (Transform* child : content->transform().children())
    if (child->gameObject().activeInHierarchy())
      if (const UiRect* r = child->gameObject().getComponent<UiRect>()) out.push_back(r);
  return out;
}

// The index must be within pages(); both callers see to that.
Vec2 ScrollRect::positionShowing(int pageIndex) const {
  const Rect c = contentRectAt(content->anchoredPosition);
  const Vec2 contentOrigin = c.min + c.size() * content->pivot;  // where the content's local origin is
  // A page is laid out in the content's own space, whose origin is the pivot. Content at -100..200
  // with pivot 0.5 has its origin at 50 and spans -150..150 locally.
  const Rect contentLocal{c.min - contentOrigin, c.max - contentOrigin};
  const Vec2 pageCenter = contentOrigin + pages()[pageIndex]->rectIn(contentLocal).center();
  Vec2 target = content->anchoredPosition + (viewRect().center() - pageCenter) * axes();
  // Centring the first or last page could pull the content off an edge, so the target is held to
  // the bounds as well.
  return target + offsetToBounds(target);
}

int ScrollRect::nearestPage(Vec2 anchoredPosition) const {
  int best = 0;
  float bestDistance = kInfinity;
  for (int i = 0; i < pageCount(); ++i) {
    // Measured between reachable positions, not page centres, and along the scrolling axes alone.
    // On a tie the lower index wins.
    const float d = glm::length((positionShowing(i) - anchoredPosition) * axes());
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

void ScrollRect::setPage(int index, bool animate) {
  if (!ready() || pageCount() == 0) return;
  index = std::clamp(index, 0, pageCount() - 1);
  snapTarget_ = positionShowing(index);
  snapping_ = animate;
  if (!animate) content->anchoredPosition = snapTarget_;
  // Leftover drag velocity would otherwise set the content coasting once the snap ends.
  velocity_ = Vec2(0.0f);
  // Choosing the current page again still moves the content back to it, but raises no event. page_
  // is stored first, so listeners read the new page, even though an animated move has yet to
  // arrive.
  if (index != page_) {
    page_ = index;
    onPageChanged.raise(index);
  }
}

void ScrollRect::coast(Vec2& position, float dt) {
  const Vec2 offset = offsetToBounds(position);
  for (int axis = 0; axis < 2; ++axis) {
    if (axes()[axis] == 0.0f) continue;
    if (movementType == ScrollMovement::Elastic && offset[axis] != 0.0f) {
      // smoothDamp takes over the current velocity and updates it, so a fling past the edge slows
      // and returns without a jolt.
      position[axis] = smoothDamp(position[axis], position[axis] + offset[axis], velocity_[axis], elasticity, dt);
    } else if (inertia) {
      // The power of dt makes the decay independent of frame rate: two steps of half a second
      // multiply to the same decelerationRate as one full second.
      velocity_[axis] *= std::pow(decelerationRate, dt);
      position[axis] += velocity_[axis] * dt;
    } else {
      velocity_[axis] = 0.0f;
    }
    if (std::abs(velocity_[axis]) < kStopSpeed) velocity_[axis] = 0.0f;
  }
  if (movementType == ScrollMovement::Clamped) position += offsetToBounds(position);
}

void ScrollRect::lateUpdate() {
  if (!ready()) {
    if (content && content->gameObject().parent() != &gameObject() && !warnedContent_) {
      log::warn("{}: the scroll view's content must be a child of it", gameObject().path());
      warnedContent_ = true;
    }
    return;
  }
  // Waits for the first frame with a layout, since page positions depend on it. previousPosition_
  // is taken before the jump, so the jump itself is reported through onValueChanged.
  if (!startPagePlaced_) {
    startPagePlaced_ = true;
    previousPosition_ = content->anchoredPosition;
    if (snapToPages) setPage(page_, false);
  }
  const float dt = world().time().unscaledDeltaTime;  // menus scroll while the game is paused
  if (dt <= 0.0f) return;
  Vec2 position = content->anchoredPosition;
  if (dragging_) {
    // A running average that smooths jittery pointer input: at 60 frames per second each frame
    // weighs about 0.17. Holding the pointer still before letting go drains the velocity, so the
    // content does not fly off.
    velocity_ = glm::mix(velocity_, (position - previousPosition_) / dt, std::min(1.0f, dt * 10.0f));
  } else if (snapping_) {
    position += (snapTarget_ - position) * (1.0f - std::exp(-snapSpeed * dt));
    // The exponential approach only creeps closer to the target, so the last stretch is closed in
    // one step.
    if (glm::distance(position, snapTarget_) < kSnapSettled) {
      position = snapTarget_;
      snapping_ = false;
    }
  } else {
    coast(position, dt);
  }
  content->anchoredPosition = position;
  if (position != previousPosition_) onValueChanged.raise(normalizedPosition());
  previousPosition_ = position;
}

void ScrollRect::beginDrag(const PointerEvent& e) {
  if (!ready()) return;
  dragging_ = true;
  snapping_ = false;
  velocity_ = Vec2(0.0f);
  // Measured from the press, so the distance covered before the drag began is not lost.
  pointerStart_ = pointerInView(e.pressPosition);
  contentStart_ = content->anchoredPosition;
  pageAtDragStart_ = page_;
}

void ScrollRect::drag(const PointerEvent& e) {
  if (!dragging_ || !ready()) return;
  // Worked out from the start of the drag rather than the last event, so rounding and edge
  // corrections do not build up.
  Vec2 position = contentStart_ + (pointerInView(e.position) - pointerStart_) * axes();
  const Vec2 offset = offsetToBounds(position);
  position += offset;
  if (movementType == ScrollMovement::Elastic)
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0.0f) position[axis] -= rubberDelta(offset[axis], viewRect().size()[axis]);
  content->anchoredPosition = position;
}

void ScrollRect::endDrag(const PointerEvent& e) {
  if (!dragging_) return;
  dragging_ = false;
  if (!snapToPages || !ready() || pageCount() == 0) return;
  // Aim where the release would coast to, so a flick turns the page; never more than one.
  const float coastTime = inertia && decelerationRate > 0.0f && decelerationRate < 1.0f ? -1.0f / std::log(decelerationRate) : 0.0f;
  const int aimed = nearestPage(content->anchoredPosition + velocity_ * coastTime);
  // From page 0 the lower limit is -1, which setPage brings back into range.
  setPage(std::clamp(aimed, pageAtDragStart_ - 1, pageAtDragStart_ + 1));
}

}  // namespace hs::ui
