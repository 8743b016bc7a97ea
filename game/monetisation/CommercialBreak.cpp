/*
 * Counts game time in update and, once it passes AdBreakTime, opens the break panel, starts the
 * bar's tween and hands over to a chain of countdown steps. Each step's number tween calls the
 * next step when it completes; at zero a sequence zooms the black image, resets the cycle and asks
 * for the interstitial. Whether CommercialBreakUI is enabled doubles as the mark that a break is
 * running.
 */
#include "game/monetisation/CommercialBreak.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/sequence/wait.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/monetisation/AdsManager.h"

#include <string>

namespace hs {

HS_REGISTER_COMPONENT(CommercialBreak);

namespace {
constexpr float kNumberPopSeconds = 1.0f;
constexpr float kNumberStartScale = 0.01f;
constexpr float kZoomScale = 8.0f;
constexpr float kZoomSeconds = 1.0f;
}  // namespace

void CommercialBreak::reflect(Reflector& r) {
  r.field("CommercialBreakUI", CommercialBreakUI);
  r.field("TimerPanel", TimerPanel);
  r.field("BlackImage", BlackImage);
  r.field("FillerImage", FillerImage);
  r.field("AdBreakTime", AdBreakTime, Range::positive());
  r.field("WaitTime", WaitTime, Range::nonNegative(3600));
  r.field("WaitTimeText", WaitTimeText);
}

void CommercialBreak::start() { resetCycle(); }

void CommercialBreak::resetCycle() {
  // A bar tween still alive would write fillAmount again after it is set to zero below.
  world().system<TweenSystem>().killTweensOf(*FillerImage);
  CommercialBreakUI->setEnabled(false);
  timer = 0.0f;
  // The first CountdownStep takes the extra 1 off before showing a number: WaitTime 3 gives 4
  // here, then 3, 2, 1 and 0.
  waittimer = WaitTime + 1;
  FillerImage->fillAmount = 0.0f;
}

void CommercialBreak::update() {
  timer += world().time().deltaTime;
  // The timer goes on rising during a break, so the enabled panel is what prevents a second start.
  if (timer <= float(AdBreakTime) || CommercialBreakUI->enabled()) return;
  CommercialBreakUI->setEnabled(true);
  TimerPanel->setActive(true);
  ui::Image* filler = FillerImage.get();
  // Lasts waittimer - 1, which is WaitTime, to match the one-second number pops. The target is set
  // so that resetCycle can find this tween and kill it.
  world()
      .system<TweenSystem>()
      .to<float>([filler] { return filler->fillAmount; }, [filler](float f) { filler->fillAmount = f; }, 1.0f,
                 float(waittimer - 1))
      .setEase(Ease::Linear)
      .setTarget(*filler);
  CountdownStep();
}

void CommercialBreak::CountdownStep() {
  Transform& number = WaitTimeText->transform();
  number.setLocalScale(Vec3(kNumberStartScale));
  --waittimer;
  WaitTimeText->text = std::to_string(waittimer);
  if (waittimer <= 0) {
    startSequence(BreakSequence());
    return;
  }
  world().system<TweenSystem>().scaleTo(number, Vec3(1.0f), kNumberPopSeconds).onComplete([this] { CountdownStep(); });
}

Sequence CommercialBreak::BreakSequence() {
  TimerPanel->setActive(false);
  world().system<TweenSystem>().scaleTo(BlackImage->transform(), Vec3(kZoomScale), kZoomSeconds);
  co_await wait::seconds(kZoomSeconds);
  // The zoom may not have had its last frame yet; it must not land after the reset.
  world().system<TweenSystem>().killTweensOf(BlackImage->transform());
  BlackImage->transform().setLocalScale(Vec3(1.0f));
  resetCycle();
  if (AdsManager* ads = AdsManager::Instance(world())) ads->ShowInterstitial(0);
}

}  // namespace hs
