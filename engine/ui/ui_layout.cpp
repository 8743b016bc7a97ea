#include "engine/ui/ui_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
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

void addGraphics(const GameObject& o, std::vector<Ref<Graphic>>& drawOrder) {
  for (Graphic* g : o.getComponents<Graphic>())
    if (g->isActiveAndEnabled()) drawOrder.emplace_back(g);
}

void layoutChildren(const GameObject& parent, const Rect& parentRect, const Mat3& parentToScreen,
                    const Rect& clip, std::vector<Ref<Graphic>>& drawOrder) {
  for (Transform* child : parent.transform().children()) {
    GameObject& o = child->gameObject();
    if (!o.activeInHierarchy()) continue;
    // An object without a rectangle passes its parent's on to its children.
    Rect rect = parentRect;
    Mat3 toScreen = parentToScreen;
    if (UiRect* r = o.getComponent<UiRect>()) {
      const UiRect::Placement p = r->placeIn(parentRect);
      rect = {-p.size * r->pivot, p.size * (1.0f - r->pivot)};
      const Transform& t = o.transform();
      toScreen = glm::scale(glm::rotate(glm::translate(parentToScreen, p.pivotPosition), turnAboutZ(t) * kDegToRad),
                            Vec2(t.localScale()));
      r->setLayout(rect, toScreen, clip);
      addGraphics(o, drawOrder);
    }
    Rect childClip = clip;
    if (const ScrollRect* scroll = o.getComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled())
      childClip = intersect(clip, transformBounds(toScreen, rect));
    layoutChildren(o, rect, toScreen, childClip, drawOrder);
  }
}

}  // namespace

void layoutCanvas(Canvas& canvas, const Mat3& toScreen, Vec2 screenSize, std::vector<Ref<Graphic>>& drawOrder) {
  const Rect rect = canvas.rectFor(screenSize);
  const Rect screen{Vec2(0.0f), screenSize};
  GameObject& root = canvas.gameObject();
  // A rectangle on the canvas's own object covers the whole canvas.
  if (UiRect* r = root.getComponent<UiRect>()) {
    r->setLayout(rect, toScreen, screen);
    addGraphics(root, drawOrder);
  }
  layoutChildren(root, rect, toScreen, screen, drawOrder);
}

}  // namespace hs::ui
