#include "game/cameras/RotateAround.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"

#include <algorithm>

namespace hs {

HS_REGISTER_COMPONENT(RotateAround);

namespace {
constexpr float kFadeStep = 0.1f;        // opacity per frame: a fade is over within ten frames
constexpr float kLongestDragStep = 150;  // pixels; a flick glides no further than this
constexpr float kGlideSlowdown = 0.15f;  // glide rate lost per frame
}  // namespace

void RotateAround::reflect(Reflector& r) {
  r.field("autoRotation", autoRotation);
  r.field("TweenDuration", TweenDuration, Range::positive(3600));
  r.field("speed", speed, Range::nonNegative(1000.0));
  r.field("Seconds", Seconds, Range::nonNegative(60.0));
  r.field("TranspeencyTime", TranspeencyTime, Range::nonNegative(60.0));
  r.field("MainMenuCanvas", MainMenuCanvas);
  r.field("GarageCanvas", GarageCanvas);
  r.action("OnScreenTapped", &RotateAround::OnScreenTapped);
  r.action("OnScreenTappedRemove", &RotateAround::OnScreenTappedRemove);
}

void RotateAround::awake() {
  currentpos = transform().localEulerAngles();
  OriginalScale = transform().localScale();
}

void RotateAround::onEnable() {
  world().system<TweenSystem>().killTweensOf(gameObject());
  transform().setLocalEulerAngles(currentpos);
  startSpin();
}

// One turn per TweenDuration for ever, each turn going on from where the last one ended.
void RotateAround::startSpin() {
  if (!autoRotation) return;
  const float yaw = transform().localEulerAngles().y;
  world().system<TweenSystem>()
      .localRotateTo(transform(), Vec3(0.0f, yaw + 360.0f, 0.0f), TweenDuration, RotateMode::Beyond360)
      .setEase(Ease::Linear)
      .setLoops(-1, LoopType::Incremental);
}

void RotateAround::restartSpin() {
  world().system<TweenSystem>().killTweensOf(gameObject());
  startSpin();
}

void RotateAround::OnScreenTapped() {
  if (IsScreenTapped) return;
  IsScreenTapped = true;
  stopSequence(canvasCour);
  canvasCour = startSequence(fade(-kFadeStep));
}

// The press binding and the drag step both see the finger lift, in an order nobody promises;
// whichever comes first releases, so the panels always come back and the car always glides.
void RotateAround::OnScreenTappedRemove() {
  if (IsScreenTapped) release();
}

void RotateAround::release() {
  IsScreenTapped = false;
  stopSequence(canvasCour);
  canvasCour = startSequence(fade(kFadeStep));
  stopSequence(smoothCoroutine);
  smoothCoroutine = startSequence(glide());
}

void RotateAround::update() {
  if (!IsScreenTapped) return;
  const std::vector<Touch>& touches = world().system<Input>().touches();
  if (!touches.empty()) dragStep(touches.front());
}

void RotateAround::dragStep(const Touch& touch) {
  switch (touch.phase) {
    case TouchPhase::Began:
      world().system<TweenSystem>().killTweensOf(gameObject());
      DeltaTime = touch.delta.x;
      stopSequence(smoothCoroutine);
      break;
    case TouchPhase::Moved: {
      DeltaTime = std::clamp(-touch.delta.x, -kLongestDragStep, kLongestDragStep);
      Vec3 euler = transform().localEulerAngles();
      euler.y += world().time().deltaTime * speed * touch.delta.x;
      transform().setLocalEulerAngles(euler);
      break;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: release(); break;
    case TouchPhase::Stationary: break;
  }
}

void RotateAround::fadePanels(float step) {
  for (ui::CanvasGroup* group : {MainMenuCanvas.get(), GarageCanvas.get()})
    if (group) group->alpha = clamp01(group->alpha + step);
}

Sequence RotateAround::fade(float step) {
  for (float elapsed = 0.0f; elapsed < TranspeencyTime; elapsed += world().time().deltaTime) {
    fadePanels(step);
    co_await wait::nextFrame();
  }
}

// The car eases on the way the finger last went (DeltaTime holds that step reversed) ever
// more slowly, then spins by itself again from wherever it came to rest.
Sequence RotateAround::glide() {
  float rate = speed;
  for (float elapsed = 0.0f; elapsed < Seconds; elapsed += world().time().deltaTime) {
    const float dt = world().time().deltaTime;
    const float yaw = repeat(transform().localEulerAngles().y, 360.0f);
    const Quat ahead = angleAxis(yaw - DeltaTime, kUp);
    transform().setLocalRotation(lerpRotation(transform().localRotation(), ahead, clamp01(rate * dt)));
    rate = rate >= 0.0f ? rate - kGlideSlowdown : 0.0f;
    co_await wait::nextFrame();
  }
  restartSpin();
}

}  // namespace hs
