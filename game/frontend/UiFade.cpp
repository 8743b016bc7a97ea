/*
 * Sets a graphic's alpha at once or tweens it from its current value, handing back the tween so
 * the caller can chain further settings onto it.
 */
#include "game/frontend/UiFade.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/graphic.h"

namespace hs {

void setAlpha(ui::Graphic& graphic, float alpha) { graphic.color.a = alpha; }

Tween& fadeAlpha(World& world, ui::Graphic& graphic, float alpha, float duration) {
  Ref<ui::Graphic> g(&graphic);
  return world.system<TweenSystem>()
      .to<float>([g] { return g ? g->color.a : 0.0f; }, [g](float a) { if (g) g->color.a = a; }, alpha, duration)
      .setTarget(graphic);
}

}  // namespace hs
