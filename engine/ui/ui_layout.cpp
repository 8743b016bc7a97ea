/*
 * Walks a canvas's object tree from the root down, turning each rectangle's placement into a local
 * rectangle, a local-to-screen map and a clip, which it stores in the UiRect. Rectangle, map, clip
 * and group state are passed down by value or const reference, so siblings cannot affect one
 * another. Only the draw order list is shared, and it grows in visiting order.
 */
#include "engine/ui/ui_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_rect.h"

#include <cmath>

namespace hs::ui {

namespace {

// The part of an object's transform that UI uses: its turn about z, in degrees.
float turnAboutZ(const Transform& t) {
  const Vec3 right = t.localRotation() * kRight;
  return std::atan2(right.y, right.x) * kRadToDeg;
}

// What the canvas groups above an object impose on its graphics.
struct GroupState {
  float alpha = 1.0f;
  bool blocksRaycasts = true;
};

// Nested groups multiply: alpha 0.5 inside 0.5 gives 0.25, and one group that does not block
// raycasts switches them off for everything below it. An inactive or disabled group changes
// nothing.
GroupState withGroupOf(const GameObject& o, GroupState above) {
  const CanvasGroup* g = o.getComponent<CanvasGroup>();
  if (!g || !g->isActiveAndEnabled()) return above;
  return {above.alpha * g->alpha, above.blocksRaycasts && g->blocksRaycasts};
}

void addGraphics(const GameObject& o, GroupState group, std::vector<Ref<Graphic>>& drawOrder) {
  for (Graphic* g : o.getComponents<Graphic>()) {
    if (!g->isActiveAndEnabled()) continue;
    g->groupAlpha = group.alpha;
    g->groupBlocksRaycasts = group.blocksRaycasts;
    drawOrder.emplace_back(g);
  }
}

void layoutChildren(const GameObject& parent, const Rect& parentRect, const Mat3& parentToScreen,
                    const Rect& clip, GroupState parentGroup, std::vector<Ref<Graphic>>& drawOrder) {
  for (Transform* child : parent.transform().children()) {
    GameObject& o = child->gameObject();
    if (!o.activeInHierarchy()) continue;
    const GroupState group = withGroupOf(o, parentGroup);
    // An object without a rectangle passes its parent's on to its children.
    Rect rect = parentRect;
    Mat3 toScreen = parentToScreen;
    if (UiRect* r = o.getComponent<UiRect>()) {
      const UiRect::Placement p = r->placeIn(parentRect);
      // Local space has its origin at the pivot: size 100 x 40 with pivot (0.5, 0) spans (-50, 0)
      // to (50, 40).
      rect = {-p.size * r->pivot, p.size * (1.0f - r->pivot)};
      const Transform& t = o.transform();
      // Read from the inside out: a point is scaled, then turned, then moved to the pivot's
      // position. Another order would scale or turn the offset too.
      toScreen = glm::scale(glm::rotate(glm::translate(parentToScreen, p.pivotPosition), turnAboutZ(t) * kDegToRad),
                            Vec2(t.localScale()));
      r->setLayout(rect, toScreen, clip);
      addGraphics(o, group, drawOrder);
    }
    // A scroll view narrows the clip for its children only; its own graphics were already added
    // under the clip from above.
    Rect childClip = clip;
    if (const ScrollRect* scroll = o.getComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled())
      childClip = intersect(clip, transformBounds(toScreen, rect));
    layoutChildren(o, rect, toScreen, childClip, group, drawOrder);
  }
}

}  // namespace

// Appends to drawOrder without clearing it, so a caller can lay out several canvases into one
// list, later ones on top.
void layoutCanvas(Canvas& canvas, const Mat3& toScreen, Vec2 screenSize, std::vector<Ref<Graphic>>& drawOrder) {
  const Rect rect = canvas.rectFor(screenSize);
  const Rect screen{Vec2(0.0f), screenSize};
  GameObject& root = canvas.gameObject();
  const GroupState group = withGroupOf(root, GroupState{});
  // A rectangle on the canvas's own object covers the whole canvas.
  if (UiRect* r = root.getComponent<UiRect>()) {
    r->setLayout(rect, toScreen, screen);
    addGraphics(root, group, drawOrder);
  }
  layoutChildren(root, rect, toScreen, screen, group, drawOrder);
}

}  // namespace hs::ui
