/*
 * Puts the element at its starting values and then restarts the tween on this object. The offsets
 * and scale act on anim, while the fade acts on this object's own image. ResetScale repeats only
 * the scale and the restart.
 */
#include "game/frontend/StartAnimation.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/frontend/TweenAnimation.h"

namespace hs {

HS_REGISTER_COMPONENT(StartAnimation);

void StartAnimation::reflect(Reflector& r) {
  r.field("anim", anim);
  r.field("offsetMax_val", offsetMax_val);
  r.field("offsetMin_val", offsetMin_val);
  r.field("startScale_val", startScale_val);
  r.field("startFade_val", startFade_val);
  r.field("isMove", isMove);
  r.field("isScale", isScale);
  r.field("isFade", isFade);
  r.action("ResetScale", &StartAnimation::ResetScale);
}

void StartAnimation::onEnable() {
  // The minimum is stored with its sign flipped: offsetMin_val of (10, 20) places the lower corner
  // at (-10, -20).
  if (isMove && anim) anim->setOffsets(-offsetMin_val, offsetMax_val);
  if (isFade)
    if (auto* image = getComponent<ui::Image>()) image->color.a = startFade_val;
  scaleAndRestart();
}

void StartAnimation::ResetScale() { scaleAndRestart(); }

void StartAnimation::scaleAndRestart() {
  if (isScale && anim)
    world().system<TweenSystem>().scaleTo(anim->transform(), Vec3(startScale_val, 1.0f), kScaleSnap);  // z stays 1: a flat scale has no inverse
  if (auto* tween = getComponent<TweenAnimation>()) tween->DORestart();
}

}  // namespace hs
