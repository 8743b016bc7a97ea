/*
 * Moves the holder and fades the three visuals through the tween system, leaving the order of
 * steps to the caller's callbacks. When the element whose tween would carry a callback is missing,
 * the callback runs at once, so a chain of steps does not stall.
 */
#include "game/frontend/SlidingNotice.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/frontend/UiFade.h"

namespace hs {

void SlidingNotice::slide(World& world, Vec2 to, std::function<void()> done) const {
  // The lambdas capture this copy instead of the struct and test it on each call, so they do not
  // need the notice to outlive the slide.
  Ref<ui::UiRect> rect = holder;
  if (!rect) {
    if (done) done();
    return;
  }
  world.system<TweenSystem>()
      .to<Vec2>([rect] { return rect ? rect->anchoredPosition : Vec2(0.0f); },
                [rect](Vec2 v) { if (rect) rect->anchoredPosition = v; }, to, moveDuration)
      .setTarget(rect->gameObject())
      .onComplete(std::move(done));
}

void SlidingNotice::fade(World& world, ui::Graphic* picture, ui::Graphic* border, ui::Graphic* text, float alpha,
                         std::function<void()> done) const {
  if (border) fadeAlpha(world, *border, alpha, fadeDuration);
  if (text) fadeAlpha(world, *text, alpha, fadeDuration);
  // Only the picture carries the callback, so it is attached once however many visuals fade.
  if (picture) fadeAlpha(world, *picture, alpha, fadeDuration).onComplete(std::move(done));
  else if (done) done();
}

Vec2 SlidingNotice::holderPosition() const { return holder ? holder->anchoredPosition : Vec2(0.0f); }

void SlidingNotice::reset(ui::Graphic* picture, ui::Graphic* border, ui::Graphic* text) const {
  showGraphics(picture, border, text, false);
  if (holder) holder->anchoredPosition = startPosition;
}

void showGraphics(ui::Graphic* picture, ui::Graphic* border, ui::Graphic* text, bool shown) {
  for (ui::Graphic* g : {border, text, picture})
    if (g) g->gameObject().setActive(shown);
}

}  // namespace hs
