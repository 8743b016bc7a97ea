#include "game/driving/SpeedometerAnim.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace hs {

HS_REGISTER_COMPONENT(SpeedometerAnim);

namespace {
constexpr float kRestAngle = -254.0f;  // the needle at zero
constexpr float kRedLine = -430.0f;
constexpr float kBackAngle = 10.0f;
constexpr float kSnap = 0.01f;         // seconds: back at rest at once
constexpr float kFillTime = 0.5f;
constexpr float kNeedleTime = 0.4f;
constexpr float kHold = 0.5f;
constexpr float kCountTime = 2.0f;
constexpr double kCountTop = 100.0;
}  // namespace

void SpeedometerAnim::reflect(Reflector& r) {
  r.field("needleObj", needleObj);
  r.field("filler_img", filler_img);
  r.field("speed_text", speed_text);
  r.action("StartAnimation", &SpeedometerAnim::StartAnimation);
  r.action("ResetAnimation", &SpeedometerAnim::ResetAnimation);
}

void SpeedometerAnim::onEnable() { ResetAnimation(); }

// The count outlasts the needle's swings, so it is stopped here: a dial back at rest must
// not go on counting.
void SpeedometerAnim::ResetAnimation() {
  isPressed = false;
  TweenSystem& tweens = world().system<TweenSystem>();
  if (speed_text) tweens.killTweensOf(*speed_text);
  if (needleObj) tweens.killTweensOf(*needleObj);
  if (filler_img) tweens.killTweensOf(*filler_img);
  swing(0.0f, kRestAngle);
  if (speed_text) speed_text->text = "000";
}

// Tweens the dial's fill and the needle together: the fill over its own time, the needle a
// little faster so it arrives first.
void SpeedometerAnim::swing(float fill, float needleAngle) {
  TweenSystem& tweens = world().system<TweenSystem>();
  const bool snap = fill == 0.0f && needleAngle == kRestAngle;
  if (needleObj) tweens.localRotateTo(needleObj->transform(), Vec3(0.0f, 0.0f, needleAngle), snap ? kSnap : kNeedleTime);
  if (ui::Image* filler = filler_img.get())
    tweens.to<float>([filler] { return filler->fillAmount; }, [filler](float f) { filler->fillAmount = f; }, fill,
                     snap ? kSnap : kFillTime)
        .setTarget(*filler);
}

void SpeedometerAnim::StartAnimation() {
  if (isPressed) return;
  isPressed = true;
  stopSequence(revUp_);
  revUp_ = startSequence(RevUp());
  if (ui::Text* label = speed_text.get())
    world().system<TweenSystem>().countTo(0.0, kCountTop, kCountTime, [label](const std::string& s) { label->text = s; })
        .setTarget(*label);
}

Sequence SpeedometerAnim::RevUp() {
  co_await wait::seconds(0.1);
  for (auto [fill, angle] : {std::pair{1.0f, kRedLine}, std::pair{0.5f, kBackAngle}, std::pair{1.0f, kRedLine}}) {
    swing(fill, angle);
    co_await wait::seconds(kHold);
  }
  ResetAnimation();
}

}  // namespace hs
