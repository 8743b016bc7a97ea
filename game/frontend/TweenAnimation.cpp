/*
 * Plays one configured tween on this object's rectangle, transform or graphic and can replay it
 * from the same starting point. awake records the start value before the tween has moved anything;
 * each DORestart then kills the running tween, writes that value back and builds a new tween to
 * endValue. The three switches over animationType have to agree on where in a Vec3 each kind keeps
 * its value. tween_ holds the current tween, so disabling the object can end it.
 */
#include "game/frontend/TweenAnimation.h"

#include "engine/content/range.h"
#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace hs {

HS_REGISTER_COMPONENT(TweenAnimation);

namespace {
// In the order of the enum's values: index 2 is Rotate in both, and a new type needs its name at
// the matching place.
constexpr std::string_view kTypeNames[] = {"Move", "Scale", "Rotate", "Fade"};
}

std::span<const std::string_view> enumNames(TweenAnimationType) { return kTypeNames; }

void TweenAnimation::reflect(Reflector& r) {
  r.field("animationType", animationType);
  r.field("endValue", endValue);
  r.field("duration", duration, Range::nonNegative());
  r.field("delay", delay, Range::nonNegative());
  r.field("easeType", easeType);
  r.field("loops", loops);
  r.field("yoyo", yoyo);
  r.field("autoPlay", autoPlay);
  r.field("ignoreTimeScale", ignoreTimeScale);
  r.field("onComplete", onComplete);
  r.action("DORestart", &TweenAnimation::DORestart);
}

void TweenAnimation::awake() {
  Transform& t = transform();
  switch (animationType) {
    case TweenAnimationType::Move:
      if (auto* rect = getComponent<ui::UiRect>()) startValue_ = Vec3(rect->anchoredPosition, 0.0f);
      break;
    case TweenAnimationType::Scale: startValue_ = t.localScale(); break;
    case TweenAnimationType::Rotate: startValue_ = t.localEulerAngles(); break;
    case TweenAnimationType::Fade:
      // Only x is read back for a fade; endValue.x is its counterpart.
      if (auto* g = getComponent<ui::Graphic>()) startValue_ = Vec3(g->color.a);
      break;
  }
}

void TweenAnimation::onEnable() {
  if (autoPlay) DORestart();
}

void TweenAnimation::onDisable() { tween_.kill(); }

void TweenAnimation::DORestart() {
  // Killed before the reset, as a tween still running would go on writing over the start value.
  tween_.kill();
  showStart();
  play();
}

void TweenAnimation::showStart() {
  switch (animationType) {
    case TweenAnimationType::Move:
      if (auto* rect = getComponent<ui::UiRect>()) rect->anchoredPosition = Vec2(startValue_);
      break;
    case TweenAnimationType::Scale: transform().setLocalScale(startValue_); break;
    case TweenAnimationType::Rotate: transform().setLocalEulerAngles(startValue_); break;
    case TweenAnimationType::Fade:
      if (auto* g = getComponent<ui::Graphic>()) g->color.a = startValue_.x;
      break;
  }
}

void TweenAnimation::play() {
  TweenSystem& tweens = world().system<TweenSystem>();
  // The completion callback may run after the component is gone, so it holds a Ref and tests it,
  // as the Move and Fade lambdas do with their targets.
  Ref<TweenAnimation> self(this);
  Tween* made = nullptr;
  switch (animationType) {
    case TweenAnimationType::Move: {
      Ref<ui::UiRect> rect(getComponent<ui::UiRect>());
      // Without a rectangle there is nothing to move; returning here also keeps made from reaching
      // the chain below as null.
      if (!rect) return;
      made = &tweens.to<Vec2>([rect] { return rect ? rect->anchoredPosition : Vec2(0.0f); },
                              [rect](Vec2 v) { if (rect) rect->anchoredPosition = v; }, Vec2(endValue), duration);
      break;
    }
    case TweenAnimationType::Scale: made = &tweens.scaleTo(transform(), endValue, duration); break;
    case TweenAnimationType::Rotate:
      made = &tweens.localRotateTo(transform(), endValue, duration, RotateMode::Beyond360);
      break;
    case TweenAnimationType::Fade: {
      Ref<ui::Graphic> g(getComponent<ui::Graphic>());
      if (!g) return;
      made = &tweens.to<float>([g] { return g ? g->color.a : 0.0f; }, [g](float a) { if (g) g->color.a = a; },
                               endValue.x, duration);
      break;
    }
  }
  made->setTarget(gameObject()).setDelay(delay).setEase(easeType).setLoops(loops, yoyo ? LoopType::Yoyo : LoopType::Restart)
      .setIgnoreTimeScale(ignoreTimeScale).onComplete([self] { if (self) self->onComplete.raise(); });
  tween_ = *made;
}

}  // namespace hs
