/*
 * Counts the seconds down by frame time, writing them to the label in the format start picked,
 * then raises its event and goes idle.
 */
#include "game/race/Timer.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"

namespace hs {

HS_REGISTER_COMPONENT(Timer);

void Timer::reflect(Reflector& r) {
  r.field("Duration", Duration, Range::nonNegative(24 * 3600));
  r.field("TimerVal", TimerVal);
  r.field("ShowType", ShowType);
  r.field("OnTimerReach", OnTimerReach);
}

void Timer::start() {
  timer = Duration;
  showtype = std::string(enumNames(ShowType)[std::size_t(ShowType)]);
}

void Timer::update() {
  if (isTimeCompleted) return;
  timer -= world().time().deltaTime;
  if (TimerVal) TimerVal->text = ui::formatNumber(timer, showtype);
  if (timer <= 0.0f) {
    // Set ahead of the event, so later updates return at once. A Duration of 0 ends on the first
    // update.
    isTimeCompleted = true;
    OnTimerReach.raise();
  }
}

}  // namespace hs
